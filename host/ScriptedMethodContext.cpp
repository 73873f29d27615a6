#include "host/ScriptedMethodContext.h"

#include <memory>
#include <utility>

#include "host/ReferenceHost.h"

namespace ddhost {

ScriptedMethodContext::ScriptedMethodContext(ReferenceHost& host, std::int32_t context,
                                             std::int32_t serial)
    : m_host(host), m_context(context), m_serial(serial), m_script(host.methodScript()) {
  m_host.methodContextCreated();
}

ScriptedMethodContext::~ScriptedMethodContext() {
  m_host.methodContextDeleted();
  try {
    m_host.recorder().record(call(Operation::DeleteMethodContext));
  } catch (...) {
    // Only running out of memory for the log gets here; a destructor must not throw.
  }
}

HostCall ScriptedMethodContext::call(Operation operation, std::string item, std::string text,
                                     std::vector<CDDCommonVariant> arguments) const {
  HostCall call(operation);
  call.context = m_context;
  call.item = std::move(item);
  call.text = std::move(text);
  call.arguments = std::move(arguments);
  call.methodContext = m_serial;
  return call;
}

template <typename T>
T ScriptedMethodContext::next(std::deque<T>& answers, T whenUsedUp) {
  if (answers.empty()) return whenUsedUp;
  const T answer = answers.front();
  answers.pop_front();
  return answer;
}

int ScriptedMethodContext::begin(std::int32_t context, IAttributeCalculationHost* host,
                                 const CDDDefinition& method, std::int32_t number) {
  HostCall begun = call(Operation::Begin, method.getName().str(), {}, {number});
  begun.context = context;
  begun.itemId = method.getID();
  begun.host = host;
  m_host.recorder().record(std::move(begun));
  return 0;
}

void ScriptedMethodContext::setLocals(CVBCollection* locals) {
  const std::unique_ptr<CVBCollection> owned(locals);
  HostCall handed = call(Operation::SetLocals);
  if (owned) {
    for (std::int32_t i = 0; i < owned->Count(); ++i) {
      handed.locals.emplace_back(owned->nameAt(i).str(), owned->valueAt(i));
    }
  }
  m_host.recorder().record(std::move(handed));
}

int ScriptedMethodContext::getResult() {
  m_host.recorder().record(call(Operation::GetResult));
  return m_script.result;
}

void ScriptedMethodContext::setAborted(int code) {
  m_host.recorder().record(call(Operation::SetAborted, {}, {}, {code}));
}

bool ScriptedMethodContext::isAbortPending() {
  m_host.recorder().record(call(Operation::IsAbortPending));
  return next(m_script.abortPending, false);
}

void ScriptedMethodContext::abortWithMessage(const CStrPP& message) {
  m_host.recorder().record(call(Operation::AbortWithMessage, {}, message.str()));
}

void ScriptedMethodContext::abort(int code) {
  m_host.recorder().record(call(Operation::Abort, {}, {}, {code}));
}

int ScriptedMethodContext::acknowledge(const CStrPP& prompt, std::int32_t reserved) {
  m_host.recorder().record(call(Operation::Acknowledge, {}, prompt.str(), {reserved}));
  return next(m_script.acknowledgeAnswers, 0);
}

bool ScriptedMethodContext::callMethod(const CStrPP& method) {
  m_host.recorder().record(call(Operation::CallMethod, method.str()));
  return m_script.callMethodAnswer;
}

void ScriptedMethodContext::delay(int seconds, const CStrPP& prompt, std::int32_t reserved) {
  m_host.recorder().record(call(Operation::Delay, {}, prompt.str(), {seconds, reserved}));
}

bool ScriptedMethodContext::assign(Operation operation, const CStrPP& variable,
                                   const CDDCommonVariant& value) {
  m_host.recorder().record(call(operation, variable.str(), {}, {value}));
  m_assigned.insert_or_assign(variable.str(), value);
  return m_script.assignAnswer;
}

bool ScriptedMethodContext::assignFloat(const CStrPP& variable, float value) {
  return assign(Operation::AssignFloat, variable, CDDCommonVariant(static_cast<double>(value)));
}

int ScriptedMethodContext::editDeviceVariable(const CStrPP& prompt, std::int32_t reserved,
                                              const CStrPP& variable) {
  m_host.recorder().record(
      call(Operation::EditDeviceVariable, variable.str(), prompt.str(), {reserved}));
  return next(m_script.editAnswers, 0);
}

bool ScriptedMethodContext::assignInteger(const CStrPP& variable, std::int32_t value) {
  return assign(Operation::AssignInteger, variable, CDDCommonVariant(value));
}

std::int32_t ScriptedMethodContext::getIntegerValue(const CStrPP& variable) {
  m_host.recorder().record(call(Operation::GetIntegerValue, variable.str()));
  const auto assigned = m_assigned.find(variable.str());
  if (assigned != m_assigned.end()) return assigned->second.getLong();
  const auto scripted = m_script.values.find(variable.str());
  if (scripted != m_script.values.end()) return scripted->second;
  return m_host.repository().value(m_context, variable.str()).getLong();
}

bool ScriptedMethodContext::putIntegerValue(const CStrPP& variable, std::int32_t value) {
  return assign(Operation::PutIntegerValue, variable, CDDCommonVariant(value));
}

void ScriptedMethodContext::abortWithoutMessage() {
  m_host.recorder().record(call(Operation::AbortWithoutMessage));
}

void ScriptedMethodContext::endAction() { m_host.recorder().record(call(Operation::EndAction)); }

std::int32_t ScriptedMethodContext::selectFromList(const CStrPP& prompt, std::int32_t reserved,
                                                   const CStrPP& options) {
  HostCall selection = call(Operation::SelectFromList, {}, prompt.str(), {reserved});
  selection.arguments.emplace_back(options);
  m_host.recorder().record(std::move(selection));
  return next(m_script.selectAnswers, std::int32_t{0});
}

void ScriptedMethodContext::sendReadCommand(const CStrPP& command) {
  m_host.recorder().record(call(Operation::SendReadCommand, command.str()));
}

void ScriptedMethodContext::sendWriteCommand(const CStrPP& command) {
  m_host.recorder().record(call(Operation::SendWriteCommand, command.str()));
}

}  // namespace ddhost
