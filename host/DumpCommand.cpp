#include "host/DumpCommand.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "host/Cp1252.h"
#include "host/ItemJson.h"
#include "host/ReferenceHost.h"
#include "host/Subcommand.h"
#include "host/ValueSyntax.h"

namespace ddhost {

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

Json callsSince(const ReferenceHost& host, std::size_t first) {
  Json calls = Json::array();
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
  Json item;  // as the dump prints it
  enumDDObjectKind kind = DDKind_Variable;
  // The attribute request changed the object the host passed in.
  bool attributesPut = false;
  bool valid = false;
};

DumpedItem dumpItem(ReferenceHost& host, const DumpOptions& options, const std::string& name) {
  std::size_t first = host.calls().size();
  const std::unique_ptr<CDDObject> object = host.calculateAttributes(options.context, name);
  const enumDDObjectKind kind = object->getcDefinition().getKind();
  DumpedItem dumped{itemJson(*object), kind, !(*object == *host.findItem(name))};
  Json& item = dumped.item;
  if (options.trace) item["calls"] = callsSince(host, first);
  if (hasValidity(kind)) {
    first = host.calls().size();
    dumped.valid = host.calculateValidity(options.context, name);
    item["valid"] = dumped.valid;
    if (options.trace) item["valid_calls"] = callsSince(host, first);
  }
  return dumped;
}

Json registrationJson(const ReferenceHost& host) {
  Json list = Json::array();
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

Json errorsJson(const ReferenceHost& host) {
  Json errors = Json::array();
  for (const std::string& message : host.errors()) errors.push_back(cp1252ToUtf8(message));
  return errors;
}

Json itemsDocument(const ReferenceHost& host, const DumpOptions& options,
                   std::vector<DumpedItem>& dumped) {
  Json document = Json::object({{"items", Json::array()}});
  for (DumpedItem& item : dumped) document["items"].push_back(std::move(item.item));
  if (options.registration) {
    document["registration"] = registrationJson(host);
    document["getRepository"] = repositoryRequestsDuringRegistration(host);
  }
  document["errors"] = errorsJson(host);
  return document;
}

// Counts by kind name: the kinds given first, also when none is counted,
// then others as they come.
class KindCounts {
 public:
  explicit KindCounts(std::initializer_list<enumDDObjectKind> kinds) {
    for (const enumDDObjectKind kind : kinds) m_counts.emplace_back(kindName(kind), 0);
  }
  void count(enumDDObjectKind kind) {
    const std::string_view name = kindName(kind);
    const auto found = std::find_if(m_counts.begin(), m_counts.end(),
                                    [&](const auto& counted) { return counted.first == name; });
    if (found != m_counts.end()) {
      ++found->second;
    } else {
      m_counts.emplace_back(name, 1);
    }
  }
  Json json() const {
    Json counts = Json::object();
    for (const auto& [name, count] : m_counts) counts[name] = count;
    return counts;
  }

 private:
  std::vector<std::pair<std::string_view, std::int64_t>> m_counts;
};

Json registeredKindCounts(const ReferenceHost& host) {
  KindCounts counts{DDKind_Variable, DDKind_Command, DDKind_Menu, DDKind_Method,
                    DDKind_Block,    DDKind_Refresh, DDKind_Unit};
  for (const CDDObject* object : host.repository().objectsInIdOrder()) {
    counts.count(object->getcDefinition().getKind());
  }
  return counts.json();
}

std::int64_t setsHandedOver(const ReferenceHost& host, Operation operation) {
  const std::vector<HandedOver>& entries = host.repository().handedOver();
  return std::count_if(entries.begin(), entries.end(),
                       [&](const HandedOver& entry) { return entry.operation == operation; });
}

Json summaryDocument(const ReferenceHost& host, const DumpOptions& options,
                     const std::vector<DumpedItem>& dumped) {
  std::int64_t withAttributes = 0;
  KindCounts valid{DDKind_Variable, DDKind_Method, DDKind_Menu};
  for (const DumpedItem& item : dumped) {
    withAttributes += item.attributesPut;
    if (item.valid) valid.count(item.kind);
  }
  return Json::object({{"module", fileNameToUtf8(host.library().path())},
                       {"context", options.context},
                       {"items", registeredKindCounts(host)},
                       {"request_sets", setsHandedOver(host, Operation::PutRequestSet)},
                       {"reply_sets", setsHandedOver(host, Operation::PutReplySet)},
                       {"dependency_sets", setsHandedOver(host, Operation::PutDependencySet)},
                       {"requested", dumped.size()},
                       {"with_attributes", withAttributes},
                       {"valid", valid.json()},
                       {"errors", host.errors().size()}});
}

void dump(const DumpOptions& options, std::ostream& out) {
  ReferenceHost host;
  host.load(options.module);
  // Every name and value is checked before the first request.
  setValues(host, options);
  const std::vector<std::string> names = chosenItems(host, options);

  std::vector<DumpedItem> dumped;
  for (const std::string& name : names) dumped.push_back(dumpItem(host, options, name));
  const Json document = options.summary ? summaryDocument(host, options, dumped)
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
