// The item-function table and the method entries, expanded from the item
// lists: an item's function is named after it and stored at its id, so a
// list line, a declaration and a table entry cannot disagree.
#include <array>

#include "core/AttributeCalculation.h"

std::span<const CAttributeCalculation::AttributeFunctionEntry>
CAttributeCalculation::attributeFunctionList() {
  static constexpr AttributeFunctionEntry kList[] = {
#define ITEM_ATTRIBUTES(item) \
  {ItemId::item, &CAttributeCalculation::CalcAttributes_##item, "CalcAttributes_" #item},
#define ITEM_METHOD(item) ITEM_ATTRIBUTES(item)
#include "core/ItemLists.def"
#undef ITEM_METHOD
#undef ITEM_ATTRIBUTES
  };
  return kList;
}

std::span<const CAttributeCalculation::MethodEntryRow> CAttributeCalculation::methodEntryList() {
  static constexpr MethodEntryRow kList[] = {
      // Keeps the array non-empty while no method has an entry; never stored.
      {ItemId{}, nullptr, nullptr},
#define ITEM_METHOD(item) \
  {ItemId::item, &CAttributeCalculation::ExecuteMethod_##item, "ExecuteMethod_" #item},
#include "core/ItemLists.def"
#undef ITEM_METHOD
  };
  return std::span<const MethodEntryRow>(kList).subspan(1);
}

void CAttributeCalculation::storeItemFunctions() {
  // A repeated Init finds the same entries and writes none, so it may run
  // while other threads request.
  for (const AttributeFunctionEntry& entry : attributeFunctionList()) {
    AttributeFunction& stored = m_attributeFunctions[idOf(entry.item)];
    if (stored != entry.function) stored = entry.function;
  }
}

CAttributeCalculation::MethodEntry CAttributeCalculation::methodEntryFor(std::int32_t id) {
  static const auto kTable = [] {
    std::array<MethodEntry, kTableSize> table{};
    for (const MethodEntryRow& row : methodEntryList()) table[idOf(row.item)] = row.entry;
    return table;
  }();
  if (id < 1 || id > kItemCount) return nullptr;
  return kTable[id];
}
