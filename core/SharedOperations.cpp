// Operations that the item functions of every subsystem share.
#include "core/AttributeCalculation.h"

namespace {
// The flags every variable and method function clears before it sets its own.
constexpr std::int32_t kClearedClassFlags[] = {2, 15, 14, 9, 10, 11, 16, 13, 18, 12};
}  // namespace

CDDCommonVariant* CAttributeCalculation::fetchCurrentValue(CObjectKeeper& keeper,
                                                           std::int32_t context, ItemId item) {
  // A host without a repository has no value to give.
  IItemRepository* items = repository();
  if (items == nullptr) return nullptr;
  return keeper.keep(items->getVariableValue(context, definitionOf(item)));
}

void CAttributeCalculation::clearClassInfo(CDDVariableClass* flags) {
  for (const std::int32_t flag : kClearedClassFlags) flags->putClassInfo(flag, false);
}

void CAttributeCalculation::clearMethodClassInfo(CDDMethodClass* flags) {
  for (const std::int32_t flag : kClearedClassFlags) flags->putClassInfo(flag, false);
}

void CAttributeCalculation::clearHandling(CDDVariable* variable) {
  variable->putHandling(DDHandling_Write, false);
  variable->putHandling(DDHandling_Read, false);
}
