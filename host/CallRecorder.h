#pragma once
// The log of every call a module makes on the reference host, and the
// faults armed against them. All host-side objects (repository, reporter,
// method contexts) record through one recorder, so the log keeps the order
// in which the module made its calls.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "host/HostCall.h"

namespace ddhost {

class CallRecorder {
 public:
  // Starts with room for the calls of a registration and a session of
  // requests, so the log neither copies itself nor faults in pages as it grows.
  CallRecorder();

  // Appends the call and returns its position in calls(); throws the armed
  // fault when this is the call it waits for (the call is logged first,
  // marked failed).
  std::size_t record(HostCall call);
  // The logged call at `position`, to note what the host answered; null
  // when the log was cleared since.
  HostCall* logged(std::size_t position) {
    return position < m_calls.size() ? &m_calls[position] : nullptr;
  }

  // Makes the k-th call of `operation` from now on (k = 1: the next one)
  // throw. One fault per operation; arming again replaces it. Throws
  // std::invalid_argument for k < 1 and for DeleteMethodContext.
  void failAt(Operation operation, std::int64_t k, FailureKind kind,
              int thrownInteger = kInjectedInteger);
  void disarm(Operation operation) { m_faults.erase(operation); }
  void clearFaults() { m_faults.clear(); }
  // True while a fault armed for `operation` has not fired yet.
  bool faultArmed(Operation operation) const { return m_faults.count(operation) != 0; }
  std::int64_t faultsFired() const { return m_faultsFired; }

  const std::vector<HostCall>& calls() const { return m_calls; }
  // Calls of `operation` since the recorder was made (clearCalls keeps counting).
  std::int64_t callCount(Operation operation) const;
  void clearCalls() { m_calls.clear(); }

 private:
  struct Fault {
    std::int64_t atCount;
    FailureKind kind;
    int thrownInteger;
  };
  static constexpr std::size_t kCallsReserved = 4096;

  std::vector<HostCall> m_calls;
  std::array<std::int64_t, kOperationCount> m_counts{};
  std::map<Operation, Fault> m_faults;
  std::int64_t m_faultsFired = 0;
};

}  // namespace ddhost
