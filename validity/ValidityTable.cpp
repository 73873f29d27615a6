// Dispatch table of the validity functions: one entry per item id, filled
// once from the catalogue (every variable, method and menu) and from the
// items with a rule of their own.
#include <array>

#include "core/AttributeCalculation.h"

CAttributeCalculation::ValidityFunction CAttributeCalculation::validityFunctionFor(
    std::int32_t id) {
  struct OwnRule {
    ItemId item;
    ValidityFunction function;
  };
  static constexpr OwnRule kOwnRules[] = {
#define ITEM_VALIDITY(item) {ItemId::item, &CAttributeCalculation::CalcValidity_##item},
#include "validity/Validity.def"
#undef ITEM_VALIDITY
  };
  static const std::array<ValidityFunction, kTableSize> kTable = [] {
    std::array<ValidityFunction, kTableSize> table{};
    for (std::int32_t item = 1; item <= kItemCount; ++item) {
      const enumDDObjectKind kind = kCatalogue[item].kind;
      if (kind == DDKind_Variable || kind == DDKind_Method || kind == DDKind_Menu) {
        table[item] = &CAttributeCalculation::CalcValidity_always;
      }
    }
    for (const OwnRule& rule : kOwnRules) table[idOf(rule.item)] = rule.function;
    return table;
  }();
  if (id < 1 || id > kItemCount) return nullptr;
  return kTable[id];
}
