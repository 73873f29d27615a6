#include "host/RunCommand.h"

#include "host/Cp1252.h"
#include "host/DumpCommand.h"
#include "host/Json.h"
#include "host/ReferenceHost.h"
#include "host/RegistryCommands.h"
#include "host/Subcommand.h"
#include "host/ValueSyntax.h"

namespace ddhost {

namespace {

std::string utf8(const std::string& bytes) { return cp1252ToUtf8(bytes); }

// A value as it stands in a locals collection or among the held values.
Json plainValue(const CDDCommonVariant& value) {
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

CDDCommonVariant argument(const HostCall& call, std::size_t position) {
  return position < call.arguments().size() ? call.arguments()[position] : CDDCommonVariant();
}

// One operation with its arguments in the interface's order, then what the
// host answered.
Json operationJson(const HostCall& call) {
  Json op = Json::object({{"op", operationName(call.operation)}});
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
      op["brought"] = namedValues(call.transferred());
      break;
    case Operation::SendWriteCommand:
      op["command"] = utf8(call.item);
      op["sent"] = namedValues(call.transferred());
      break;
    default:
      if (!call.item.empty()) op["item"] = utf8(call.item);
      break;
  }
  if (call.answer()) op["answer"] = plainValue(*call.answer());
  return op;
}

const CDDObject& registeredItem(const ReferenceHost& host, const std::string& nameOrId,
                                enumDDObjectKind kind, const std::string& what) {
  const std::optional<std::string> bytes = utf8ToCp1252(nameOrId);
  const CDDObject* item = bytes ? host.findItem(*bytes) : nullptr;
  if (!item || item->getcDefinition().getKind() != kind) {
    throw UsageError("unknown " + what + " " + nameOrId);
  }
  return *item;
}

// NAME=VALUE of a registered variable: its name as the module writes it, and the value.
std::pair<std::string, CDDCommonVariant> variableValue(const ReferenceHost& host,
                                                       const std::string& assignment,
                                                       const char* option) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError(std::string(option) + " needs NAME=VALUE, not " + assignment);
  }
  const std::string name = assignment.substr(0, equals);
  const CDDObject& variable =
      registeredItem(host, name, DDKind_Variable, std::string("variable in ") + option + ":");
  const std::optional<CDDCommonVariant> value = parseValue(assignment.substr(equals + 1));
  if (!value) {
    throw UsageError("malformed value for " + name + ": " + assignment.substr(equals + 1) +
                     " (see ddhost --help)");
  }
  return {variable.getcDefinition().getName().str(), *value};
}

void run(const RunOptions& options, std::ostream& out) {
  ReferenceHost host;
  host.load(options.module);
  // Every name and value is checked before the method runs.
  const std::string method = registeredItem(host, options.method, DDKind_Method, "method")
                                 .getcDefinition()
                                 .getName()
                                 .str();
  for (const std::string& assignment : options.values) {
    const auto [name, value] = variableValue(host, assignment, "--set");
    host.setValue(options.context, name, value);
  }
  for (const std::string& assignment : options.deviceValues) {
    const auto [name, value] = variableValue(host, assignment, "--device");
    host.setDeviceValue(name, value);
  }
  MethodScript& script = host.methodScript();
  script.answers.assign(options.answers.begin(), options.answers.end());
  script.abortAt = options.abortAt;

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

CLI::App* addRunCommand(CLI::App& app, RunOptions& options) {
  CLI::App* command = app.add_subcommand(
      "run", "Load a module, run one method with scripted answers and print what it did as JSON");
  command->add_option("method", options.method, "The method to run")
      ->type_name("METHOD")
      ->required();
  command->add_option("--module", options.module, kRegisteredModuleDefault)->type_name("PATH");
  command
      ->add_option_function<std::string>(
          "--context",
          [&options](const std::string& text) { options.context = contextValue(text); },
          "Context value of the run, a decimal integer (default 0)")
      ->type_name("N");
  command
      ->add_option("--set", options.values,
                   "A value held in the context before the run (repeatable): NAME=VALUE")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  command
      ->add_option("--device", options.deviceValues,
                   "A value on the device, brought by a read command (repeatable): NAME=VALUE; "
                   "values never set are 0")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  command
      ->add_option_function<std::vector<std::string>>(
          "--answer",
          [&options](const std::vector<std::string>& texts) {
            for (const std::string& text : texts) {
              options.answers.push_back(decimalOption("--answer", text));
            }
          },
          "The user's answer to the next dialog (repeatable, in order; 0 once used up): "
          "acknowledge's result, selectFromList's position, editDeviceVariable's entry, "
          "delay cancelled when not 0")
      ->type_name("N")
      ->allow_extra_args(false);
  command
      ->add_option_function<std::string>(
          "--abort-at",
          [&options](const std::string& text) {
            options.abortAt = decimalOption("--abort-at", text);
            if (options.abortAt < 0) {
              throw UsageError("--abort-at needs a count of 0 or more, not " + text);
            }
          },
          "Ask for an abort from the N-th send or dialog on (default never)")
      ->type_name("N");
  command->add_flag("--flag", options.flag, "Run on when an abort is asked for");
  command
      ->add_option_function<std::string>(
          "--number",
          [&options](const std::string& text) { options.number = decimalOption("--number", text); },
          "The number passed to begin, a decimal integer (default 0)")
      ->type_name("N");
  command->footer(kValueSyntaxHelp);
  return command;
}

int runRun(const RunOptions& options, std::ostream& out, std::ostream& err) {
  return runReportingFailures([&] { run(options, out); }, err);
}

}  // namespace ddhost
