#pragma once
// The reference host: loads a module, gives its attribute-calculation
// object this host, registers the items and plays the host's side of every
// request for real. It records each call the module makes on it, answers
// from values and scripts a test sets, and throws at a chosen call on request.
//
//   ddhost::ReferenceHost host;
//   host.load(DD_MODULE_PATH);                        // Init + RegisterItems
//   host.setValue(0, "manu_mode", 2);
//   auto object = host.calculateAttributes(0, "manu_measuring_range");
//   host.failAt(ddhost::Operation::GetVariableValue, 2, ddhost::FailureKind::Integer);
//
// Everything runs on the caller's thread. The host must outlive what it
// handed out (method contexts the module still holds).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IAttributeCalculation.h"
#include "host/CallRecorder.h"
#include "host/HostRepository.h"
#include "host/ModuleLibrary.h"
#include "host/RecordingErrorReporter.h"
#include "host/ScriptedMethodContext.h"
#include "platform/HostInterfaces.h"

namespace ddhost {

// The direction of a command, for the variables it carries.
enum class Transfer { Read, Write };

class ReferenceHost final : public IAttributeCalculationHost {
 public:
  ReferenceHost();
  ~ReferenceHost() override;  // unloads the module
  ReferenceHost(const ReferenceHost&) = delete;
  ReferenceHost& operator=(const ReferenceHost&) = delete;

  // open + createCalculation + registerItems. Exceptions from the module or
  // from an injected fault pass to the caller; the module stays loaded as
  // far as it got, and unload (or the destructor) cleans it up.
  void load(const std::string& path);
  // dlopen and the exports (ModuleLoadError). Unloads a module loaded before.
  void open(const std::string& path);
  // GetAttributeCalculation, then Init with this host.
  void createCalculation();
  // RegisterItems; what was registered before is forgotten first.
  void registerItems();
  // Detach, the object's destruction through its virtual destructor, dlclose.
  // The registered copies, values, scripts, armed faults and the call log stay.
  void unload();

  bool isLoaded() const { return m_library != nullptr; }
  const ModuleLibrary& library() const;        // std::logic_error when none is loaded
  IAttributeCalculation& calculation() const;  // std::logic_error before createCalculation

  // Values the repository answers, per context value; a value never set is integer 0.
  void setValue(std::int32_t context, const std::string& variable, const CDDCommonVariant& value) {
    m_repository.setValue(context, variable, value);
  }
  CDDCommonVariant value(std::int32_t context, std::string_view variable) const {
    return m_repository.value(context, variable);
  }

  // The copies registration handed over, by id or name.
  HostRepository& repository() { return m_repository; }
  const HostRepository& repository() const { return m_repository; }
  // Null when no such item was registered; digits alone are taken as an id.
  const CDDObject* findItem(std::string_view nameOrId) const;

  const std::vector<std::string>& errors() const { return m_errorReporter.messages(); }

  // The call log and fault injection (see CallRecorder).
  CallRecorder& recorder() { return m_recorder; }
  const std::vector<HostCall>& calls() const { return m_recorder.calls(); }
  void clearCalls() { m_recorder.clearCalls(); }
  std::int64_t callCount(Operation operation) const { return m_recorder.callCount(operation); }
  void failAt(Operation operation, std::int64_t k, FailureKind kind,
              int thrownInteger = kInjectedInteger) {
    m_recorder.failAt(operation, k, kind, thrownInteger);
  }
  // Positions in calls() of the last registerItems: [first, end).
  std::size_t registrationCallsBegin() const { return m_registrationBegin; }
  std::size_t registrationCallsEnd() const { return m_registrationEnd; }

  // The script all method contexts answer from (see ScriptedMethodContext).
  MethodScript& methodScript() { return m_methodScript; }
  // The device behind the method contexts' commands: its values by
  // variable name; a variable never set holds integer 0.
  void setDeviceValue(const std::string& variable, const CDDCommonVariant& value) {
    m_device.insert_or_assign(variable, value);
  }
  CDDCommonVariant deviceValue(std::string_view variable) const;
  void clearDeviceValues() { m_device.clear(); }
  const HostRepository::Values& deviceValues() const { return m_device; }
  // The variables a command carries: the reply (read) or request (write)
  // set registration handed over for it, or else the variable named like
  // the command without its read_ or write_ prefix.
  std::vector<std::string> commandVariables(std::string_view command, Transfer transfer) const;
  // callMethod: runs the named method of the module in that context, with
  // number 0 and flag false. True when it ran and did not end aborted
  // (a result of 0 or more); false for a name that is no registered method.
  bool runCalledMethod(std::int32_t context, std::string_view method);
  // Method contexts made and not yet deleted by the module.
  int liveMethodContexts() const { return m_liveMethodContexts; }

  // Requests on a fresh copy of the item's registered object; std::invalid_argument
  // for an item that was not registered (or is of the wrong kind for validity).
  std::unique_ptr<CDDObject> calculateAttributes(std::int32_t context, std::string_view item);
  // The variable, method or menu validity operation, by the item's kind.
  bool calculateValidity(std::int32_t context, std::string_view item);
  int executeMethod(std::int32_t context, std::string_view method, std::int32_t number = 0,
                    bool flag = false);
  // A copy of the registered object, as the host passes it into a request.
  std::unique_ptr<CDDObject> newObject(std::string_view nameOrId) const;

  // IAttributeCalculationHost
  IMethodContext* createMethodContext(std::int32_t context) override;
  IItemRepository* getRepository() override;
  IErrorReporter* getErrorReporter() override;

  // Called by the method contexts.
  void methodContextCreated() { ++m_liveMethodContexts; }
  void methodContextDeleted() { --m_liveMethodContexts; }

 private:
  struct CalculationDeleter {
    void operator()(IAttributeCalculation* calculation) const;
  };

  CallRecorder m_recorder;
  HostRepository m_repository{m_recorder};
  RecordingErrorReporter m_errorReporter{m_recorder};
  MethodScript m_methodScript;
  HostRepository::Values m_device;
  int m_liveMethodContexts = 0;
  std::int32_t m_methodContextsMade = 0;
  std::size_t m_registrationBegin = 0;
  std::size_t m_registrationEnd = 0;
  // Declared last: the module's object goes first, then the library.
  std::unique_ptr<ModuleLibrary> m_library;
  std::unique_ptr<IAttributeCalculation, CalculationDeleter> m_calculation;
};

}  // namespace ddhost
