#pragma once
// The reference host's method context: records every operation with its
// arguments and answers from a script. One is made per createMethodContext;
// the module deletes it.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/HostCall.h"
#include "platform/MethodContext.h"

namespace ddhost {

class ReferenceHost;

// How the contexts answer. Every new context starts from a copy of the
// host's script, so dialog answers are used up per context.
struct MethodScript {
  // Answers of getIntegerValue by variable name. A variable without one
  // reads the host's value in the context's context value.
  std::map<std::string, std::int32_t, std::less<>> values;
  // Answers in order; 0 once used up.
  std::deque<int> acknowledgeAnswers;
  std::deque<int> editAnswers;
  std::deque<std::int32_t> selectAnswers;
  // Answers of isAbortPending in order; false once used up.
  std::deque<bool> abortPending;
  int result = 0;  // what getResult answers
  bool callMethodAnswer = true;
  bool assignAnswer = true;  // assignInteger, assignFloat and putIntegerValue
};

class ScriptedMethodContext final : public IMethodContext {
 public:
  ScriptedMethodContext(ReferenceHost& host, std::int32_t context, std::int32_t serial);
  ~ScriptedMethodContext() override;
  ScriptedMethodContext(const ScriptedMethodContext&) = delete;
  ScriptedMethodContext& operator=(const ScriptedMethodContext&) = delete;

  int begin(std::int32_t context, IAttributeCalculationHost* host, const CDDDefinition& method,
            std::int32_t number) override;
  void setLocals(CVBCollection* locals) override;
  int getResult() override;
  void setAborted(int code) override;
  bool isAbortPending() override;
  void abortWithMessage(const CStrPP& message) override;
  void abort(int code) override;
  int acknowledge(const CStrPP& prompt, std::int32_t reserved) override;
  bool callMethod(const CStrPP& method) override;
  void delay(int seconds, const CStrPP& prompt, std::int32_t reserved) override;
  bool assignFloat(const CStrPP& variable, float value) override;
  int editDeviceVariable(const CStrPP& prompt, std::int32_t reserved,
                         const CStrPP& variable) override;
  bool assignInteger(const CStrPP& variable, std::int32_t value) override;
  std::int32_t getIntegerValue(const CStrPP& variable) override;
  bool putIntegerValue(const CStrPP& variable, std::int32_t value) override;
  void abortWithoutMessage() override;
  void endAction() override;
  std::int32_t selectFromList(const CStrPP& prompt, std::int32_t reserved,
                              const CStrPP& options) override;
  void sendReadCommand(const CStrPP& command) override;
  void sendWriteCommand(const CStrPP& command) override;

 private:
  HostCall call(Operation operation, std::string item = {}, std::string text = {},
                std::vector<CDDCommonVariant> arguments = {}) const;
  bool assign(Operation operation, const CStrPP& variable, const CDDCommonVariant& value);
  template <typename T>
  static T next(std::deque<T>& answers, T whenUsedUp);

  ReferenceHost& m_host;
  std::int32_t m_context;
  std::int32_t m_serial;
  MethodScript m_script;
  // Values the method assigned; they answer getIntegerValue from then on.
  std::map<std::string, CDDCommonVariant, std::less<>> m_assigned;
};

}  // namespace ddhost
