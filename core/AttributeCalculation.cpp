// Construction and life cycle: the host that Init gives and Detach takes
// back, and the record of the requests each thread is in.
#include "core/AttributeCalculation.h"

// The table is filled here, before any thread can reach the object, and
// never written again: requests and Init may come from several threads at
// once without a lock.
CAttributeCalculation::CAttributeCalculation() { storeItemFunctions(); }

CAttributeCalculation::~CAttributeCalculation() = default;

const CAttributeCalculation::RequestScope* CAttributeCalculation::RequestScope::innermostOf(
    const CAttributeCalculation& calculation) {
  return innermostFrom(innermost(), calculation);
}

const CAttributeCalculation::RequestScope* CAttributeCalculation::RequestScope::innermostFrom(
    const RequestScope* scope, const CAttributeCalculation& calculation) {
  for (; scope != nullptr; scope = scope->m_enclosing) {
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

void CAttributeCalculation::Init(IAttributeCalculationHost* host) { m_pHost = host; }

bool CAttributeCalculation::IsReady() { return true; }

void CAttributeCalculation::Detach() { m_pHost = nullptr; }
