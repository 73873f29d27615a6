/*
 * Implements enumerators, bit enumerators and their sets, the variable type description and class
 * flags. CDDType holds size, scaling, formats, a default value and per-range minimum and maximum
 * values, each kept as an optional or keyed map so that an unset attribute can be told apart. Sets
 * grow one entry at a time through Add or Emplace, with a first block of room reserved on the
 * first insertion. Type equality compares variant values through sameVariant and every other
 * member with its own operator==.
 */
#include "platform/VariableType.h"

#include <algorithm>
#include <type_traits>

#include "platform/AttributeAccess.h"
#include "platform/VectorRoom.h"

namespace {
// std::equal with four iterators returns false when the maps differ in size. Both maps are ordered
// by range, so entries are paired by position, and each pair must match in key and, through
// sameVariant, in value.
bool sameValues(const std::map<std::int32_t, CDDCommonVariant>& a,
                const std::map<std::int32_t, CDDCommonVariant>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.first == y.first && sameVariant(x.second, y.second);
  });
}

// Two absent values are equal, and an absent value never equals a present one. Only two present
// values reach sameVariant.
bool sameValue(const std::optional<CDDCommonVariant>& a, const std::optional<CDDCommonVariant>& b) {
  if (!a || !b) return !a && !b;
  return sameVariant(*a, *b);
}
}  // namespace

// std::in_place builds each text from its view through the explicit CStrPP constructor, so
// description and help count as put even when the views are empty.
CDDEnumerator::CDDEnumerator(std::int32_t value, std::string_view description,
                             std::string_view help)
    : m_value(value), m_description(std::in_place, description), m_help(std::in_place, help) {}

void CDDEnumerator::putValue(std::int32_t value) { m_value = value; }
void CDDEnumerator::putDescription(const CStrPP& text) { m_description = text; }
void CDDEnumerator::putDescription(std::string_view text) { putText(m_description, text); }
void CDDEnumerator::putHelp(const CStrPP& text) { m_help = text; }
void CDDEnumerator::putHelp(std::string_view text) { putText(m_help, text); }
const CStrPP* CDDEnumerator::getDescription() const { return attributeOrNull(m_description); }
const CStrPP* CDDEnumerator::getHelp() const { return attributeOrNull(m_help); }

// A set that grows moves its entries instead of copying them only while
// these hold.
static_assert(std::is_nothrow_move_constructible_v<CDDEnumerator>);
// std::vector moves entries on regrowth only when the move constructor cannot throw; otherwise it
// copies every entry together with its texts.
static_assert(std::is_nothrow_move_constructible_v<CDDBitEnumerator>);

namespace {
// A set is filled one entry at a time, mostly with a handful of entries:
// room for several from the first spares the small regrowths.
template <typename Entry>
void makeFirstRoom(std::vector<Entry>& items) {
  constexpr std::size_t kFirstCapacity = 8;
  // Only the first insertion reserves. With room for 8, a set filled with 5 entries allocates once
  // instead of regrowing several times, and later growth is left to the vector.
  if (items.capacity() == 0) items.reserve(kFirstCapacity);
}
}  // namespace

void CDDEnumeratorSet::Add(const CDDEnumerator& enumerator) {
  makeFirstRoom(m_items);
  m_items.push_back(enumerator);
}

CDDEnumerator& CDDEnumeratorSet::Emplace(std::int32_t value, std::string_view description,
                                         std::string_view help) {
  makeFirstRoom(m_items);
  // Returns a reference into m_items, which a later Add or Emplace that regrows the vector leaves
  // dangling.
  return m_items.emplace_back(value, description, help);
}

void CDDEnumeratorSet::Reserve(std::size_t count) { reserveMore(m_items, count); }

// Only the value is set. Description, help and method stay unset until they are put.
CDDBitEnumerator::CDDBitEnumerator(std::int32_t value) : m_value(value) {}

CDDBitEnumerator::CDDBitEnumerator(std::int32_t value, std::string_view description,
                                   std::string_view help, const CDDDefinition& method)
    : m_value(value),
      m_description(std::in_place, description),
      m_help(std::in_place, help),
      m_method(method) {}

void CDDBitEnumerator::putDescription(const CStrPP& text) { m_description = text; }
void CDDBitEnumerator::putDescription(std::string_view text) { putText(m_description, text); }
void CDDBitEnumerator::putHelp(const CStrPP& text) { m_help = text; }
void CDDBitEnumerator::putHelp(std::string_view text) { putText(m_help, text); }
void CDDBitEnumerator::putMethod(const CDDDefinition& method) { m_method = method; }
const CStrPP* CDDBitEnumerator::getDescription() const { return attributeOrNull(m_description); }
const CStrPP* CDDBitEnumerator::getHelp() const { return attributeOrNull(m_help); }
const CDDDefinition* CDDBitEnumerator::getMethod() const { return attributeOrNull(m_method); }

void CDDBitEnumeratorSet::Add(const CDDBitEnumerator& bit) {
  makeFirstRoom(m_items);
  m_items.push_back(bit);
}

CDDBitEnumerator& CDDBitEnumeratorSet::Emplace(std::int32_t value, std::string_view description,
                                               std::string_view help, const CDDDefinition& method) {
  makeFirstRoom(m_items);
  return m_items.emplace_back(value, description, help, method);
}

void CDDBitEnumeratorSet::Reserve(std::size_t count) { reserveMore(m_items, count); }

CDDType::CDDType(enumDDVariableType type) : m_type(type) {}

void CDDType::putSize(std::int32_t size) { m_size = size; }
void CDDType::putScalingFactor(double factor) { m_scalingFactor = factor; }
void CDDType::putDisplayFormat(const CStrPP& format) { m_displayFormat = format; }
void CDDType::putDisplayFormat(std::string_view format) { putText(m_displayFormat, format); }
void CDDType::putEditFormat(const CStrPP& format) { m_editFormat = format; }
void CDDType::putEditFormat(std::string_view format) { putText(m_editFormat, format); }
void CDDType::putMaxRangeNo(std::int32_t number) { m_maxRangeNo = number; }
void CDDType::putDefaultValue(const CDDCommonVariant& value) { m_default = value; }
void CDDType::putMinValues(std::int32_t range, const CDDCommonVariant& value) {
  // insert_or_assign replaces the value of a range already present, so putting range 2 twice keeps
  // only the second value.
  m_min.insert_or_assign(range, value);
}
void CDDType::putMaxValues(std::int32_t range, const CDDCommonVariant& value) {
  m_max.insert_or_assign(range, value);
}
void CDDType::putMaxEnumIndex(std::int32_t index) { m_maxEnumIndex = index; }
void CDDType::putMaxBitEnumIndex(std::int32_t index) { m_maxBitEnumIndex = index; }

const CStrPP* CDDType::getDisplayFormat() const { return attributeOrNull(m_displayFormat); }
const CStrPP* CDDType::getEditFormat() const { return attributeOrNull(m_editFormat); }
const CDDCommonVariant* CDDType::getDefaultValue() const { return attributeOrNull(m_default); }

bool CDDType::operator==(const CDDType& other) const {
  return m_type == other.m_type && m_size == other.m_size &&
         m_scalingFactor == other.m_scalingFactor && m_displayFormat == other.m_displayFormat &&
         m_editFormat == other.m_editFormat && m_maxRangeNo == other.m_maxRangeNo &&
         sameValue(m_default, other.m_default) && sameValues(m_min, other.m_min) &&
         sameValues(m_max, other.m_max) && m_maxEnumIndex == other.m_maxEnumIndex &&
         m_maxBitEnumIndex == other.m_maxBitEnumIndex && m_enumerators == other.m_enumerators &&
         m_bitEnumerators == other.m_bitEnumerators;
}

std::optional<bool> CDDClassFlags::getClassInfo(std::int32_t flag) const {
  // Indices outside 0 to kClassFlagCount-1 give an empty optional, as does a flag that was never
  // put.
  if (flag < 0 || flag >= kClassFlagCount) return std::nullopt;
  return m_flags[flag];
}

std::uint32_t CDDClassFlags::trueMask() const {
  std::uint32_t mask = 0;
  for (std::int32_t flag = 0; flag < kClassFlagCount; ++flag) {
    // Unset flags count as false. With only flags 0 and 2 true, the mask is 1 | 4 = 5.
    if (m_flags[flag].value_or(false)) mask |= std::uint32_t{1} << flag;
  }
  return mask;
}
