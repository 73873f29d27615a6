#pragma once
// A method context that answers every operation with nothing to do: a
// method run against it acknowledges, assigns and sends without effect.
// Tests derive from it and override what they look at.
#include <cstdint>

#include "platform/MethodContext.h"

namespace core_test {

class IdleMethodContext : public IMethodContext {
 public:
  int begin(std::int32_t, IAttributeCalculationHost*, const CDDDefinition&, std::int32_t) override {
    return 0;
  }
  void setLocals(CVBCollection* locals) override { delete locals; }
  int getResult() override { return 0; }
  void setAborted(int) override {}
  bool isAbortPending() override { return false; }
  void abortWithMessage(const CStrPP&) override {}
  void abort(int) override {}
  int acknowledge(const CStrPP&, std::int32_t) override { return 0; }
  bool callMethod(const CStrPP&) override { return true; }
  void delay(int, const CStrPP&, std::int32_t) override {}
  bool assignFloat(const CStrPP&, float) override { return true; }
  int editDeviceVariable(const CStrPP&, std::int32_t, const CStrPP&) override { return 0; }
  bool assignInteger(const CStrPP&, std::int32_t) override { return true; }
  std::int32_t getIntegerValue(const CStrPP&) override { return 1; }
  bool putIntegerValue(const CStrPP&, std::int32_t) override { return true; }
  void abortWithoutMessage() override {}
  void endAction() override {}
  std::int32_t selectFromList(const CStrPP&, std::int32_t, const CStrPP&) override { return 0; }
  void sendReadCommand(const CStrPP&) override {}
  void sendWriteCommand(const CStrPP&) override {}
};

}  // namespace core_test
