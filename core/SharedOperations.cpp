// Operations that the item functions of every subsystem share.
#include "core/AttributeCalculation.h"

namespace {
// The flags every variable and method function clears before it sets its own.
constexpr enumDDVariableClassType kClearedClassFlags[] = {
    DDClass_Flag2,  DDClass_Flag15, DDClass_DeviceParameter, DDClass_Dynamic, DDClass_Diagnostic,
    DDClass_Flag11, DDClass_Flag16, DDClass_Flag13,          DDClass_Flag18,  DDClass_Local};
}  // namespace

CDDCommonVariant* CAttributeCalculation::fetchCurrentValue(CObjectKeeper& keeper,
                                                           std::int32_t context, ItemId item) {
  return fetchCurrentValue(host(), keeper, context, item);
}

CDDCommonVariant* CAttributeCalculation::fetchCurrentValue(IAttributeCalculationHost* requestHost,
                                                           CObjectKeeper& keeper,
                                                           std::int32_t context, ItemId item) {
  // A host without a repository has no value to give; the repository is
  // asked for anew each time.
  IItemRepository* items = requestHost != nullptr ? requestHost->getRepository() : nullptr;
  if (items == nullptr) return nullptr;
  return keeper.keep(items->getVariableValue(context, definitionOf(item)));
}

void CAttributeCalculation::clearClassInfo(CDDVariableClass* flags) {
  for (const enumDDVariableClassType flag : kClearedClassFlags) flags->putClassInfo(flag, false);
}

void CAttributeCalculation::clearMethodClassInfo(CDDMethodClass* flags) {
  for (const enumDDVariableClassType flag : kClearedClassFlags) flags->putClassInfo(flag, false);
}

void CAttributeCalculation::clearHandling(CDDVariable* variable) {
  variable->putHandling(DDHandling_Write, false);
  variable->putHandling(DDHandling_Read, false);
}
