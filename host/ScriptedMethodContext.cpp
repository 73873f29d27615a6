/*
 * Acts as the method context the reference host hands to the module. Each call is logged in the
 * host's CallRecorder with the context value and this context's serial. It is answered from the
 * shared MethodScript, the host's held values and its device values. Dialogs (acknowledge, delay,
 * edit, select) and device commands count as checked operations, which drive the scripted abort
 * point. Dialog answers come from the script's queue, or 0 once it is empty. Answers are written
 * back into the already logged call through its log position, and construction and destruction
 * keep the host's count of live contexts.
 */
#include "host/ScriptedMethodContext.h"

#include <memory>
#include <utility>

#include "host/ReferenceHost.h"

namespace ddhost {

// The serial comes from the host and tells this context's calls apart from those of other contexts
// in the log.
ScriptedMethodContext::ScriptedMethodContext(ReferenceHost& host, std::int32_t context,
                                             std::int32_t serial)
    : m_host(host), m_context(context), m_serial(serial) {
  m_host.methodContextCreated();
}

ScriptedMethodContext::~ScriptedMethodContext() {
  // The live count is lowered before logging, so it stays right even when the log cannot take the
  // call.
  m_host.methodContextDeleted();
  try {
    record(call(Operation::DeleteMethodContext));
  } catch (...) {
    // Only running out of memory for the log gets here; a destructor must not throw.
  }
}

HostCall ScriptedMethodContext::call(Operation operation, std::string item, std::string text,
                                     std::vector<CDDCommonVariant> arguments) const {
  HostCall call(operation);
  call.context = m_context;
  call.item = std::move(item);
  call.methodContext = m_serial;
  // Text and arguments are filled into the details only when there are any.
  if (!text.empty() || !arguments.empty()) {
    CallDetails& details = call.details();
    details.text = std::move(text);
    details.arguments = std::move(arguments);
  }
  return call;
}

// Returns the call's position in the log, which answered and the command methods use to reach it
// afterwards.
std::size_t ScriptedMethodContext::record(HostCall call) {
  return m_host.recorder().record(std::move(call));
}

void ScriptedMethodContext::answered(std::size_t position, const CDDCommonVariant& answer) {
  // When logged finds no call at that position, the answer is not stored.
  if (HostCall* logged = m_host.recorder().logged(position)) logged->details().answer = answer;
}

std::int32_t ScriptedMethodContext::nextAnswer() {
  std::deque<std::int32_t>& answers = m_host.methodScript().answers;
  // An empty queue answers 0.
  if (answers.empty()) return 0;
  const std::int32_t answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedMethodContext::checkedOperationMade() { ++m_host.methodScript().checkedOperations; }

int ScriptedMethodContext::begin(std::int32_t context, IAttributeCalculationHost* host,
                                 const CDDDefinition& method, std::int32_t number) {
  // number is the only argument; the context passed in replaces this context's value on the logged
  // call.
  HostCall begun = call(Operation::Begin, method.getName().str(), {}, {number});
  begun.context = context;
  begun.itemId = method.getID();
  begun.details().host = host;
  record(std::move(begun));
  return 0;
}

void ScriptedMethodContext::setLocals(CVBCollection* locals) {
  // Takes ownership of locals and deletes it on return; null logs a SetLocals with no locals.
  const std::unique_ptr<CVBCollection> owned(locals);
  HostCall handed = call(Operation::SetLocals);
  if (owned) {
    for (std::int32_t i = 0; i < owned->Count(); ++i) {
      handed.details().locals.emplace_back(owned->nameAt(i).str(), owned->valueAt(i));
    }
  }
  record(std::move(handed));
}

int ScriptedMethodContext::getResult() {
  const std::size_t position = record(call(Operation::GetResult));
  // A scripted result wins, then the code from setAborted, then 0; with no scripted result and
  // setAborted(-3) earlier, this returns -3.
  const int result = m_host.methodScript().result.value_or(m_abortedCode.value_or(0));
  answered(position, result);
  return result;
}

void ScriptedMethodContext::setAborted(int code) {
  record(call(Operation::SetAborted, {}, {}, {code}));
  m_abortedCode = code;
}

bool ScriptedMethodContext::isAbortPending() {
  const std::size_t position = record(call(Operation::IsAbortPending));
  const MethodScript& script = m_host.methodScript();
  // With abortAt 2, one checked operation gives 1 >= 2, false; after a second one, 2 >= 2, true.
  // This check itself is not counted.
  const bool pending =
      script.abortRequested || (script.abortAt > 0 && script.checkedOperations >= script.abortAt);
  answered(position, pending);
  return pending;
}

void ScriptedMethodContext::abortWithMessage(const CStrPP& message) {
  record(call(Operation::AbortWithMessage, {}, message.str()));
}

void ScriptedMethodContext::abort(int code) { record(call(Operation::Abort, {}, {}, {code})); }

int ScriptedMethodContext::acknowledge(const CStrPP& prompt, std::int32_t reserved) {
  const std::size_t position = record(call(Operation::Acknowledge, {}, prompt.str(), {reserved}));
  // Counted after logging and before the answer is taken, so the abort point includes this dialog.
  checkedOperationMade();
  const std::int32_t answer = nextAnswer();
  answered(position, answer);
  return answer;
}

bool ScriptedMethodContext::callMethod(const CStrPP& method) {
  const std::size_t position = record(call(Operation::CallMethod, method.str()));
  // The called method runs with the same context value; its own calls land in the log after this
  // one, and the answer is filled in afterwards by position.
  const bool ran = m_host.runCalledMethod(m_context, method.str());
  answered(position, ran);
  return ran;
}

void ScriptedMethodContext::delay(int seconds, const CStrPP& prompt, std::int32_t reserved) {
  const std::size_t position =
      record(call(Operation::Delay, {}, prompt.str(), {seconds, reserved}));
  checkedOperationMade();
  const std::int32_t cancelled = nextAnswer();
  // A nonzero answer means cancelled, and the request stays set, so every later isAbortPending
  // answers true.
  if (cancelled != 0) m_host.methodScript().abortRequested = true;
  answered(position, cancelled);
}

bool ScriptedMethodContext::assign(Operation operation, const CStrPP& variable,
                                   const CDDCommonVariant& value) {
  const std::size_t position = record(call(operation, variable.str(), {}, {value}));
  // The value is held whatever assignAnswer says; the answer only tells the module.
  m_host.setValue(m_context, variable.str(), value);
  const bool accepted = m_host.methodScript().assignAnswer;
  answered(position, accepted);
  return accepted;
}

bool ScriptedMethodContext::assignFloat(const CStrPP& variable, float value) {
  // The float is widened to double for the variant.
  return assign(Operation::AssignFloat, variable, CDDCommonVariant(static_cast<double>(value)));
}

int ScriptedMethodContext::editDeviceVariable(const CStrPP& prompt, std::int32_t reserved,
                                              const CStrPP& variable) {
  const std::size_t position =
      record(call(Operation::EditDeviceVariable, variable.str(), prompt.str(), {reserved}));
  checkedOperationMade();
  // The next scripted answer, an integer, becomes the variable's held value; the result is always
  // 0.
  m_host.setValue(m_context, variable.str(), nextAnswer());
  answered(position, 0);
  return 0;
}

bool ScriptedMethodContext::assignInteger(const CStrPP& variable, std::int32_t value) {
  return assign(Operation::AssignInteger, variable, CDDCommonVariant(value));
}

std::int32_t ScriptedMethodContext::getIntegerValue(const CStrPP& variable) {
  const std::size_t position = record(call(Operation::GetIntegerValue, variable.str()));
  // A variable never set reads as integer 0, so this gives 0.
  const std::int32_t value = m_host.value(m_context, variable.str()).getLong();
  answered(position, value);
  return value;
}

bool ScriptedMethodContext::putIntegerValue(const CStrPP& variable, std::int32_t value) {
  return assign(Operation::PutIntegerValue, variable, CDDCommonVariant(value));
}

void ScriptedMethodContext::abortWithoutMessage() { record(call(Operation::AbortWithoutMessage)); }

void ScriptedMethodContext::endAction() { record(call(Operation::EndAction)); }

std::int32_t ScriptedMethodContext::selectFromList(const CStrPP& prompt, std::int32_t reserved,
                                                   const CStrPP& options) {
  HostCall selection = call(Operation::SelectFromList, {}, prompt.str(), {reserved});
  // Options go in as the second argument after reserved, where operationJson reads them.
  selection.details().arguments.emplace_back(options);
  const std::size_t position = record(std::move(selection));
  checkedOperationMade();
  const std::int32_t answer = nextAnswer();
  answered(position, answer);
  return answer;
}

void ScriptedMethodContext::sendReadCommand(const CStrPP& command) {
  const std::size_t position = record(call(Operation::SendReadCommand, command.str()));
  checkedOperationMade();
  std::vector<std::pair<std::string, CDDCommonVariant>> transferred;
  // Each variable's device value, 0 if never set, is copied into the held values; the pairs are
  // attached to the call logged above once all are copied.
  for (const std::string& variable : m_host.commandVariables(command.str(), Transfer::Read)) {
    const CDDCommonVariant brought = m_host.deviceValue(variable);
    m_host.setValue(m_context, variable, brought);
    transferred.emplace_back(variable, brought);
  }
  if (HostCall* logged = m_host.recorder().logged(position)) {
    logged->details().transferred = std::move(transferred);
  }
}

void ScriptedMethodContext::sendWriteCommand(const CStrPP& command) {
  const std::size_t position = record(call(Operation::SendWriteCommand, command.str()));
  checkedOperationMade();
  std::vector<std::pair<std::string, CDDCommonVariant>> transferred;
  for (const std::string& variable : m_host.commandVariables(command.str(), Transfer::Write)) {
    // The reverse of a read: held values go to the device, each unset one as 0.
    const CDDCommonVariant sent = m_host.value(m_context, variable);
    m_host.setDeviceValue(variable, sent);
    transferred.emplace_back(variable, sent);
  }
  if (HostCall* logged = m_host.recorder().logged(position)) {
    logged->details().transferred = std::move(transferred);
  }
}

}  // namespace ddhost
