/*
 * Logs every host call a module makes, counts calls per operation and fires faults that were armed
 * against a later call. record increments the operation's count, which starts at 1 for the first
 * call, and logs the call before it checks for a fault. An armed fault fires when the count
 * reaches its target: it is removed, counted, and thrown as an integer or an InjectedFault. failAt
 * sets that target relative to the calls made so far.
 */
#include "host/CallRecorder.h"

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace ddhost {

namespace {

// operationName indexes this table by the Operation's value, so the order must follow the
// enumeration. The static_assert checks only the count.
constexpr const char* kOperationNames[] = {
    "createMethodContext",
    "getRepository",
    "getErrorReporter",
    "addObject",
    "putRequestSet",
    "putReplySet",
    "putDependencySet",
    "getObject",
    "getVariableValue",
    "reportError",
    "begin",
    "setLocals",
    "getResult",
    "setAborted",
    "isAbortPending",
    "abortWithMessage",
    "abort",
    "acknowledge",
    "callMethod",
    "delay",
    "assignFloat",
    "editDeviceVariable",
    "assignInteger",
    "getIntegerValue",
    "putIntegerValue",
    "abortWithoutMessage",
    "endAction",
    "selectFromList",
    "sendReadCommand",
    "sendWriteCommand",
    "deleteMethodContext",
};
static_assert(std::size(kOperationNames) == kOperationCount);

}  // namespace

const char* operationName(Operation operation) {
  return kOperationNames[static_cast<std::size_t>(operation)];
}

// The copy is deep, so copies of a HostCall never share their details.
HostCall::DetailsBox::DetailsBox(const DetailsBox& other)
    : details(other.details ? std::make_unique<CallDetails>(*other.details) : nullptr) {}

HostCall::DetailsBox& HostCall::DetailsBox::operator=(const DetailsBox& other) {
  // A temporary copy is built and then assigned, which leaves this box unchanged if the copy
  // throws.
  if (this != &other) *this = DetailsBox(other);
  return *this;
}

CallDetails& HostCall::details() {
  // The details are allocated only once a call first writes them.
  if (!m_details.details) m_details.details = std::make_unique<CallDetails>();
  return *m_details.details;
}

const CallDetails& HostCall::recorded() const {
  // Calls without details read this shared empty record, so no allocation is needed.
  static const CallDetails kNone;
  return m_details.details ? *m_details.details : kNone;
}

std::string HostCall::describe() const {
  std::string text = operationName(operation);
  if (!item.empty()) text += " " + item;
  return text;
}

InjectedFault::InjectedFault(Operation operation, std::int64_t call)
    : std::runtime_error(std::string("injected fault at ") + operationName(operation) + " call " +
                         std::to_string(call)),
      m_operation(operation) {}

CallRecorder::CallRecorder() { m_calls.reserve(kCallsReserved); }

std::size_t CallRecorder::record(HostCall call) {
  const Operation operation = call.operation;
  // The count already includes this call.
  const std::int64_t count = ++m_counts[static_cast<std::size_t>(operation)];
  const auto fault = m_faults.find(operation);
  const bool fire = fault != m_faults.end() && fault->second.atCount == count;
  call.failed = fire;
  m_calls.push_back(std::move(call));
  if (!fire) return m_calls.size() - 1;
  // The fault is copied before erase invalidates the iterator, and erasing it means it fires once
  // only.
  const Fault armed = fault->second;
  m_faults.erase(fault);
  ++m_faultsFired;
  if (armed.kind == FailureKind::Integer) throw armed.thrownInteger;
  throw InjectedFault(operation, count);
}

void CallRecorder::failAt(Operation operation, std::int64_t k, FailureKind kind,
                          int thrownInteger) {
  if (k < 1) throw std::invalid_argument("failAt: k counts from 1");
  if (operation == Operation::DeleteMethodContext) {
    throw std::invalid_argument("failAt: deleting a method context cannot fail");
  }
  // After 3 calls, k = 2 gives a target of 5, so the second call from now throws.
  m_faults[operation] = Fault{callCount(operation) + k, kind, thrownInteger};
}

std::int64_t CallRecorder::callCount(Operation operation) const {
  return m_counts[static_cast<std::size_t>(operation)];
}

}  // namespace ddhost
