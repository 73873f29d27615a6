// The three validity operations: dispatch by item id, and the report of an
// id that is not an item of the operation's kind.
#include "core/AttributeCalculation.h"
#include "core/StrOps.h"

namespace {
constexpr char kIllegalIdPrefix[] = ":   0,  0 : ";
}  // namespace

bool CAttributeCalculation::calculateValidity(std::int32_t context, CDDObject* object,
                                              enumDDObjectKind kind, const char* illegalText) {
  if (object == nullptr) return false;
  const RequestScope request(*this);
  // Without a host there is nobody to ask or to report to.
  if (request.host() == nullptr) return false;
  const CDDDefinition& definition = object->getcDefinition();
  const std::int32_t id = definition.getID();
  if (id < 0) return false;
  if (!isItemOfKind(id, kind)) {
    reportError(CStrPP(kIllegalIdPrefix) + CStrPP(illegalText) + definition.getName());
    return false;
  }
  const ValidityFunction function = validityFunctionFor(id);
  if (function == nullptr || !itemsRegistered()) return false;
  return (this->*function)(context, object);
}

bool CAttributeCalculation::CalculateVariableValidity(std::int32_t context, CDDObject* object) {
  return calculateValidity(context, object, DDKind_Variable,
                           "illegal object ID (calculate Variable validity) for object ");
}

bool CAttributeCalculation::CalculateMethodValidity(std::int32_t context, CDDObject* object) {
  return calculateValidity(context, object, DDKind_Method,
                           "illegal object ID (calculate Method validity) for object ");
}

bool CAttributeCalculation::CalculateMenuValidity(std::int32_t context, CDDObject* object) {
  return calculateValidity(context, object, DDKind_Menu,
                           "illegal object ID (calculate Menu validity) for object ");
}
