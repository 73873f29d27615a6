// The attribute operation: its eighteen entry points, one behaviour, and
// dispatch by item id to the item's attribute function.
#include "core/AttributeCalculation.h"
#include "core/ObjectCast.h"

namespace {

// Whether the host's object is of the class that registration made for an
// item of this kind; item functions rely on it when they fill the object.
bool objectFitsKind(const CDDObject& object, enumDDObjectKind kind) {
  // Each of the seven kinds is checked against its one class. Any other kind value fits no object,
  // so attributeFunctionFor yields null and the object is returned unfilled.
  switch (kind) {
    case DDKind_Variable:
      return objectAs<const CDDVariable>(&object) != nullptr;
    case DDKind_Command:
      return objectAs<const CDDCommand>(&object) != nullptr;
    case DDKind_Menu:
      return objectAs<const CDDMenu>(&object) != nullptr;
    case DDKind_Method:
      return objectAs<const CDDMethod>(&object) != nullptr;
    case DDKind_Refresh:
      return objectAs<const CDDRefresh>(&object) != nullptr;
    case DDKind_Unit:
      return objectAs<const CDDUnit>(&object) != nullptr;
    case DDKind_Block:
      return objectAs<const CDDBlock>(&object) != nullptr;
    default:
      return false;
  }
}

}  // namespace

// The checks run in this order. Before registration the definitions table is empty, so no item
// function may run. catalogueItem turns away id 0, negative ids and ids above 584, so an object
// with definition id 600 gets null. A served id can still yield null when the table slot holds no
// function.
CAttributeCalculation::AttributeFunction CAttributeCalculation::attributeFunctionFor(
    const CDDObject& object) const {
  if (!itemsRegistered()) return nullptr;
  const CatalogueItem* item = catalogueItem(object.getcDefinition().getID());
  if (item == nullptr || !objectFitsKind(object, item->kind)) return nullptr;
  return m_attributeFunctions[item->id];
}

// A null object is answered with null before any request scope is opened. Otherwise the scope is
// opened first, so that item functions and any requests the host makes from its callbacks on this
// thread use the host fixed here. Opening it may throw std::bad_alloc on a thread's first request.
CDDObject* CAttributeCalculation::calculateAttributes(std::int32_t context, CDDObject* object) {
  if (object == nullptr) return nullptr;
  const RequestScope request(*this);
  // With no host, because Init was never called or Detach has run, the object goes back unfilled.
  if (request.host() == nullptr) return object;
  const AttributeFunction function = attributeFunctionFor(*object);
  // When no function serves the object, the host's own object is returned untouched; otherwise
  // whatever the item function returns.
  return function != nullptr ? (this->*function)(context, object) : object;
}

// All eighteen entry points forward unchanged, so a change in behaviour belongs in
// calculateAttributes alone.
CDDObject* CAttributeCalculation::CalculateAttributes1(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes2(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes3(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes4(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes5(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes6(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes7(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes8(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes9(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes10(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes11(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes12(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes13(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes14(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes15(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes16(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes17(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
CDDObject* CAttributeCalculation::CalculateAttributes18(std::int32_t context, CDDObject* object) {
  return calculateAttributes(context, object);
}
