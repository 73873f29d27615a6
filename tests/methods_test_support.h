#pragma once
// Shared by the method tests: the reference host with the module loaded,
// a state of held and device values, and a method run's operations as
// short lines ("get manu_mode", "assignInteger manu_mode_local=2",
// "setLocals {status=0, result=1}").
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/ReferenceHost.h"

namespace methods_test {

using Values = std::vector<std::pair<std::string, std::int32_t>>;
using Lines = std::vector<std::string>;

// `head` followed by `tail`.
inline Lines then(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

inline std::string valueText(const CDDCommonVariant& value) {
  switch (value.getKind()) {
    case VariantKind::Text:
      return '"' + value.getText() + '"';
    case VariantKind::Double: {
      std::string text = std::to_string(value.getDouble());
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') text.pop_back();
      return text;
    }
    default:
      return std::to_string(value.getInt());
  }
}

inline std::string describe(const ddhost::HostCall& call) {
  using ddhost::Operation;
  switch (call.operation) {
    case Operation::GetIntegerValue:
      return "get " + call.item;
    case Operation::AssignInteger:
    case Operation::AssignFloat:
    case Operation::PutIntegerValue:
      return std::string(ddhost::operationName(call.operation)) + " " + call.item + "=" +
             valueText(call.arguments().at(0));
    case Operation::SendReadCommand:
      return "read " + call.item;
    case Operation::SendWriteCommand:
      return "write " + call.item;
    case Operation::Delay:
      return "delay " + valueText(call.arguments().at(0));
    case Operation::SetAborted:
    case Operation::Abort:
      return std::string(ddhost::operationName(call.operation)) + " " +
             valueText(call.arguments().at(0));
    case Operation::SetLocals: {
      std::string text = "setLocals {";
      for (std::size_t i = 0; i < call.locals().size(); ++i) {
        text += (i ? ", " : "") + call.locals()[i].first + "=" + valueText(call.locals()[i].second);
      }
      return text + "}";
    }
    default:
      return call.describe();
  }
}

// The frame's own calls, left out of a body's operations.
inline bool isFrameCall(ddhost::Operation operation) {
  using ddhost::Operation;
  return operation == Operation::CreateMethodContext || operation == Operation::Begin ||
         operation == Operation::GetResult || operation == Operation::DeleteMethodContext ||
         operation == Operation::IsAbortPending;
}

class MethodHost : public ::testing::Test {
 protected:
  void SetUp() override { host.load(DD_MODULE_PATH); }

  // Values held in context 0, and values on the device. A value given in
  // `both` is held and on the device, so a read leaves it as it was.
  void enter(const Values& both, const Values& held = {}, const Values& device = {}) {
    for (const auto& [name, value] : both) {
      host.setValue(0, name, value);
      host.setDeviceValue(name, value);
    }
    for (const auto& [name, value] : held) host.setValue(0, name, value);
    for (const auto& [name, value] : device) host.setDeviceValue(name, value);
  }
  // Forgets held and device values and the script.
  void reset() {
    host.repository().clearValues();
    host.clearDeviceValues();
    host.methodScript() = {};
  }
  // An abort is asked for from the n-th send or dialog from now on.
  void abortFrom(std::int64_t n) {
    ddhost::MethodScript& script = host.methodScript();
    script.abortAt = script.checkedOperations + n;
  }
  void answer(std::initializer_list<std::int32_t> answers) {
    host.methodScript().answers = answers;
  }

  int run(const std::string& method, bool flag = false) {
    host.clearCalls();
    return host.executeMethod(0, method, 0, flag);
  }
  // Every call of the last run, described.
  std::vector<std::string> calls() const {
    std::vector<std::string> described;
    for (const ddhost::HostCall& call : host.calls()) described.push_back(describe(call));
    return described;
  }
  // The statements' operations of the last run (nested runs included).
  std::vector<std::string> operations() const {
    std::vector<std::string> described;
    for (const ddhost::HostCall& call : host.calls()) {
      if (!isFrameCall(call.operation)) described.push_back(describe(call));
    }
    return described;
  }
  // The calls of one operation in the last run.
  std::vector<ddhost::HostCall> callsOf(ddhost::Operation operation) const {
    std::vector<ddhost::HostCall> found;
    for (const ddhost::HostCall& call : host.calls()) {
      if (call.operation == operation) found.push_back(call);
    }
    return found;
  }
  std::int32_t held(const std::string& name) const { return host.value(0, name).getLong(); }

  ddhost::ReferenceHost host;
};

}  // namespace methods_test
