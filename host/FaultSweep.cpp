/*
 * Runs one request repeatedly, with the fault armed on the k-th call of one operation for k = 1,
 * 2, and so on. For each k it records whether the injected exception left the request. The sweep
 * stops at the first round after which the recorder still reports the fault as armed, and that
 * round's call count is kept.
 */
#include "host/FaultSweep.h"

#include <stdexcept>

#include "host/ReferenceHost.h"

namespace ddhost {

namespace {

// True when the injected fault came out of the request, false when it returned.
bool runExpectingFault(const std::function<void()>& request, FailureKind kind) {
  try {
    request();
  } catch (const InjectedFault&) {
    if (kind == FailureKind::RuntimeError) return true;
    throw;
  } catch (int thrown) {
    if (kind == FailureKind::Integer && thrown == kInjectedInteger) return true;
    throw;
  }
  return false;
}

}  // namespace

FaultSweep sweepFaults(ReferenceHost& host, Operation operation, FailureKind kind,
                       const std::function<void()>& request, std::int64_t limit) {
  FaultSweep sweep;
  for (std::int64_t k = 1; k <= limit; ++k) {
    const std::int64_t before = host.callCount(operation);
    host.failAt(operation, k, kind);
    const bool reachedCaller = runExpectingFault(request, kind);
    // Suppose the request makes 3 calls. Then k = 1 to 3 add outcomes, and the round with k = 4
    // stops the sweep with callsWithoutFault = 3. The leftover fault is disarmed so that it cannot
    // hit later use of the host.
    if (host.recorder().faultArmed(operation)) {
      host.recorder().disarm(operation);
      sweep.callsWithoutFault = host.callCount(operation) - before;
      return sweep;
    }
    sweep.outcomes.push_back(reachedCaller ? FaultOutcome::ReachedCaller : FaultOutcome::Absorbed);
  }
  throw std::logic_error("fault sweep: the request kept reaching the fault");
}

}  // namespace ddhost
