// The steps of the variable template (usage in VariableTemplate.h).
#include "variables/VariableTemplate.h"

#include <bit>
#include <memory>

#include "core/AttributeCalculation.h"
#include "core/Catalogue.h"
#include "core/WriteEnableCode.h"
#include "platform/ObjectModel.h"

namespace {

// What an inactive template (no variable object) reads instead of asking
// the host.
const CDDCommonVariant& emptyValue() {
  static const CDDCommonVariant empty;
  return empty;
}

// The method of a bit: the empty definition.
const CDDDefinition& noMethod() {
  static const CDDDefinition none;
  return none;
}

// The catalogue entry of the object's item, from the definition that
// dispatch has already checked; null for anything that is not a variable.
const CatalogueItem* variableItem(const CDDObject* object) {
  if (object == nullptr) return nullptr;
  const CatalogueItem* item = catalogueItem(object->getcDefinition().getID());
  return item != nullptr && item->kind == DDKind_Variable ? item : nullptr;
}

}  // namespace

VariableTemplate::Selection::Selection(const CDDCommonVariant& value) { m_copy = value; }

bool VariableTemplate::Selection::is(std::int32_t caseValue) const {
  return m_copy == CDDCommonVariant(caseValue);
}

VariableTemplate::VariableTemplate(CAttributeCalculation& calculation, std::int32_t context,
                                   CDDObject* object)
    : m_calculation(calculation),
      m_context(context),
      m_object(object),
      m_variable(dynamic_cast<CDDVariable*>(object)),
      m_item(variableItem(object)) {
  if (m_item == nullptr) m_variable = nullptr;
}

VariableTemplate::~VariableTemplate() = default;

void VariableTemplate::noLabel() {
  if (m_variable == nullptr) return;
  m_variable->putLabel(passedText(""));
}

void VariableTemplate::label(const char* text) {
  if (m_variable == nullptr) return;
  m_variable->putLabel(passedText(""));
  m_variable->putLabel(passedText(text));
}

void VariableTemplate::help(const char* text) {
  if (m_variable == nullptr) return;
  m_variable->putHelp(passedText(""));
  m_variable->putHelp(passedText(text));
}

void VariableTemplate::classFlags() {
  if (m_variable == nullptr) return;
  m_calculation.clearClassInfo(m_variable->getClass());
  // Ascending through the set bits of the flags 0 .. kClassFlagCount - 1 only.
  constexpr std::uint32_t kFlags = (std::uint32_t{1} << kClassFlagCount) - 1;
  for (std::uint32_t mask = m_item->classMask & kFlags; mask != 0; mask &= mask - 1) {
    m_variable->getClass()->putClassInfo(std::countr_zero(mask), true);
  }
}

void VariableTemplate::unit(const char* text) {
  if (m_variable == nullptr) return;
  m_variable->putConstantUnit(passedText(""));
  m_variable->putConstantUnit(passedText(text));
}

void VariableTemplate::floating(std::optional<FloatRange> range, std::optional<double> defaultValue,
                                const char* format) {
  floatingType(range.has_value());
  if (defaultValue) this->defaultValue(*defaultValue);
  if (range) {
    minValue(range->lo);
    maxValue(range->hi);
  }
  if (format != nullptr) ownFormat(format);
}

void VariableTemplate::integer(std::int32_t size, std::optional<IntRange> range,
                               std::optional<std::int32_t> defaultValue, const char* format) {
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
  newType();
  if (m_variable == nullptr) return;
  type()->putSize(size);
  type()->putMaxEnumIndex(maxIndex);
  if (defaultValue) this->defaultValue(*defaultValue);
}

void VariableTemplate::enumerator(std::int32_t value, const char* description, const char* help) {
  if (m_variable == nullptr) return;
  // The set stores a copy. One entry serves every enumerator of the
  // request: each puts all three of its fields, so no earlier one shows
  // through, and the entry's texts keep their memory from one to the next.
  if (!m_entry) m_entry = std::make_unique<CDDEnumerator>();
  m_entry->putValue(value);
  m_entry->putDescription(passedText(description));
  m_entry->putHelp(passedText(help));
  type()->getEnumeratorSet()->Add(*m_entry);
}

void VariableTemplate::bitEnumerated(std::int32_t size, std::uint32_t maxBit) {
  newType();
  if (m_variable == nullptr) return;
  type()->putSize(size);
  type()->putMaxBitEnumIndex(static_cast<std::int32_t>(maxBit));
}

void VariableTemplate::bit(std::uint32_t value, const char* description, const char* help) {
  if (m_variable == nullptr) return;
  // The set stores a copy, so the entry and its empty method definition (no
  // bit has a method) need not outlive the call nor occupy the heap.
  CDDBitEnumerator entry(static_cast<std::int32_t>(value));
  entry.putDescription(passedText(description));
  entry.putHelp(passedText(help));
  entry.putMethod(noMethod());
  type()->getBitEnumeratorSet()->Add(entry);
}

void VariableTemplate::text(std::int32_t size, const char* defaultValue) {
  newType();
  if (m_variable == nullptr) return;
  type()->putSize(size);
  if (defaultValue != nullptr) this->defaultValue(defaultValue);
}

void VariableTemplate::floatingType(bool hasRange) {
  newType();
  if (m_variable == nullptr) return;
  type()->putScalingFactor(1.0);
  type()->putDisplayFormat(CStrPP("%G"));
  type()->putEditFormat(CStrPP("%G"));
  type()->putMaxRangeNo(hasRange ? 0 : -1);
}

void VariableTemplate::integerType(std::int32_t size, bool hasRange) {
  newType();
  if (m_variable == nullptr) return;
  const char* format = m_item->type == DDType_Signed ? "%d" : "%u";
  type()->putSize(size);
  type()->putScalingFactor(1.0);
  type()->putDisplayFormat(CStrPP(format));
  type()->putEditFormat(CStrPP(format));
  type()->putMaxRangeNo(hasRange ? 0 : -1);
}

void VariableTemplate::defaultValue(std::int32_t value) { defaultValue(CDDCommonVariant(value)); }

void VariableTemplate::defaultValue(double value) { defaultValue(CDDCommonVariant(value)); }

void VariableTemplate::defaultValue(const char* text) { defaultValue(CDDCommonVariant(text)); }

void VariableTemplate::defaultValue(const CDDCommonVariant& value) {
  if (m_variable == nullptr) return;
  type()->putDefaultValue(value);
}

void VariableTemplate::minValue(std::int32_t value) {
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
  m_workingString.assign(format);
  type()->putDisplayFormat(m_workingString);
  if (m_item->type == DDType_Float) return;
  m_workingString.assign(format);
  type()->putEditFormat(m_workingString);
}

void VariableTemplate::loadFormat(const char* format) { m_workingString.assign(format); }

void VariableTemplate::putLoadedDisplayFormat() {
  if (m_variable == nullptr) return;
  type()->putDisplayFormat(m_workingString);
}

void VariableTemplate::presetLimit() { m_accumulator = CDDCommonVariant(1); }

void VariableTemplate::setLimit(const CDDCommonVariant& value) { m_accumulator = value; }

void VariableTemplate::putMinLimit() { putLimit(Limit::Min, m_accumulator); }

void VariableTemplate::putMaxLimit() { putLimit(Limit::Max, m_accumulator); }

void VariableTemplate::handlingR() {
  if (m_variable == nullptr) return;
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
  handlingWhen([](VariableTemplate& v) { return v.writeEnabled(); });
}

void VariableTemplate::handlingWhen(bool (*condition)(VariableTemplate& v)) {
  if (m_variable == nullptr) return;
  m_calculation.clearHandling(m_variable);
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
  if (m_variable != nullptr) m_variable->putAttributesAvailable(true);
  return m_object;
}

const CDDCommonVariant& VariableTemplate::value(ItemId variable) {
  if (m_variable == nullptr) return emptyValue();
  // A host that answers no value gets the empty value: it matches no case
  // and no comparison, so a conditional attribute takes its fallback.
  const CDDCommonVariant* current = m_calculation.fetchCurrentValue(m_keeper, m_context, variable);
  return current != nullptr ? *current : emptyValue();
}

// Each comparison makes its constant before it reads the current value,
// which stands on the left.
bool VariableTemplate::equal(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) == right;
}

bool VariableTemplate::notEqual(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) != right;
}

bool VariableTemplate::less(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) < right;
}

bool VariableTemplate::greater(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) > right;
}

bool VariableTemplate::less(ItemId variable, const CDDCommonVariant& right) {
  return value(variable) < right;
}

bool VariableTemplate::greater(ItemId variable, const CDDCommonVariant& right) {
  return value(variable) > right;
}

VariableTemplate::Selection VariableTemplate::select(ItemId variable) {
  return Selection(value(variable));
}

bool VariableTemplate::writeEnabled() {
  return equal(ItemId::manu_alarm_enable_code, kWriteEnableCode);
}

CDDType* VariableTemplate::type() const { return m_variable->getTypeInfo(); }

// Every text goes out through one reused buffer rather than a temporary of
// its own: the object keeps its own copy, and the buffer spares an
// allocation per text.
const CStrPP& VariableTemplate::passedText(const char* text) {
  m_passedText.assign(text);
  return m_passedText;
}

void VariableTemplate::newType() {
  if (m_variable == nullptr) return;
  m_variable->setTypeInfo(std::make_unique<CDDType>(m_item->type).release());
}

// A negative constant limit goes through the accumulator; the others are
// put straight from their temporary.
void VariableTemplate::putConstantLimit(const CDDCommonVariant& constant, bool negative,
                                        Limit which) {
  if (!negative) return putLimit(which, constant);
  m_accumulator = constant;
  putLimit(which, m_accumulator);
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
  for (const ItemId method : methods) list->Add(m_calculation.definitionOf(method), -1, -1);
  if (pre) {
    m_variable->setPreEditActions(list.release());
  } else {
    m_variable->setPostEditActions(list.release());
  }
}
