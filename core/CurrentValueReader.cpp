// The reader of current values (rules in CurrentValueReader.h).
#include "core/CurrentValueReader.h"

#include "core/AttributeCalculation.h"

// value() hands out a reference to this shared object for every missing value, so it must be built
// before any reader runs.
constinit LoadTimeObject<CDDCommonVariant> emptyCurrentValue;

// Copying the selector lets every case compare against one read, however many cases the select
// tests.
CurrentValueReader::Selection::Selection(const CDDCommonVariant& value) { m_copy = value; }

bool CurrentValueReader::Selection::is(std::int32_t caseValue) const {
  return m_copy == CDDCommonVariant(caseValue);
}

// Stops at the first matching case; an empty list is false.
bool CurrentValueReader::Selection::isAnyOf(std::initializer_list<std::int32_t> caseValues) const {
  for (const std::int32_t caseValue : caseValues) {
    if (is(caseValue)) return true;
  }
  return false;
}

CurrentValueReader::CurrentValueReader(CAttributeCalculation& calculation, std::int32_t context,
                                       bool asksHost)
    : m_calculation(calculation), m_context(context), m_asksHost(asksHost) {}

CurrentValueReader::~CurrentValueReader() = default;

// A reader that does not ask the host answers null at once, without looking up a host. The host is
// looked up only while m_host is still null, and what each fetch returns stays held by m_keeper
// until the reader is destroyed.
const CDDCommonVariant* CurrentValueReader::fetch(ItemId variable) {
  if (!m_asksHost) return nullptr;
  if (m_host == nullptr) m_host = m_calculation.host();
  return m_calculation.fetchCurrentValue(m_host, m_keeper, m_context, variable);
}

// A missing value reads as the shared empty value, which is what makes every comparison but
// notEqual false for it.
const CDDCommonVariant& CurrentValueReader::value(ItemId variable) {
  const CDDCommonVariant* current = fetch(variable);
  return current != nullptr ? *current : *emptyCurrentValue;
}

bool CurrentValueReader::equal(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) == right;
}

bool CurrentValueReader::notEqual(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) != right;
}

// differs fetches directly instead of going through value(), so a missing value yields false where
// notEqual yields true.
bool CurrentValueReader::differs(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  const CDDCommonVariant* current = fetch(variable);
  return current != nullptr && *current != right;
}

bool CurrentValueReader::less(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) < right;
}

bool CurrentValueReader::greater(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) > right;
}

bool CurrentValueReader::atLeast(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) >= right;
}

bool CurrentValueReader::less(ItemId variable, const CDDCommonVariant& right) {
  return value(variable) < right;
}

bool CurrentValueReader::greater(ItemId variable, const CDDCommonVariant& right) {
  return value(variable) > right;
}

// Each constant tried costs one fresh fetch. The loop stops at the first match, and an empty list
// is false.
bool CurrentValueReader::equalAny(ItemId variable, std::initializer_list<std::int32_t> constants) {
  for (const std::int32_t constant : constants) {
    if (equal(variable, constant)) return true;
  }
  return false;
}

CurrentValueReader::Selection CurrentValueReader::select(ItemId variable) {
  return Selection(value(variable));
}
