// Construction and life cycle: the host that Init gives and Detach takes
// back, and the record of the requests each thread is in.
#include "core/AttributeCalculation.h"

// The table is filled here, before any thread can reach the object, and
// never written again: requests and Init may come from several threads at
// once without a lock.
CAttributeCalculation::CAttributeCalculation() { storeItemFunctions(); }

CAttributeCalculation::~CAttributeCalculation() = default;

// Initial-exec: the record lies in the static block that the C library
// reserves for loaded modules. A record of the default model is allocated on
// a thread's first request, and the C library ends the process when that
// fails. A plain pointer: nothing to construct or destroy per thread. Every
// access is in this file, after this definition, so all use the model.
__attribute__((tls_model("initial-exec"))) thread_local const CAttributeCalculation::RequestScope*
    CAttributeCalculation::RequestScope::t_innermost = nullptr;

CAttributeCalculation::RequestScope::RequestScope(const CAttributeCalculation& calculation)
    : m_calculation(calculation) {
  // The thread's record is looked up once for the read and the write.
  const RequestScope*& innermost = t_innermost;
  m_enclosing = innermost;
  const RequestScope* enclosing = innermostFrom(innermost, calculation);
  m_host = enclosing != nullptr ? enclosing->m_host : calculation.m_pHost.load();
  innermost = this;
}

CAttributeCalculation::RequestScope::~RequestScope() { t_innermost = m_enclosing; }

const CAttributeCalculation::RequestScope* CAttributeCalculation::RequestScope::innermostOf(
    const CAttributeCalculation& calculation) {
  return innermostFrom(t_innermost, calculation);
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
