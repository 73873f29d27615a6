/*
 * Keeps deep copies of everything registration hands to the repository and serves them back by id
 * or by name. Each interface call is recorded before anything is stored, so a call that fails
 * while being recorded adds nothing. Lookup by id uses m_byId, a vector kept sorted by id. Lookup
 * by name uses an index of positions in m_handedOver; it is built on demand and dropped by keep.
 * Variable values are held per context and handed out as copies.
 */
#include "host/HostRepository.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "host/ObjectCopy.h"

namespace ddhost {

namespace {

HostCall callNaming(Operation operation, const CDDDefinition& item) {
  HostCall call(operation);
  call.item = item.getName().str();
  call.itemId = item.getID();
  return call;
}

// Checked before recording, so a refused call leaves no entry in the recorder.
void refuseNull(const void* pointer, const char* what) {
  if (!pointer) throw std::invalid_argument(std::string(what) + ": null argument");
}

}  // namespace

HostRepository::HostRepository(CallRecorder& recorder) : m_recorder(recorder) {
  m_handedOver.reserve(kHandedOverReserved);
  m_byId.reserve(kObjectsReserved);
}

void HostRepository::addObject(CDDObject* object) {
  refuseNull(object, "addObject");
  m_recorder.record(callNaming(Operation::AddObject, object->getcDefinition()));
  HandedOver entry;
  entry.operation = Operation::AddObject;
  entry.object = copyObject(*object);
  // Taken before the move. The copy lives behind the unique_ptr, so this pointer stays valid when
  // m_handedOver reallocates.
  const CDDObject* kept = entry.object.get();
  keep(std::move(entry));
  const std::int32_t id = kept->getcDefinition().getID();
  // Registration in rising id order only appends. Out of order, ids 5, 7 and then 6 put 6 between
  // them. A second 7 replaces the pointer, so the latest object wins while the older copy stays in
  // m_handedOver.
  if (m_byId.empty() || m_byId.back().first < id) {
    m_byId.emplace_back(id, kept);
    return;
  }
  const auto at = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                                   [](const auto& entry, std::int32_t key) { return entry.first < key; });
  if (at != m_byId.end() && at->first == id) {
    at->second = kept;
  } else {
    m_byId.emplace(at, id, kept);
  }
}

void HostRepository::putRequestSet(CDDTransactionRef* reference, CDDDefinitionSet* set) {
  putTransactionSet(Operation::PutRequestSet, reference, set);
}

void HostRepository::putReplySet(CDDTransactionRef* reference, CDDDefinitionSet* set) {
  putTransactionSet(Operation::PutReplySet, reference, set);
}

void HostRepository::putTransactionSet(Operation operation, CDDTransactionRef* reference,
                                       CDDDefinitionSet* set) {
  refuseNull(reference, operationName(operation));
  refuseNull(set, operationName(operation));
  m_recorder.record(callNaming(operation, reference->getCommand()));
  HandedOver entry;
  entry.operation = operation;
  // The reference and the set are copied, so nothing kept depends on the module's arguments after
  // the call.
  entry.reference = std::make_unique<CDDTransactionRef>(*reference);
  entry.set = *set;
  keep(std::move(entry));
}

void HostRepository::putDependencySet(const CDDDefinition& variable, CDDDefinitionSet* set) {
  refuseNull(set, "putDependencySet");
  m_recorder.record(callNaming(Operation::PutDependencySet, variable));
  HandedOver entry;
  entry.operation = Operation::PutDependencySet;
  entry.variable = std::make_unique<CDDDefinition>(variable);
  entry.set = *set;
  keep(std::move(entry));
}

// The index may lack the new entry, so it is dropped rather than patched.
void HostRepository::keep(HandedOver&& entry) {
  m_handedOver.push_back(std::move(entry));
  m_nameIndex.reset();
}

CDDObject* HostRepository::getObject(std::int32_t context, const CDDDefinition& item) {
  HostCall call = callNaming(Operation::GetObject, item);
  call.context = context;
  const std::size_t position = m_recorder.record(std::move(call));
  const CDDObject* registered = object(item.getID());
  // Used only when no object has the id. The name is read back from the recorded call and looked
  // up in the name index.
  if (!registered) registered = object(m_recorder.calls()[position].item);
  if (!registered) {
    throw std::runtime_error("getObject: no item " + item.getName().str() + " (id " +
                             std::to_string(item.getID()) + ") was registered");
  }
  // Each call hands out a fresh copy, released to the caller.
  return copyObject(*registered).release();
}

CDDCommonVariant* HostRepository::getVariableValue(std::int32_t context,
                                                   const CDDDefinition& variable) {
  HostCall call = callNaming(Operation::GetVariableValue, variable);
  call.context = context;
  const std::size_t position = m_recorder.record(std::move(call));
  // A variable never set in this context yields a new integer 0, through value().
  return new CDDCommonVariant(value(context, m_recorder.calls()[position].item));
}

void HostRepository::setValue(std::int32_t context, const std::string& variable,
                              const CDDCommonVariant& value) {
  // The context's map is created on first use, and an earlier value of the same name is replaced.
  m_values[context].insert_or_assign(variable, value);
}

const HostRepository::Values& HostRepository::valuesIn(std::int32_t context) const {
  // A static empty map, so that a reference can be returned for a context with no values.
  static const Values kNone;
  const auto inContext = m_values.find(context);
  return inContext == m_values.end() ? kNone : inContext->second;
}

CDDCommonVariant HostRepository::value(std::int32_t context, std::string_view variable) const {
  const auto inContext = m_values.find(context);
  if (inContext == m_values.end()) return CDDCommonVariant(std::int32_t{0});
  const auto found = inContext->second.find(variable);
  if (found == inContext->second.end()) return CDDCommonVariant(std::int32_t{0});
  return found->second;
}

// Binary search; it relies on addObject keeping m_byId sorted with one entry per id.
const CDDObject* HostRepository::object(std::int32_t id) const {
  const auto found = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                                      [](const auto& entry, std::int32_t key) { return entry.first < key; });
  return found == m_byId.end() || found->first != id ? nullptr : found->second;
}

const CDDObject* HostRepository::object(std::string_view name) const {
  const HandedOver* entry = findByName(nameIndex().objects, name);
  return entry == nullptr ? nullptr : entry->object.get();
}

std::vector<const CDDObject*> HostRepository::objectsInIdOrder() const {
  std::vector<const CDDObject*> objects;
  objects.reserve(m_byId.size());
  for (const auto& [id, object] : m_byId) objects.push_back(object);
  return objects;
}

// Entries are walked in arrival order, and a later entry overwrites an earlier one of the same
// name. A command whose request set came twice therefore maps to the second.
const HostRepository::NameIndex& HostRepository::nameIndex() const {
  if (m_nameIndex) return *m_nameIndex;
  NameIndex index;
  for (std::size_t position = 0; position < m_handedOver.size(); ++position) {
    const HandedOver& entry = m_handedOver[position];
    switch (entry.operation) {
      case Operation::AddObject:
        index.objects[entry.object->getcDefinition().getName().str()] = position;
        break;
      case Operation::PutRequestSet:
        index.requests[entry.reference->getCommand().getName().str()] = position;
        break;
      case Operation::PutReplySet:
        index.replies[entry.reference->getCommand().getName().str()] = position;
        break;
      case Operation::PutDependencySet:
        index.dependencies[entry.variable->getName().str()] = position;
        break;
      default:
        break;
    }
  }
  // emplace returns the cached index, which is reused until the next keep or clearRegistration.
  return m_nameIndex.emplace(std::move(index));
}

const HandedOver* HostRepository::findByName(const PositionsByName& entries,
                                             std::string_view name) const {
  const auto found = entries.find(name);
  // The returned pointer points into m_handedOver and stays valid only until the next keep or
  // clearRegistration.
  return found == entries.end() ? nullptr : &m_handedOver[found->second];
}

const CDDDefinitionSet* HostRepository::requestSet(std::string_view command) const {
  const HandedOver* entry = findByName(nameIndex().requests, command);
  return entry == nullptr ? nullptr : &entry->set;
}

const CDDDefinitionSet* HostRepository::replySet(std::string_view command) const {
  const HandedOver* entry = findByName(nameIndex().replies, command);
  return entry == nullptr ? nullptr : &entry->set;
}

const CDDDefinitionSet* HostRepository::dependencySet(std::string_view variable) const {
  const HandedOver* entry = findByName(nameIndex().dependencies, variable);
  return entry == nullptr ? nullptr : &entry->set;
}

void HostRepository::clearRegistration() {
  // m_byId is cleared together with m_handedOver because its pointers point into the objects held
  // there.
  m_byId.clear();
  m_handedOver.clear();
  m_nameIndex.reset();
}

}  // namespace ddhost
