// The three dispatch tables, filled from the item lists the same way: an
// item's function is named after it and stored at its id, so a list line, a
// declaration and a table entry cannot disagree.
#include <algorithm>
#include <array>

#include "core/AttributeCalculation.h"
#include "core/DispatchLists.h"

namespace {

template <typename Function>
using DispatchTable = std::array<Function, kTableSize>;

// A visit that stores each listed function at its item's id in `table`.
template <typename Function>
auto storingInto(DispatchTable<Function>& table) {
  return [&table](ItemId item, Function function) { table[idOf(item)] = function; };
}

template <typename Function>
Function entryAt(const DispatchTable<Function>& table, std::int32_t id) {
  return id >= 1 && id <= kItemCount ? table[id] : nullptr;
}

}  // namespace

void CAttributeCalculation::storeItemFunctions() {
  // Through a local table: its fill compiles to a fraction of the code
  // that stores through `this` take.
  DispatchTable<AttributeFunction> listed{};
  forEachAttributeFunction(storingInto(listed));
  std::copy(listed.begin(), listed.end(), m_attributeFunctions);
}

CAttributeCalculation::ValidityFunction CAttributeCalculation::validityFunctionFor(
    std::int32_t id) {
  static const DispatchTable<ValidityFunction> kTable = [] {
    DispatchTable<ValidityFunction> table{};
    for (std::int32_t item = 1; item <= kItemCount; ++item) {
      const enumDDObjectKind kind = kCatalogue[item].kind;
      if (kind == DDKind_Variable || kind == DDKind_Method || kind == DDKind_Menu) {
        table[item] = &CAttributeCalculation::CalcValidity_always;
      }
    }
    forEachValidityFunction(storingInto(table));
    return table;
  }();
  return entryAt(kTable, id);
}

CAttributeCalculation::MethodEntry CAttributeCalculation::methodEntryFor(std::int32_t id) {
  static const DispatchTable<MethodEntry> kTable = [] {
    DispatchTable<MethodEntry> table{};
    forEachMethodEntry(storingInto(table));
    return table;
  }();
  return entryAt(kTable, id);
}
