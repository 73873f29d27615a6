/*
 * Runs the dump subcommand. It loads a module into a ReferenceHost and applies the --set values.
 * It then asks the host for the attributes of each chosen item and, for variables, methods and
 * menus, for its validity, and prints the result as JSON indented by two. The host's call log is
 * the shared state: each request notes the log's size before it runs, so that with tracing only
 * the calls that request made are listed. Registration is read from the range of the log the host
 * records for it. The output is either the items document or a summary of counts, and both include
 * the host's errors.
 */
#include "host/DumpCommand.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "host/Assignment.h"
#include "host/Cp1252.h"
#include "host/ItemJson.h"
#include "host/ReferenceHost.h"
#include "host/Subcommand.h"

namespace ddhost {

namespace {

constexpr const char* kSetOption = "dump --set";

// Duplicates collapse by id, so an item named twice, or by both name and id, is dumped once. The
// result follows the repository's id order, not the command line, and holds every item when none
// is chosen.
std::vector<std::string> chosenItems(const ReferenceHost& host, const DumpOptions& options) {
  std::set<std::int32_t> ids;
  for (const std::string& nameOrId : options.items) {
    ids.insert(namedItem(host, nameOrId, std::nullopt, "dump --item").getcDefinition().getID());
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

// Turns the host's log from index first to its current end into UTF-8 descriptions.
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
  // attributesPut is true when the object the request returned differs from the repository's own
  // item of that name.
  DumpedItem dumped{itemJson(*object), kind, !(*object == *host.findItem(name))};
  Json& item = dumped.item;
  if (options.trace) item["calls"] = callsSince(host, first);
  if (hasValidity(kind)) {
    // Restarted so that valid_calls holds only the validity request's calls, not the attribute
    // request's ones already listed under calls.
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
    // A true comparison adds one, so this counts the GetRepository calls inside the registration's
    // range of the log.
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
  // Moves each item's JSON out, so dumped no longer holds it afterwards.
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
  // The given kinds are entered with zero first, so they show even when nothing of theirs is
  // counted; e.g. a module with no menus still reports zero menus.
  explicit KindCounts(std::initializer_list<enumDDObjectKind> kinds) {
    for (const enumDDObjectKind kind : kinds) m_counts.emplace_back(kindName(kind), 0);
  }
  void count(enumDDObjectKind kind) {
    const std::string_view name = kindName(kind);
    // A linear search keeps the entries in the order first seen; a kind not yet listed is appended
    // with a count of one.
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
    // Only items whose validity came out true are counted; kinds without a validity request keep
    // valid false and so never count.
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

void dump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
  ReferenceHost host;
  host.load(options.module);
  // Every name and value is checked before the first request.
  const std::vector<Assignment> assignments = parseAssignments(host, options.values, kSetOption);
  const std::vector<std::string> names = chosenItems(host, options);
  // Values are applied only after all assignments and item names have been resolved, so a bad item
  // name stops the run before the host's state is changed.
  for (const Assignment& assignment : assignments) {
    host.setValue(options.context, assignment.variable, assignment.value);
  }
  // Runs after the values are set and writes its notes to err, while the document still goes to
  // out.
  noteTypeMismatches(host, options.context, assignments, kSetOption, err);

  std::vector<DumpedItem> dumped;
  // Each item's requests run in the order of names, and its calls are sliced from the shared log
  // before the next item starts.
  for (const std::string& name : names) dumped.push_back(dumpItem(host, options, name));
  const Json document = options.summary ? summaryDocument(host, options, dumped)
                                        : itemsDocument(host, options, dumped);
  out << document.dump(2) << '\n';
}

}  // namespace

int runDump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
  // dump runs inside runReportingFailures, which reports failures on err and whose answer runDump
  // returns as the exit status.
  return runReportingFailures([&] { dump(options, out, err); }, err);
}

}  // namespace ddhost
