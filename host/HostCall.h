#pragma once
// What the reference host records of every call a module makes on it, and
// how a test makes one of those calls fail.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ObjectModel.h"

class IAttributeCalculationHost;

namespace ddhost {

// Every host operation a module can call, in interface order: the host
// object, the item repository, the error reporter, then the method context.
enum class Operation {
  CreateMethodContext,
  GetRepository,
  GetErrorReporter,
  AddObject,
  PutRequestSet,
  PutReplySet,
  PutDependencySet,
  GetObject,
  GetVariableValue,
  ReportError,
  Begin,
  SetLocals,
  GetResult,
  SetAborted,
  IsAbortPending,
  AbortWithMessage,
  Abort,
  Acknowledge,
  CallMethod,
  Delay,
  AssignFloat,
  EditDeviceVariable,
  AssignInteger,
  GetIntegerValue,
  PutIntegerValue,
  AbortWithoutMessage,
  EndAction,
  SelectFromList,
  SendReadCommand,
  SendWriteCommand,
  // The module deleting a method context: recorded, but it cannot fail.
  DeleteMethodContext,
};
constexpr std::size_t kOperationCount =
    static_cast<std::size_t>(Operation::DeleteMethodContext) + 1;

// The operation's name as in the interface, e.g. "getVariableValue".
const char* operationName(Operation operation);

// What only method-context and error-reporter calls carry. Kept apart from
// HostCall so that the thousands of registration and request calls stay small.
struct CallDetails {
  std::string text;  // prompt or message
  // The call's other arguments, in order: begin [number]; setAborted, abort
  // [code]; acknowledge, editDeviceVariable [reserved]; delay [seconds,
  // reserved]; selectFromList [reserved, options]; assignFloat, assignInteger,
  // putIntegerValue [value].
  std::vector<CDDCommonVariant> arguments;
  std::vector<std::pair<std::string, CDDCommonVariant>> locals;  // setLocals
  // What a read command brought into the held values, or a write command
  // sent to the device: the command's variables with their values.
  std::vector<std::pair<std::string, CDDCommonVariant>> transferred;
  // What the host answered, for method-context operations that give an
  // answer (and were not made to fail).
  std::optional<CDDCommonVariant> answer;
  IAttributeCalculationHost* host = nullptr;  // begin
};

// One call as the host received it. Texts are kept as the module's bytes.
struct HostCall {
  HostCall() = default;
  explicit HostCall(Operation called) : operation(called) {}

  Operation operation = Operation::GetRepository;
  // The context value the call carried, or the one its method context was
  // created with; empty for calls that have none.
  std::optional<std::int32_t> context;
  std::int32_t itemId = 0;         // id of the item where the call passes a definition
  std::int32_t methodContext = 0;  // which context (1 = first created), 0 for host calls
  bool failed = false;             // an injected fault was thrown from this call
  std::string item;                // name of the item the call names, "" when none

  // The details, made on first use, to fill in.
  CallDetails& details();
  // The details as recorded; empty ones for a call that carried none.
  const std::string& text() const { return recorded().text; }
  const std::vector<CDDCommonVariant>& arguments() const { return recorded().arguments; }
  const std::vector<std::pair<std::string, CDDCommonVariant>>& locals() const {
    return recorded().locals;
  }
  const std::vector<std::pair<std::string, CDDCommonVariant>>& transferred() const {
    return recorded().transferred;
  }
  const std::optional<CDDCommonVariant>& answer() const { return recorded().answer; }
  IAttributeCalculationHost* host() const { return recorded().host; }

  // "getVariableValue manu_mode", "getRepository": operation and item name.
  std::string describe() const;

 private:
  // Owns the details and copies them with the call.
  class DetailsBox {
   public:
    DetailsBox() = default;
    DetailsBox(const DetailsBox& other);
    DetailsBox& operator=(const DetailsBox& other);
    DetailsBox(DetailsBox&&) noexcept = default;
    DetailsBox& operator=(DetailsBox&&) noexcept = default;
    ~DetailsBox() = default;

    std::unique_ptr<CallDetails> details;
  };

  const CallDetails& recorded() const;

  DetailsBox m_details;
};

enum class FailureKind {
  RuntimeError,  // throws InjectedFault, a std::runtime_error
  Integer,       // throws an int
};

constexpr int kInjectedInteger = 7919;

// The exception an injected RuntimeError fault throws.
class InjectedFault : public std::runtime_error {
 public:
  InjectedFault(Operation operation, std::int64_t call);
  Operation operation() const { return m_operation; }

 private:
  Operation m_operation;
};

}  // namespace ddhost
