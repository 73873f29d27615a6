// Construction, life cycle and the attribute entry points.
#include "core/AttributeCalculation.h"

namespace {

// Whether the host's object is of the class that registration made for an
// item of this kind; item functions rely on it when they fill the object.
bool objectFitsKind(const CDDObject& object, enumDDObjectKind kind) {
  switch (kind) {
    case DDKind_Variable:
      return dynamic_cast<const CDDVariable*>(&object) != nullptr;
    case DDKind_Command:
      return dynamic_cast<const CDDCommand*>(&object) != nullptr;
    case DDKind_Menu:
      return dynamic_cast<const CDDMenu*>(&object) != nullptr;
    case DDKind_Method:
      return dynamic_cast<const CDDMethod*>(&object) != nullptr;
    case DDKind_Refresh:
      return dynamic_cast<const CDDRefresh*>(&object) != nullptr;
    case DDKind_Unit:
      return dynamic_cast<const CDDUnit*>(&object) != nullptr;
    case DDKind_Block:
      return dynamic_cast<const CDDBlock*>(&object) != nullptr;
    default:
      return false;
  }
}

}  // namespace

CAttributeCalculation::CAttributeCalculation() = default;

CAttributeCalculation::~CAttributeCalculation() {
  deleteDefinitions();
  m_pHost = nullptr;
}

void CAttributeCalculation::deleteDefinitions() {
  for (CDDDefinition*& definition : m_definitions) {
    delete definition;
    definition = nullptr;
  }
}

thread_local const CAttributeCalculation::RequestScope*
    CAttributeCalculation::RequestScope::t_innermost = nullptr;

CAttributeCalculation::RequestScope::RequestScope(const CAttributeCalculation& calculation)
    : m_calculation(calculation), m_enclosing(t_innermost) {
  const RequestScope* enclosing = innermostOf(calculation);
  m_host = enclosing != nullptr ? enclosing->m_host : calculation.m_pHost.load();
  t_innermost = this;
}

CAttributeCalculation::RequestScope::~RequestScope() { t_innermost = m_enclosing; }

const CAttributeCalculation::RequestScope* CAttributeCalculation::RequestScope::innermostOf(
    const CAttributeCalculation& calculation) {
  for (const RequestScope* scope = t_innermost; scope != nullptr; scope = scope->m_enclosing) {
    if (&scope->m_calculation == &calculation) return scope;
  }
  return nullptr;
}

IAttributeCalculationHost* CAttributeCalculation::host() const {
  const RequestScope* request = RequestScope::innermostOf(*this);
  return request != nullptr ? request->host() : m_pHost.load();
}

IItemRepository* CAttributeCalculation::repository() {
  IAttributeCalculationHost* requestHost = host();
  return requestHost != nullptr ? requestHost->getRepository() : nullptr;
}

void CAttributeCalculation::reportError(const CStrPP& message) {
  IAttributeCalculationHost* requestHost = host();
  if (requestHost == nullptr) return;
  if (IErrorReporter* reporter = requestHost->getErrorReporter()) reporter->reportError(message);
}

void CAttributeCalculation::Init(IAttributeCalculationHost* host) {
  storeItemFunctions();
  m_pHost = host;
}

bool CAttributeCalculation::IsReady() { return true; }

void CAttributeCalculation::Detach() { m_pHost = nullptr; }

CAttributeCalculation::AttributeFunction CAttributeCalculation::attributeFunctionFor(
    const CDDObject& object) const {
  if (!itemsRegistered()) return nullptr;
  const CatalogueItem* item = catalogueItem(object.getcDefinition().getID());
  if (item == nullptr || !objectFitsKind(object, item->kind)) return nullptr;
  return m_attributeFunctions[item->id];
}

CDDObject* CAttributeCalculation::calculateAttributes(std::int32_t context, CDDObject* object) {
  if (object == nullptr) return nullptr;
  const RequestScope request(*this);
  if (request.host() == nullptr) return object;
  const AttributeFunction function = attributeFunctionFor(*object);
  return function != nullptr ? (this->*function)(context, object) : object;
}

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
