/*
 * Acts as the host for one module at a time. load opens the library, asks the module's factory for
 * its attribute-calculation object, initialises that object with this host, and lets it register
 * its items into the repository. While registering, it marks the window of recorded host calls
 * that registration made. Each query copies a registered item with the host's own code and passes
 * the copy to the module. unload destroys the module's object before closing the library, because
 * that object's code lives in the library.
 */
#include "host/ReferenceHost.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "host/Cp1252.h"
#include "host/ObjectCopy.h"

namespace ddhost {

void ReferenceHost::CalculationDeleter::operator()(IAttributeCalculation* calculation) const {
  calculation->Detach();
  delete calculation;
}

ReferenceHost::ReferenceHost() = default;

ReferenceHost::~ReferenceHost() { unload(); }

void ReferenceHost::load(const std::string& path) {
  open(path);
  createCalculation();
  registerItems();
}

void ReferenceHost::open(const std::string& path) {
  // Unloading first releases any earlier module's object and library; if ModuleLibrary then
  // throws, the host is left with nothing loaded.
  unload();
  m_library = std::make_unique<ModuleLibrary>(path);
}

void ReferenceHost::createCalculation() {
  const ModuleLibrary& module = library();
  // The old object is destroyed before the factory runs. If the factory returns null,
  // m_calculation stays empty and later calls to calculation() throw logic_error.
  m_calculation.reset();
  m_calculation.reset(module.getAttributeCalculation()());
  if (!m_calculation) {
    throw ModuleLoadError("GetAttributeCalculation of " + quotedArgument(module.path()) +
                          " returned no object");
  }
  m_calculation->Init(this);
}

void ReferenceHost::registerItems() {
  IAttributeCalculation& object = calculation();
  m_repository.clearRegistration();
  // Registration calls are those recorded from index begin up to end. On a throw, end is still
  // set, so the calls made before the failure stay in the window.
  m_registrationBegin = m_recorder.calls().size();
  m_registrationEnd = m_registrationBegin;
  try {
    object.RegisterItems();
  } catch (...) {
    m_registrationEnd = m_recorder.calls().size();
    throw;
  }
  m_registrationEnd = m_recorder.calls().size();
}

void ReferenceHost::unload() {
  m_calculation.reset();
  m_library.reset();
}

const ModuleLibrary& ReferenceHost::library() const {
  if (!m_library) throw std::logic_error("no module is loaded");
  return *m_library;
}

IAttributeCalculation& ReferenceHost::calculation() const {
  if (!m_calculation)
    throw std::logic_error("the module's attribute-calculation object is missing");
  return *m_calculation;
}

const CDDObject* ReferenceHost::findItem(std::string_view nameOrId) const {
  // Up to nine digits are read as an id, so std::stol cannot exceed the int32 range: 999999999 is
  // below 2147483647. "0042" means id 42, while a ten-digit string is looked up as a name.
  const bool digits =
      !nameOrId.empty() && nameOrId.size() <= 9 &&
      std::all_of(nameOrId.begin(), nameOrId.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return m_repository.object(nameOrId);
  return m_repository.object(static_cast<std::int32_t>(std::stol(std::string(nameOrId))));
}

std::unique_ptr<CDDObject> ReferenceHost::newObject(std::string_view nameOrId) const {
  const CDDObject* registered = findItem(nameOrId);
  if (!registered)
    throw std::invalid_argument("no item " + std::string(nameOrId) + " was registered");
  // The module is handed a copy, so it never writes to the objects held in the repository.
  return copyObject(*registered);
}

std::unique_ptr<CDDObject> ReferenceHost::calculateAttributes(std::int32_t context,
                                                              std::string_view item) {
  std::unique_ptr<CDDObject> object = newObject(item);
  // The module fills the object it is given and returns it; the host keeps its own.
  calculation().CalculateAttributes1(context, object.get());
  return object;
}

bool ReferenceHost::calculateValidity(std::int32_t context, std::string_view item) {
  std::unique_ptr<CDDObject> object = newObject(item);
  // Kinds other than variable, method and menu throw before the module is called at all.
  switch (object->getcDefinition().getKind()) {
    case DDKind_Variable:
      return calculation().CalculateVariableValidity(context, object.get());
    case DDKind_Method:
      return calculation().CalculateMethodValidity(context, object.get());
    case DDKind_Menu:
      return calculation().CalculateMenuValidity(context, object.get());
    default:
      throw std::invalid_argument(std::string(item) + " is no variable, method or menu");
  }
}

int ReferenceHost::executeMethod(std::int32_t context, std::string_view method, std::int32_t number,
                                 bool flag) {
  std::unique_ptr<CDDObject> object = newObject(method);
  return calculation().ExecuteMethod(context, object.get(), number, flag);
}

CDDCommonVariant ReferenceHost::deviceValue(std::string_view variable) const {
  const auto found = m_device.find(variable);
  // A variable never given a device value reads as the integer 0.
  return found == m_device.end() ? CDDCommonVariant(std::int32_t{0}) : found->second;
}

std::vector<std::string> ReferenceHost::commandVariables(std::string_view command,
                                                         Transfer transfer) const {
  // Read uses the command's reply set and Write its request set. With no registered set, the name
  // decides: "read_speed" with Read gives ["speed"], and any other name gives an empty list.
  const CDDDefinitionSet* set = transfer == Transfer::Read ? m_repository.replySet(command)
                                                           : m_repository.requestSet(command);
  std::vector<std::string> names;
  if (set != nullptr) {
    for (const CDDDefinition& variable : set->items()) names.push_back(variable.getName().str());
    return names;
  }
  const std::string_view prefix = transfer == Transfer::Read ? "read_" : "write_";
  if (command.starts_with(prefix)) names.emplace_back(command.substr(prefix.size()));
  return names;
}

bool ReferenceHost::runCalledMethod(std::int32_t context, std::string_view method) {
  // The lookup here is by name only, with no id parsing. Unknown names and non-methods return
  // false without calling the module; success means ExecuteMethod returned a value of zero or
  // more.
  const CDDObject* registered = m_repository.object(method);
  if (registered == nullptr || registered->getcDefinition().getKind() != DDKind_Method) {
    return false;
  }
  const std::unique_ptr<CDDObject> object = copyObject(*registered);
  return calculation().ExecuteMethod(context, object.get(), 0, false) >= 0;
}

IMethodContext* ReferenceHost::createMethodContext(std::int32_t context) {
  HostCall call(Operation::CreateMethodContext);
  call.context = context;
  m_recorder.record(std::move(call));
  // Each call records the request and returns a new context; contexts are numbered 1, 2, and so
  // on, in the order they are made.
  return new ScriptedMethodContext(*this, context, ++m_methodContextsMade);
}

IItemRepository* ReferenceHost::getRepository() {
  m_recorder.record(HostCall(Operation::GetRepository));
  // Every request is recorded, and every request returns the same repository.
  return &m_repository;
}

IErrorReporter* ReferenceHost::getErrorReporter() {
  m_recorder.record(HostCall(Operation::GetErrorReporter));
  return &m_errorReporter;
}

}  // namespace ddhost
