#pragma once
// The reference host's method context: records every operation with its
// arguments and its answer, and answers from the host's held values, its
// device model and its script. One is made per createMethodContext; the
// module deletes it.
//
// What the contexts of one host share:
// - held values per context value and name (the host's repository values):
//   getIntegerValue answers them, the assignments set them;
// - the device model: sendReadCommand copies the command's variables from
//   the device into the held values, sendWriteCommand copies them from the
//   held values to the device and records what it sent;
// - the script: the dialogs' answers in order and the abort request, used
//   up across all contexts, so a method called through callMethod takes
//   the next answer.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/HostCall.h"
#include "platform/MethodContext.h"

namespace ddhost {

class ReferenceHost;

struct MethodScript {
  // The user's answers, one per dialog in the order the dialogs come; 0
  // once used up. acknowledge returns it; selectFromList returns it as the
  // chosen position, unchecked; editDeviceVariable holds it as the value
  // the user entered for the variable (and returns 0); delay takes a
  // non-zero answer as the user cancelling the wait, which asks for an abort.
  std::deque<std::int32_t> answers;
  // isAbortPending answers true from the abortAt-th checked operation
  // (communication or dialog) on, counted over all contexts; 0: never.
  std::int64_t abortAt = 0;
  // What getResult answers; without one, 0 after a normal end and the code
  // setAborted gave after an abort.
  std::optional<int> result;
  bool assignAnswer = true;  // assignInteger, assignFloat and putIntegerValue

  // Progress, kept by the contexts.
  std::int64_t checkedOperations = 0;
  bool abortRequested = false;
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
  // Records the call; returns its position in the log.
  std::size_t record(HostCall call);
  void answered(std::size_t position, const CDDCommonVariant& answer);
  bool assign(Operation operation, const CStrPP& variable, const CDDCommonVariant& value);
  // The next of the user's answers, for a dialog.
  std::int32_t nextAnswer();
  void checkedOperationMade();

  ReferenceHost& m_host;
  std::int32_t m_context;
  std::int32_t m_serial;
  std::optional<int> m_abortedCode;
};

}  // namespace ddhost
