#include "host/CallRecorder.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace ddhost {

namespace {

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
static_assert(std::size(kOperationNames) ==
              static_cast<std::size_t>(Operation::DeleteMethodContext) + 1);

}  // namespace

const char* operationName(Operation operation) {
  return kOperationNames[static_cast<std::size_t>(operation)];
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

std::size_t CallRecorder::record(HostCall call) {
  const Operation operation = call.operation;
  const std::int64_t count = ++m_counts[operation];
  const auto fault = m_faults.find(operation);
  const bool fire = fault != m_faults.end() && fault->second.atCount == count;
  call.failed = fire;
  m_calls.push_back(std::move(call));
  if (!fire) return m_calls.size() - 1;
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
  m_faults[operation] = Fault{callCount(operation) + k, kind, thrownInteger};
}

std::int64_t CallRecorder::callCount(Operation operation) const {
  const auto found = m_counts.find(operation);
  return found == m_counts.end() ? 0 : found->second;
}

}  // namespace ddhost
