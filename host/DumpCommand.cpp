#include "host/DumpCommand.h"

#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/Cp1252.h"
#include "host/ItemJson.h"
#include "host/ReferenceHost.h"
#include "host/Subcommand.h"
#include "host/ValueSyntax.h"

namespace ddhost {

using json = nlohmann::ordered_json;

namespace {

// Names on the command line are UTF-8, the module's are Windows-1252.
const CDDObject& registeredItem(const ReferenceHost& host, const std::string& nameOrId) {
  const std::optional<std::string> bytes = utf8ToCp1252(nameOrId);
  const CDDObject* item = bytes ? host.findItem(*bytes) : nullptr;
  if (!item) throw UsageError("unknown item " + nameOrId);
  return *item;
}

void setValues(ReferenceHost& host, const DumpOptions& options) {
  for (const std::string& assignment : options.values) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError("--set needs NAME=VALUE, not " + assignment);
    }
    const std::string name = assignment.substr(0, equals);
    const std::optional<std::string> bytes = utf8ToCp1252(name);
    const CDDObject* item = bytes ? host.findItem(*bytes) : nullptr;
    if (!item || item->getcDefinition().getKind() != DDKind_Variable) {
      throw UsageError("unknown variable " + name + " in --set");
    }
    const std::optional<CDDCommonVariant> value = parseValue(assignment.substr(equals + 1));
    if (!value) {
      throw UsageError("malformed value for " + name + ": " + assignment.substr(equals + 1) +
                       " (see ddhost --help)");
    }
    host.setValue(options.context, item->getcDefinition().getName().str(), *value);
  }
}

std::vector<std::string> chosenItems(const ReferenceHost& host, const DumpOptions& options) {
  std::set<std::int32_t> ids;
  for (const std::string& nameOrId : options.items) {
    ids.insert(registeredItem(host, nameOrId).getcDefinition().getID());
  }
  std::vector<std::string> names;
  for (const CDDObject* object : host.repository().objectsInIdOrder()) {
    const CDDDefinition& definition = object->getcDefinition();
    if (options.items.empty() || ids.count(definition.getID())) {
      names.push_back(definition.getName().str());
    }
  }
  return names;
}

json callsSince(const ReferenceHost& host, std::size_t first) {
  json calls = json::array();
  for (std::size_t i = first; i < host.calls().size(); ++i) {
    calls.push_back(cp1252ToUtf8(host.calls()[i].describe()));
  }
  return calls;
}

bool hasValidity(enumDDObjectKind kind) {
  return kind == DDKind_Variable || kind == DDKind_Method || kind == DDKind_Menu;
}

json dumpItem(ReferenceHost& host, const DumpOptions& options, const std::string& name) {
  std::size_t first = host.calls().size();
  const std::unique_ptr<CDDObject> object = host.calculateAttributes(options.context, name);
  json item = itemJson(*object);
  if (options.trace) item["calls"] = callsSince(host, first);
  if (hasValidity(object->getcDefinition().getKind())) {
    first = host.calls().size();
    item["valid"] = host.calculateValidity(options.context, name);
    if (options.trace) item["valid_calls"] = callsSince(host, first);
  }
  return item;
}

json registrationJson(const ReferenceHost& host) {
  json list = json::array();
  for (const HandedOver& entry : host.repository().handedOver()) {
    list.push_back(handedOverJson(entry));
  }
  return list;
}

std::int64_t repositoryRequestsDuringRegistration(const ReferenceHost& host) {
  std::int64_t count = 0;
  for (std::size_t i = host.registrationCallsBegin(); i < host.registrationCallsEnd(); ++i) {
    count += host.calls()[i].operation == Operation::GetRepository;
  }
  return count;
}

void dump(const DumpOptions& options, std::ostream& out) {
  ReferenceHost host;
  host.load(options.module);
  // Every name and value is checked before the first request.
  setValues(host, options);
  const std::vector<std::string> names = chosenItems(host, options);

  json document{{"items", json::array()}};
  for (const std::string& name : names) document["items"].push_back(dumpItem(host, options, name));
  if (options.registration) {
    document["registration"] = registrationJson(host);
    document["getRepository"] = repositoryRequestsDuringRegistration(host);
  }
  json errors = json::array();
  for (const std::string& message : host.errors()) errors.push_back(cp1252ToUtf8(message));
  document["errors"] = std::move(errors);
  out << document.dump(2) << '\n';
}

}  // namespace

CLI::App* addDumpCommand(CLI::App& app, DumpOptions& options) {
  CLI::App* command = app.add_subcommand(
      "dump", "Load a module and print its items' attributes and validity as JSON");
  command->add_option("--module", options.module, "The module's shared library")
      ->type_name("PATH")
      ->required();
  command->add_option("--context", options.context, "Context value of every request (default 0)")
      ->type_name("N");
  command->add_option("--set", options.values, "Value of a variable in that context: NAME=VALUE")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  command->add_option("--item", options.items, "Only this item (repeatable); default all")
      ->type_name("NAME|ID")
      ->allow_extra_args(false);
  command->add_flag("--trace", options.trace,
                    "Add the host calls of each request (\"calls\", \"valid_calls\")");
  command->add_flag("--registration", options.registration,
                    "Add the calls RegisterItems made (\"registration\", \"getRepository\")");
  command->footer(kValueSyntaxHelp);
  return command;
}

int runDump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
  return runReportingFailures([&] { dump(options, out); }, err);
}

}  // namespace ddhost
