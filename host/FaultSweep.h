#pragma once
// Fault sweeps: run one request again and again with a fault at the 1st,
// 2nd, 3rd ... call of one host operation, until the request makes fewer
// calls of it than that. A reliability test then checks, for every k, that
// the fault reached the caller (or was absorbed where that is right) and,
// under the sanitizers, that nothing leaked or was freed twice.
#include <cstdint>
#include <functional>
#include <vector>

#include "host/HostCall.h"

namespace ddhost {

class ReferenceHost;

enum class FaultOutcome {
  ReachedCaller,  // the injected exception came out of the request
  Absorbed,       // the fault fired, but the request returned normally
};

struct FaultSweep {
  // outcomes[k - 1]: what became of the fault at the k-th call.
  std::vector<FaultOutcome> outcomes;
  // Calls of the operation that the request made when no fault stopped it.
  std::int64_t callsWithoutFault = 0;
};

// `request` must start afresh each time (e.g. request one item's attributes,
// or unload and load the module again). Exceptions other than the injected
// one pass to the caller; so does std::logic_error after `limit` rounds.
FaultSweep sweepFaults(ReferenceHost& host, Operation operation, FailureKind kind,
                       const std::function<void()>& request, std::int64_t limit = 100000);

}  // namespace ddhost
