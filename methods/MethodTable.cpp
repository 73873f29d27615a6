// Init's stores of the method attribute functions, and the method entries
// that ExecuteMethod runs.
#include "core/AttributeCalculation.h"

void CAttributeCalculation::storeMethodFunctions() {}

CAttributeCalculation::MethodEntry CAttributeCalculation::methodEntryFor(std::int32_t /*id*/) {
  return nullptr;
}
