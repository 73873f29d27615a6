/*
 * Implements the run subcommand. It loads the module into a ReferenceHost, resolves the method and
 * parses the --set and --device assignments. It stores those as held and device values and hands
 * the scripted answers and abort point to the method script. It then executes the method and
 * prints one JSON document: the result, each logged call turned into an operation object, and the
 * held and device values afterwards. runRun wraps the work so that a thrown failure becomes an
 * exit status and one message on err.
 */
#include "host/RunCommand.h"

#include "host/Assignment.h"
#include "host/Cp1252.h"
#include "host/Json.h"
#include "host/ReferenceHost.h"
#include "host/Subcommand.h"

namespace ddhost {

namespace {

// Every name, text and value text taken from the module or the log goes through this before it
// enters the JSON.
std::string utf8(const std::string& bytes) { return cp1252ToUtf8(bytes); }

// A value as it stands in a locals collection or among the held values.
Json plainValue(const CDDCommonVariant& value) {
  // Each variant kind maps to the JSON type of the same kind; Empty falls out of the switch and
  // prints as null.
  switch (value.getKind()) {
    case VariantKind::Int:
      return value.getInt();
    case VariantKind::Double:
      return value.getDouble();
    case VariantKind::Bool:
      return value.getBool();
    case VariantKind::Text:
      return utf8(value.getText());
    case VariantKind::Empty:
      break;
  }
  return nullptr;
}

// {name: value} from (name, value) pairs, in their order.
template <typename Pairs>
Json namedValues(const Pairs& values) {
  Json object = Json::object();
  for (const auto& [name, value] : values) object[utf8(name)] = plainValue(value);
  return object;
}

// A position past the logged arguments reads as an empty variant, so that field prints as null
// instead of reading past the end.
CDDCommonVariant argument(const HostCall& call, std::size_t position) {
  return position < call.arguments().size() ? call.arguments()[position] : CDDCommonVariant();
}

// One operation with its arguments in the interface's order, then what the
// host answered.
Json operationJson(const HostCall& call) {
  Json op = Json::object({{"op", operationName(call.operation)}});
  // Calls logged with a method context serial of 0 carry no "run" key; a nonzero serial tells
  // which method context made the call.
  if (call.methodContext != 0) op["run"] = call.methodContext;
  switch (call.operation) {
    case Operation::CreateMethodContext:
      op["context"] = call.context.value_or(0);
      break;
    case Operation::Begin:
      op["context"] = call.context.value_or(0);
      op["method"] = utf8(call.item);
      op["number"] = plainValue(argument(call, 0));
      break;
    case Operation::SetLocals:
      op["locals"] = namedValues(call.locals());
      break;
    case Operation::SetAborted:
    case Operation::Abort:
      op["code"] = plainValue(argument(call, 0));
      break;
    case Operation::AbortWithMessage:
      op["message"] = utf8(call.text());
      break;
    case Operation::Acknowledge:
      op["prompt"] = utf8(call.text());
      op["reserved"] = plainValue(argument(call, 0));
      break;
    case Operation::CallMethod:
      op["method"] = utf8(call.item);
      break;
    case Operation::Delay:
      op["seconds"] = plainValue(argument(call, 0));
      op["prompt"] = utf8(call.text());
      op["reserved"] = plainValue(argument(call, 1));
      break;
    case Operation::EditDeviceVariable:
      op["prompt"] = utf8(call.text());
      op["reserved"] = plainValue(argument(call, 0));
      op["variable"] = utf8(call.item);
      break;
    case Operation::AssignFloat:
    case Operation::AssignInteger:
    case Operation::PutIntegerValue:
      op["variable"] = utf8(call.item);
      op["value"] = plainValue(argument(call, 0));
      break;
    case Operation::GetIntegerValue:
      op["variable"] = utf8(call.item);
      break;
    case Operation::SelectFromList:
      op["prompt"] = utf8(call.text());
      op["reserved"] = plainValue(argument(call, 0));
      op["options"] = plainValue(argument(call, 1));
      break;
    case Operation::SendReadCommand:
      op["command"] = utf8(call.item);
      // For a read, the pairs are the device values copied into the held values; for a write they
      // are the held values sent to the device.
      op["brought"] = namedValues(call.transferred());
      break;
    case Operation::SendWriteCommand:
      op["command"] = utf8(call.item);
      op["sent"] = namedValues(call.transferred());
      break;
    // Every other operation shows only its item, and only when it has one.
    default:
      if (!call.item.empty()) op["item"] = utf8(call.item);
      break;
  }
  // Only calls the host stored an answer on get "answer".
  if (call.answer()) op["answer"] = plainValue(*call.answer());
  return op;
}

void run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  // The host lives only for this run; its destructor unloads the module after the document is
  // written.
  ReferenceHost host;
  host.load(options.module);
  // Every name and value is checked before the method runs.
  const std::string method =
      namedItem(host, options.method, DDKind_Method, "run").getcDefinition().getName().str();
  const std::vector<Assignment> held = parseAssignments(host, options.values, "run --set");
  const std::vector<Assignment> device =
      parseAssignments(host, options.deviceValues, "run --device");
  for (const Assignment& assignment : held) {
    host.setValue(options.context, assignment.variable, assignment.value);
  }
  for (const Assignment& assignment : device) {
    host.setDeviceValue(assignment.variable, assignment.value);
  }
  // Mismatches are only reported on err; the values were already stored as given.
  noteTypeMismatches(host, options.context, held, "run --set", err);
  noteTypeMismatches(host, options.context, device, "run --device", err);
  MethodScript& script = host.methodScript();
  // The scripted answers replace any earlier ones and are taken front first, one per dialog.
  script.answers.assign(options.answers.begin(), options.answers.end());
  // isAbortPending compares this with the count of checked operations; 0 leaves this trigger off.
  script.abortAt = options.abortAt;

  // Drops everything logged by loading and preparation, so "operations" holds only what the
  // method's execution made.
  host.clearCalls();
  const int result = host.executeMethod(options.context, method, options.number, options.flag);
  Json operations = Json::array();
  for (const HostCall& call : host.calls()) operations.push_back(operationJson(call));
  const Json document =
      Json::object({{"method", utf8(method)},
                    {"result", result},
                    {"operations", std::move(operations)},
                    {"held", namedValues(host.repository().valuesIn(options.context))},
                    {"device", namedValues(host.deviceValues())}});
  out << document.dump(2) << '\n';
}

}  // namespace

int runRun(const RunOptions& options, std::ostream& out, std::ostream& err) {
  return runReportingFailures([&] { run(options, out, err); }, err);
}

}  // namespace ddhost
