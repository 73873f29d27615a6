// The steps of the variable template (usage in VariableTemplate.h).
#include "variables/VariableTemplate.h"

#include <bit>
#include <memory>

#include "core/AttributeCalculation.h"
#include "core/Catalogue.h"
#include "core/ObjectCast.h"
#include "core/WriteEnableCode.h"
#include "platform/ObjectModel.h"

namespace {

// The catalogue entry of the object's item, from the definition that
// dispatch has already checked; null for anything that is not a variable.
const CatalogueItem* variableItem(const CDDObject* object) {
  if (object == nullptr) return nullptr;
  // A null result from catalogueItem and an item of another kind both give null below.
  const CatalogueItem* item = catalogueItem(object->getcDefinition().getID());
  return item != nullptr && item->kind == DDKind_Variable ? item : nullptr;
}

}  // namespace

// A variable object of a variable item, or nothing to fill.
VariableTemplate::Filled VariableTemplate::filledBy(CDDObject* object) {
  const CatalogueItem* item = variableItem(object);
  // objectAs is tried only for catalogue variables. filledBy thus returns both fields set or both
  // null, and each step below returns early on a null variable, doing nothing for other objects.
  auto* variable = item != nullptr ? objectAs<CDDVariable>(object) : nullptr;
  return variable != nullptr ? Filled{variable, item} : Filled{nullptr, nullptr};
}

// Delegates so that filledBy runs once and its result feeds both the reader base and the members;
// the base's third argument is true only when a variable was found.
VariableTemplate::VariableTemplate(CAttributeCalculation& calculation, std::int32_t context,
                                   CDDObject* object)
    : VariableTemplate(calculation, context, object, filledBy(object)) {}

VariableTemplate::VariableTemplate(CAttributeCalculation& calculation, std::int32_t context,
                                   CDDObject* object, Filled filled)
    : CurrentValueReader(calculation, context, filled.variable != nullptr),
      m_calculation(calculation),
      m_object(object),
      m_variable(filled.variable),
      m_item(filled.item) {}

VariableTemplate::~VariableTemplate() = default;

void VariableTemplate::noLabel() {
  if (m_variable == nullptr) return;
  // Unlike label, no text follows the empty label.
  m_variable->putLabel("");
}

void VariableTemplate::label(std::string_view text) {
  if (m_variable == nullptr) return;
  // The empty label is put before the text; help and unit keep the same order.
  m_variable->putLabel("");
  m_variable->putLabel(text);
}

void VariableTemplate::help(std::string_view text) {
  if (m_variable == nullptr) return;
  m_variable->putHelp("");
  m_variable->putHelp(text);
}

void VariableTemplate::classFlags() {
  if (m_variable == nullptr) return;
  // The class info is cleared first, so afterwards only the flags from classMask are set, not any
  // left from before.
  m_calculation.clearClassInfo(m_variable->getClass());
  // Ascending through the set bits of the flags 0 .. kClassFlagCount - 1 only.
  constexpr std::uint32_t kFlags = (std::uint32_t{1} << kClassFlagCount) - 1;
  // Example: classMask 0b1010 sets flags 1 and 3, in that order. countr_zero gives the index of
  // the lowest set bit, and mask &= mask - 1 clears it. Mask bits from kClassFlagCount up are
  // dropped by kFlags.
  for (std::uint32_t mask = m_item->classMask & kFlags; mask != 0; mask &= mask - 1) {
    m_variable->getClass()->putClassInfo(std::countr_zero(mask), true);
  }
}

void VariableTemplate::unit(std::string_view text) {
  if (m_variable == nullptr) return;
  m_variable->putConstantUnit("");
  m_variable->putConstantUnit(text);
}

void VariableTemplate::floating(std::optional<FloatRange> range, std::optional<double> defaultValue,
                                const char* format) {
  // The type is made first because floatingType replaces the type info, so a default or limit put
  // before it would be lost. Without a range, no limits are put.
  floatingType(range.has_value());
  if (defaultValue) this->defaultValue(*defaultValue);
  if (range) {
    minValue(range->lo);
    maxValue(range->hi);
  }
  // A format given here overrides the %G display format, while float items keep %G for editing.
  if (format != nullptr) ownFormat(format);
}

void VariableTemplate::integer(std::int32_t size, std::optional<IntRange> range,
                               std::optional<std::int32_t> defaultValue, const char* format) {
  // Same order as floating; the formats set here depend on whether the item is signed.
  integerType(size, range.has_value());
  if (defaultValue) this->defaultValue(*defaultValue);
  if (range) {
    minValue(range->lo);
    maxValue(range->hi);
  }
  if (format != nullptr) ownFormat(format);
}

void VariableTemplate::enumerated(std::int32_t size, std::int32_t maxIndex,
                                  std::optional<std::int32_t> defaultValue) {
  // newType does its own null test, so it can run before this one.
  newType();
  if (m_variable == nullptr) return;
  type()->putSize(size);
  type()->putMaxEnumIndex(maxIndex);
  if (defaultValue) this->defaultValue(*defaultValue);
}

void VariableTemplate::enumerator(std::int32_t value, std::string_view description,
                                  std::string_view help) {
  if (m_variable == nullptr) return;
  // Made in the set: its texts are copied once, into their place.
  type()->getEnumeratorSet()->Emplace(value, description, help);
}

void VariableTemplate::bitEnumerated(std::int32_t size, std::uint32_t maxBit) {
  newType();
  if (m_variable == nullptr) return;
  type()->putSize(size);
  type()->putMaxBitEnumIndex(static_cast<std::int32_t>(maxBit));
}

void VariableTemplate::bit(std::uint32_t value, std::string_view description,
                           std::string_view help) {
  if (m_variable == nullptr) return;
  // Made in the set, with a copy of the empty method definition (no bit has
  // a method), which therefore needs no keeping.
  type()->getBitEnumeratorSet()->Emplace(static_cast<std::int32_t>(value), description, help,
                                         CDDDefinition());
}

void VariableTemplate::reserveEntries(std::size_t count) {
  if (m_variable == nullptr) return;
  // The set is chosen by the item's catalogue type, not by whether enumerated or bitEnumerated
  // ran; every type other than DDType_BitEnumerated reserves enumerators.
  if (m_item->type == DDType_BitEnumerated) {
    type()->getBitEnumeratorSet()->Reserve(count);
  } else {
    type()->getEnumeratorSet()->Reserve(count);
  }
}

void VariableTemplate::text(std::int32_t size, const char* defaultValue) {
  newType();
  if (m_variable == nullptr) return;
  type()->putSize(size);
  // A null default puts no default value.
  if (defaultValue != nullptr) this->defaultValue(defaultValue);
}

void VariableTemplate::floatingType(bool hasRange) {
  newType();
  if (m_variable == nullptr) return;
  type()->putScalingFactor(1.0);
  type()->putDisplayFormat("%G");
  type()->putEditFormat("%G");
  // Range number 0 goes with the single range that putLimit fills at index 0; -1 goes with no
  // range.
  type()->putMaxRangeNo(hasRange ? 0 : -1);
}

void VariableTemplate::integerType(std::int32_t size, bool hasRange) {
  newType();
  if (m_variable == nullptr) return;
  // DDType_Signed items get %d; every other integer type gets %u.
  const char* format = m_item->type == DDType_Signed ? "%d" : "%u";
  type()->putSize(size);
  type()->putScalingFactor(1.0);
  type()->putDisplayFormat(format);
  type()->putEditFormat(format);
  type()->putMaxRangeNo(hasRange ? 0 : -1);
}

void VariableTemplate::defaultValue(std::int32_t value) { defaultValue(CDDCommonVariant(value)); }

void VariableTemplate::defaultValue(double value) { defaultValue(CDDCommonVariant(value)); }

void VariableTemplate::defaultValue(const char* text) { defaultValue(CDDCommonVariant(text)); }

// The three overloads above wrap their value in a variant and end here, which is where the
// variable is tested.
void VariableTemplate::defaultValue(const CDDCommonVariant& value) {
  if (m_variable == nullptr) return;
  type()->putDefaultValue(value);
}

void VariableTemplate::minValue(std::int32_t value) {
  // In putConstantLimit the sign, not the kind of limit, decides whether the value goes through
  // the accumulator.
  putConstantLimit(CDDCommonVariant(value), value < 0, Limit::Min);
}

void VariableTemplate::minValue(double value) {
  putConstantLimit(CDDCommonVariant(value), value < 0, Limit::Min);
}

void VariableTemplate::maxValue(std::int32_t value) {
  putConstantLimit(CDDCommonVariant(value), value < 0, Limit::Max);
}

void VariableTemplate::maxValue(double value) {
  putConstantLimit(CDDCommonVariant(value), value < 0, Limit::Max);
}

void VariableTemplate::ownFormat(const char* format) {
  if (m_variable == nullptr) return;
  type()->putDisplayFormat(format);
  // Float items return here and keep their %G edit format; other types take the format for editing
  // too.
  if (m_item->type == DDType_Float) return;
  type()->putEditFormat(format);
}

// The format is only stored, even without a variable. putLoadedDisplayFormat puts it later, or an
// empty CStrPP if nothing was loaded, and a second call replaces the first.
void VariableTemplate::loadFormat(const char* format) { m_workingString.emplace(format); }

void VariableTemplate::putLoadedDisplayFormat() {
  if (m_variable == nullptr) return;
  type()->putDisplayFormat(m_workingString ? *m_workingString : CStrPP());
}

// Presets the accumulator to 1; putMinLimit or putMaxLimit then puts whatever it holds. Example:
// presetLimit followed by putMaxLimit puts a max of 1.
void VariableTemplate::presetLimit() { accumulator() = CDDCommonVariant(1); }

void VariableTemplate::setLimit(const CDDCommonVariant& value) { accumulator() = value; }

void VariableTemplate::putMinLimit() { putLimit(Limit::Min, accumulator()); }

void VariableTemplate::putMaxLimit() { putLimit(Limit::Max, accumulator()); }

void VariableTemplate::handlingR() {
  if (m_variable == nullptr) return;
  // Handling is cleared before the new flags are put, so read, write or both end up set exactly as
  // chosen.
  m_calculation.clearHandling(m_variable);
  m_variable->putHandling(DDHandling_Read, true);
}

void VariableTemplate::handlingRW() {
  if (m_variable == nullptr) return;
  m_calculation.clearHandling(m_variable);
  m_variable->putHandling(DDHandling_Read, true);
  m_variable->putHandling(DDHandling_Write, true);
}

void VariableTemplate::handlingW() {
  if (m_variable == nullptr) return;
  m_calculation.clearHandling(m_variable);
  m_variable->putHandling(DDHandling_Write, true);
}

void VariableTemplate::handlingWE() {
  // Write is granted only while manu_alarm_enable_code equals kWriteEnableCode; read is granted
  // either way.
  handlingWhen([](VariableTemplate& v) { return v.writeEnabled(); });
}

void VariableTemplate::handlingWhen(bool (*condition)(VariableTemplate& v)) {
  if (m_variable == nullptr) return;
  m_calculation.clearHandling(m_variable);
  // The condition runs after the clear and only when a variable is present; read is put in both
  // cases.
  if (condition(*this)) m_variable->putHandling(DDHandling_Write, true);
  m_variable->putHandling(DDHandling_Read, true);
}

void VariableTemplate::preEditActions(std::initializer_list<ItemId> methods) {
  fillEditActions(methods, true);
}

void VariableTemplate::postEditActions(std::initializer_list<ItemId> methods) {
  fillEditActions(methods, false);
}

CDDObject* VariableTemplate::done() {
  // The object is returned even when it is not a variable; nothing is then filled or flagged.
  if (m_variable != nullptr) m_variable->putAttributesAvailable(true);
  return m_object;
}

bool VariableTemplate::writeEnabled() {
  // Reads the current value through this template's reader base.
  return equal(ItemId::manu_alarm_enable_code, kWriteEnableCode);
}

CDDCommonVariant& VariableTemplate::accumulator() {
  // Made on first use and kept for the template's lifetime, so later steps see the last value
  // stored.
  if (!m_accumulator) m_accumulator.emplace();
  return *m_accumulator;
}

// Dereferences m_variable unchecked; each caller in this file tests it for null first.
CDDType* VariableTemplate::type() const { return m_variable->getTypeInfo(); }

void VariableTemplate::newType() {
  if (m_variable == nullptr) return;
  // Replaces the whole type info, dropping any size, format, default or limit put earlier.
  m_variable->setTypeInfo(std::make_unique<CDDType>(m_item->type));
}

// A negative constant limit goes through the accumulator; the others are
// put straight from their temporary.
void VariableTemplate::putConstantLimit(const CDDCommonVariant& constant, bool negative,
                                        Limit which) {
  if (!negative) return putLimit(which, constant);
  // The accumulator keeps the value afterwards. Example: minValue(-5) followed by putMaxLimit()
  // also puts -5 as the max.
  accumulator() = constant;
  putLimit(which, accumulator());
}

void VariableTemplate::putLimit(Limit which, const CDDCommonVariant& value) {
  if (m_variable == nullptr) return;
  if (which == Limit::Min) {
    type()->putMinValues(0, value);
  } else {
    type()->putMaxValues(0, value);
  }
}

void VariableTemplate::fillEditActions(std::initializer_list<ItemId> methods, bool pre) {
  if (m_variable == nullptr) return;
  auto list = std::make_unique<CDDDefinitionList>();
  // Definitions are added in the order given, and the new list replaces any earlier pre-edit or
  // post-edit list.
  list->Reserve(methods.size());
  for (const ItemId method : methods) list->Add(m_calculation.definitionOf(method), -1, -1);
  if (pre) {
    m_variable->setPreEditActions(std::move(list));
  } else {
    m_variable->setPostEditActions(std::move(list));
  }
}
