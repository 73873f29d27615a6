/*
 * Stores the definition lists, menu items, data items, transactions and name-value collections of
 * the object model, each an append-only sequence whose Reserve grows its room through reserveMore.
 * Menu items keep their qualifications sorted by code. Transactions take the request and reply
 * lists handed to them through reset. CVBCollection gives checked access by position and compares
 * two collections entry by entry.
 */
#include "platform/Collections.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/VectorRoom.h"

// A list that grows moves its entries instead of copying them only while
// these hold.
static_assert(std::is_nothrow_move_constructible_v<CDDDefinitionListEntry>);
static_assert(std::is_nothrow_move_constructible_v<CDDMenuItemListEntry>);
static_assert(std::is_nothrow_move_constructible_v<CDDDataItemListEntry>);
static_assert(std::is_nothrow_move_constructible_v<CDDTransaction>);
static_assert(std::is_nothrow_move_constructible_v<CDDTransactionRef>);

// The definition is copied into a new entry with its two numbers; nothing checks for duplicates,
// so adding the same definition twice gives two entries.
void CDDDefinitionList::Add(const CDDDefinition& definition, std::int32_t first,
                            std::int32_t second) {
  m_entries.push_back({definition, first, second});
}

void CDDDefinitionList::Reserve(std::size_t count) { reserveMore(m_entries, count); }

// Sets append too: Insert does not look for an equal definition already present.
void CDDDefinitionSet::Insert(const CDDDefinition& definition) { m_items.push_back(definition); }

void CDDVariableDefinitionSet::Insert(const CDDDefinition& definition) {
  m_items.push_back(definition);
}

CDDMenuItem::CDDMenuItem(const CDDDefinition& item) : m_item(item) {}

void CDDMenuItem::putQualification(enumDDMenuItemQualificationType code, bool value) {
  // Kept sorted by code, one entry per code: equal items compare equal
  // whatever order their qualifications were put in.
  auto at = std::lower_bound(m_qualifications.begin(), m_qualifications.end(), code,
                             [](const auto& entry, auto c) { return entry.first < c; });
  // Putting a code already present overwrites its value: putting code A as true and then as false
  // leaves a single entry, false.
  if (at != m_qualifications.end() && at->first == code) {
    at->second = value;
  } else {
    m_qualifications.insert(at, {code, value});
  }
}

// A code that was never put gives nullopt rather than false.
std::optional<bool> CDDMenuItem::getQualification(enumDDMenuItemQualificationType code) const {
  for (const auto& [c, value] : m_qualifications) {
    if (c == code) return value;
  }
  return std::nullopt;
}

void CDDMenuItemList::Add(const CDDMenuItem& item, std::int32_t first, std::int32_t second) {
  m_entries.push_back({item, first, second});
}

// The returned item lives in the list's storage, so a later Add or Emplace that makes the list
// grow can move it and leave the reference dangling.
CDDMenuItem& CDDMenuItemList::Emplace(const CDDDefinition& item, std::int32_t first,
                                      std::int32_t second) {
  return m_entries.emplace_back(CDDMenuItem(item), first, second).item;
}

void CDDMenuItemList::Reserve(std::size_t count) { reserveMore(m_entries, count); }

void CDDReference::putDefinition(const CDDDefinition& definition) { m_definition = definition; }

const CDDDefinition* CDDReference::getDefinition() const {
  return m_definition ? &*m_definition : nullptr;
}

void CDDDataItem::putKind(enumDDDataItemType kind) { m_kind = kind; }

void CDDDataItem::putMask(std::int32_t mask) { m_mask = mask; }

void CDDDataItemList::Add(const CDDDataItem& item, std::int32_t first, std::int32_t second) {
  m_entries.push_back({item, first, second});
}

// The rvalue overload moves the item into the entry instead of copying it.
void CDDDataItemList::Add(CDDDataItem&& item, std::int32_t first, std::int32_t second) {
  m_entries.push_back({std::move(item), first, second});
}

void CDDDataItemList::Reserve(std::size_t count) { reserveMore(m_entries, count); }

CDDTransaction::CDDTransaction(std::int32_t number) : m_number(number) {}

// setRequest and setReply hand the pointer to reset, replacing whatever list was set before.
void CDDTransaction::setRequest(CDDDataItemList* list) { m_request.reset(list); }

void CDDTransaction::setReply(CDDDataItemList* list) { m_reply.reset(list); }

void CDDTransactionSet::Insert(const CDDTransaction& transaction) {
  m_items.push_back(transaction);
}

void CDDTransactionSet::Insert(CDDTransaction&& transaction) {
  m_items.push_back(std::move(transaction));
}

CDDTransactionRef::CDDTransactionRef(std::int32_t transaction, const CDDDefinition& command)
    : m_transaction(transaction), m_command(command) {}

void CVBCollection::Add(const CStrPP& name, const CDDCommonVariant& value) {
  m_entries.emplace_back(name, value);
}

namespace {
void checkPosition(std::int32_t position, std::size_t count) {
  // Negative positions are tested before the cast, so -1 is refused instead of turning into a huge
  // size; with 3 entries, positions 0 to 2 pass and 3 throws out_of_range naming position 3 of 3.
  if (position < 0 || static_cast<std::size_t>(position) >= count) {
    throw std::out_of_range("CVBCollection: no entry at position " + std::to_string(position) +
                            " of " + std::to_string(count));
  }
}
}  // namespace

const CStrPP& CVBCollection::nameAt(std::int32_t position) const {
  checkPosition(position, m_entries.size());
  return m_entries[static_cast<std::size_t>(position)].first;
}

const CDDCommonVariant& CVBCollection::valueAt(std::int32_t position) const {
  checkPosition(position, m_entries.size());
  return m_entries[static_cast<std::size_t>(position)].second;
}

// The four-iterator equal makes collections of different length unequal; names are compared
// directly and values through sameVariant, in order, so the same entries in another order compare
// unequal.
bool CVBCollection::operator==(const CVBCollection& other) const {
  return std::equal(m_entries.begin(), m_entries.end(), other.m_entries.begin(),
                    other.m_entries.end(), [](const auto& a, const auto& b) {
                      return a.first == b.first && sameVariant(a.second, b.second);
                    });
}
