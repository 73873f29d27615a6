// The three dispatch tables, expanded from the item lists the same way: an
// item's function is named after it and stored at its id, so a list line, a
// declaration and a table entry cannot disagree.
#include <array>

#include "core/AttributeCalculation.h"

namespace {

template <typename Function>
using DispatchTable = std::array<Function, kTableSize>;

// `table` with each listed function stored at its item's id.
template <typename Entry>
auto withListed(DispatchTable<decltype(Entry::function)> table, std::span<const Entry> list) {
  for (const Entry& entry : list) table[idOf(entry.item)] = entry.function;
  return table;
}

template <typename Function>
Function entryAt(const DispatchTable<Function>& table, std::int32_t id) {
  return id >= 1 && id <= kItemCount ? table[id] : nullptr;
}

}  // namespace

std::span<const CAttributeCalculation::DispatchEntry<CAttributeCalculation::AttributeFunction>>
CAttributeCalculation::attributeFunctionList() {
  static constexpr DispatchEntry<AttributeFunction> kList[] = {
#define ITEM_ATTRIBUTES(item) \
  {ItemId::item, &CAttributeCalculation::CalcAttributes_##item, "CalcAttributes_" #item},
#define ITEM_METHOD(item) ITEM_ATTRIBUTES(item)
#include "core/ItemLists.def"
#undef ITEM_METHOD
#undef ITEM_ATTRIBUTES
  };
  return kList;
}

std::span<const CAttributeCalculation::DispatchEntry<CAttributeCalculation::ValidityFunction>>
CAttributeCalculation::validityFunctionList() {
  static constexpr DispatchEntry<ValidityFunction> kList[] = {
#define ITEM_VALIDITY(item) \
  {ItemId::item, &CAttributeCalculation::CalcValidity_##item, "CalcValidity_" #item},
#include "core/ItemLists.def"
#undef ITEM_VALIDITY
  };
  return kList;
}

std::span<const CAttributeCalculation::DispatchEntry<CAttributeCalculation::MethodEntry>>
CAttributeCalculation::methodEntryList() {
  static constexpr DispatchEntry<MethodEntry> kList[] = {
#define ITEM_METHOD(item) \
  {ItemId::item, &CAttributeCalculation::ExecuteMethod_##item, "ExecuteMethod_" #item},
#include "core/ItemLists.def"
#undef ITEM_METHOD
  };
  return kList;
}

void CAttributeCalculation::storeItemFunctions() {
  // A repeated Init finds the same entries and writes none, so it may run
  // while other threads request.
  for (const DispatchEntry<AttributeFunction>& entry : attributeFunctionList()) {
    AttributeFunction& stored = m_attributeFunctions[idOf(entry.item)];
    if (stored != entry.function) stored = entry.function;
  }
}

CAttributeCalculation::ValidityFunction CAttributeCalculation::validityFunctionFor(
    std::int32_t id) {
  static const DispatchTable<ValidityFunction> kTable = [] {
    DispatchTable<ValidityFunction> always{};
    for (std::int32_t item = 1; item <= kItemCount; ++item) {
      const enumDDObjectKind kind = kCatalogue[item].kind;
      if (kind == DDKind_Variable || kind == DDKind_Method || kind == DDKind_Menu) {
        always[item] = &CAttributeCalculation::CalcValidity_always;
      }
    }
    return withListed(always, validityFunctionList());
  }();
  return entryAt(kTable, id);
}

CAttributeCalculation::MethodEntry CAttributeCalculation::methodEntryFor(std::int32_t id) {
  static const DispatchTable<MethodEntry> kTable = withListed({}, methodEntryList());
  return entryAt(kTable, id);
}
