// The execute operation: dispatch by method id to the method's entry, and
// the report of an id that is not a method.
#include "core/AttributeCalculation.h"
#include "core/StrOps.h"

namespace {
constexpr char kIllegalMethodMessage[] = ":   0,  0 : illegal method ID (execute)";
}  // namespace

int CAttributeCalculation::ExecuteMethod(std::int32_t context, CDDObject* method,
                                         std::int32_t number, bool flag) {
  if (method == nullptr) return -1;
  const RequestScope request(*this);
  if (request.host() == nullptr) return -1;
  const std::int32_t id = method->getcDefinition().getID();
  if (id < 0) return -1;
  if (!isItemOfKind(id, DDKind_Method)) {
    reportError(CStrPP(kIllegalMethodMessage));
    return -1;
  }
  const MethodEntry entry = methodEntryFor(id);
  if (entry == nullptr || !itemsRegistered()) return -1;
  return (this->*entry)(context, method, number, flag);
}
