#include "host/DumpCommand.h"

#include <algorithm>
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
    const std::string text = assignment.substr(equals + 1);
    const std::optional<CDDCommonVariant> value = parseValue(text);
    std::int32_t integer = 0;
    if (!value && parseDecimalInteger(text, integer) == IntegerText::OutOfRange) {
      throw UsageError("value for " + name + " out of range: " + text + " (" + kIntegerRange + ")");
    }
    if (!value)
      throw UsageError("malformed value for " + name + ": " + text + " (see ddhost --help)");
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

// What the requests on one item gave.
struct DumpedItem {
  json item;  // as the dump prints it
  // The attribute request changed the object the host passed in.
  bool attributesPut = false;
};

DumpedItem dumpItem(ReferenceHost& host, const DumpOptions& options, const std::string& name) {
  std::size_t first = host.calls().size();
  const std::unique_ptr<CDDObject> object = host.calculateAttributes(options.context, name);
  DumpedItem dumped{itemJson(*object), !(*object == *host.findItem(name))};
  json& item = dumped.item;
  if (options.trace) item["calls"] = callsSince(host, first);
  if (hasValidity(object->getcDefinition().getKind())) {
    first = host.calls().size();
    item["valid"] = host.calculateValidity(options.context, name);
    if (options.trace) item["valid_calls"] = callsSince(host, first);
  }
  return dumped;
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

json errorsJson(const ReferenceHost& host) {
  json errors = json::array();
  for (const std::string& message : host.errors()) errors.push_back(cp1252ToUtf8(message));
  return errors;
}

json itemsDocument(const ReferenceHost& host, const DumpOptions& options,
                   std::vector<DumpedItem>& dumped) {
  json document{{"items", json::array()}};
  for (DumpedItem& item : dumped) document["items"].push_back(std::move(item.item));
  if (options.registration) {
    document["registration"] = registrationJson(host);
    document["getRepository"] = repositoryRequestsDuringRegistration(host);
  }
  document["errors"] = errorsJson(host);
  return document;
}

// The kinds a summary always counts, also when none was registered.
constexpr enumDDObjectKind kSummaryKinds[] = {DDKind_Variable, DDKind_Command, DDKind_Menu,
                                              DDKind_Method,   DDKind_Block,   DDKind_Refresh,
                                              DDKind_Unit};

json registeredKindCounts(const ReferenceHost& host) {
  json counts = json::object();
  for (const enumDDObjectKind kind : kSummaryKinds) counts[kindName(kind)] = 0;
  for (const CDDObject* object : host.repository().objectsInIdOrder()) {
    const char* kind = kindName(object->getcDefinition().getKind());
    counts[kind] = counts.value(kind, 0) + 1;
  }
  return counts;
}

std::int64_t setsHandedOver(const ReferenceHost& host, Operation operation) {
  const std::vector<HandedOver>& entries = host.repository().handedOver();
  return std::count_if(entries.begin(), entries.end(),
                       [&](const HandedOver& entry) { return entry.operation == operation; });
}

json summaryDocument(const ReferenceHost& host, const DumpOptions& options,
                     const std::vector<DumpedItem>& dumped) {
  std::int64_t withAttributes = 0;
  json valid{{"variable", 0}, {"method", 0}, {"menu", 0}};
  for (const DumpedItem& item : dumped) {
    withAttributes += item.attributesPut;
    if (item.item.value("valid", false)) {
      const std::string kind = item.item["kind"];
      valid[kind] = valid[kind].get<std::int64_t>() + 1;
    }
  }
  return json{{"module", fileNameToUtf8(host.library().path())},
              {"context", options.context},
              {"items", registeredKindCounts(host)},
              {"request_sets", setsHandedOver(host, Operation::PutRequestSet)},
              {"reply_sets", setsHandedOver(host, Operation::PutReplySet)},
              {"dependency_sets", setsHandedOver(host, Operation::PutDependencySet)},
              {"requested", dumped.size()},
              {"with_attributes", withAttributes},
              {"valid", std::move(valid)},
              {"errors", host.errors().size()}};
}

void dump(const DumpOptions& options, std::ostream& out) {
  ReferenceHost host;
  host.load(options.module);
  // Every name and value is checked before the first request.
  setValues(host, options);
  const std::vector<std::string> names = chosenItems(host, options);

  std::vector<DumpedItem> dumped;
  for (const std::string& name : names) dumped.push_back(dumpItem(host, options, name));
  const json document = options.summary ? summaryDocument(host, options, dumped)
                                        : itemsDocument(host, options, dumped);
  out << document.dump(2) << '\n';
}

}  // namespace

std::int32_t decimalOption(const std::string& option, const std::string& text) {
  std::int32_t value = 0;
  switch (parseDecimalInteger(text, value)) {
    case IntegerText::Integer:
      return value;
    case IntegerText::OutOfRange:
      throw UsageError(option + " out of range: " + text + " (" + kIntegerRange + ")");
    case IntegerText::NotDecimal:
      break;
  }
  throw UsageError(option + " needs a decimal integer, not " + text);
}

std::int32_t contextValue(const std::string& text) { return decimalOption("--context", text); }

CLI::App* addDumpCommand(CLI::App& app, DumpOptions& options) {
  CLI::App* command = app.add_subcommand(
      "dump", "Load a module and print its items' attributes and validity, or a summary, as JSON");
  command->add_option("--module", options.module, "The module's shared library")
      ->type_name("PATH")
      ->required();
  command
      ->add_option_function<std::string>(
          "--context",
          [&options](const std::string& text) { options.context = contextValue(text); },
          "Context value of every request, a decimal integer (default 0)")
      ->type_name("N");
  command->add_option("--set", options.values, "Value of a variable in that context: NAME=VALUE")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  command->add_option("--item", options.items, "Only this item (repeatable); default all")
      ->type_name("NAME|ID")
      ->allow_extra_args(false);
  CLI::Option* trace = command->add_flag(
      "--trace", options.trace, "Add the host calls of each request (\"calls\", \"valid_calls\")");
  CLI::Option* registration =
      command->add_flag("--registration", options.registration,
                        "Add the calls RegisterItems made (\"registration\", \"getRepository\")");
  command
      ->add_flag(
          "--summary", options.summary,
          "Print counts instead of the items: of the items per kind, the sets, the items that "
          "got attributes and the valid ones")
      ->excludes(trace)
      ->excludes(registration);
  command->footer(kValueSyntaxHelp);
  return command;
}

int runDump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
  return runReportingFailures([&] { dump(options, out); }, err);
}

}  // namespace ddhost
