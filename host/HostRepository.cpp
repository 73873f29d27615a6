#include "host/HostRepository.h"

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

void refuseNull(const void* pointer, const char* what) {
  if (!pointer) throw std::invalid_argument(std::string(what) + ": null argument");
}

}  // namespace

HostRepository::HostRepository(CallRecorder& recorder) : m_recorder(recorder) {
  m_handedOver.reserve(kHandedOverReserved);
}

void HostRepository::addObject(CDDObject* object) {
  refuseNull(object, "addObject");
  m_recorder.record(callNaming(Operation::AddObject, object->getcDefinition()));
  HandedOver entry;
  entry.operation = Operation::AddObject;
  entry.object = copyObject(*object);
  const CDDObject* kept = entry.object.get();
  m_handedOver.push_back(std::move(entry));
  m_byId[kept->getcDefinition().getID()] = kept;
  m_byName[kept->getcDefinition().getName().str()] = kept;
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

void HostRepository::keep(HandedOver&& entry) {
  m_handedOver.push_back(std::move(entry));
  m_setIndex.reset();
}

CDDObject* HostRepository::getObject(std::int32_t context, const CDDDefinition& item) {
  HostCall call = callNaming(Operation::GetObject, item);
  call.context = context;
  const std::size_t position = m_recorder.record(std::move(call));
  const CDDObject* registered = object(item.getID());
  if (!registered) registered = object(m_recorder.calls()[position].item);
  if (!registered) {
    throw std::runtime_error("getObject: no item " + item.getName().str() + " (id " +
                             std::to_string(item.getID()) + ") was registered");
  }
  return copyObject(*registered).release();
}

CDDCommonVariant* HostRepository::getVariableValue(std::int32_t context,
                                                   const CDDDefinition& variable) {
  HostCall call = callNaming(Operation::GetVariableValue, variable);
  call.context = context;
  const std::size_t position = m_recorder.record(std::move(call));
  return new CDDCommonVariant(value(context, m_recorder.calls()[position].item));
}

void HostRepository::setValue(std::int32_t context, const std::string& variable,
                              const CDDCommonVariant& value) {
  m_values[context].insert_or_assign(variable, value);
}

const HostRepository::Values& HostRepository::valuesIn(std::int32_t context) const {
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

const CDDObject* HostRepository::object(std::int32_t id) const {
  const auto found = m_byId.find(id);
  return found == m_byId.end() ? nullptr : found->second;
}

const CDDObject* HostRepository::object(std::string_view name) const {
  const auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second;
}

std::vector<const CDDObject*> HostRepository::objectsInIdOrder() const {
  std::vector<const CDDObject*> objects;
  objects.reserve(m_byId.size());
  for (const auto& [id, object] : m_byId) objects.push_back(object);
  return objects;
}

const HostRepository::SetIndex& HostRepository::setIndex() const {
  if (m_setIndex) return *m_setIndex;
  SetIndex index;
  for (std::size_t position = 0; position < m_handedOver.size(); ++position) {
    const HandedOver& entry = m_handedOver[position];
    if (entry.operation == Operation::PutRequestSet) {
      index.requests[entry.reference->getCommand().getName().str()] = position;
    } else if (entry.operation == Operation::PutReplySet) {
      index.replies[entry.reference->getCommand().getName().str()] = position;
    } else if (entry.operation == Operation::PutDependencySet) {
      index.dependencies[entry.variable->getName().str()] = position;
    }
  }
  return m_setIndex.emplace(std::move(index));
}

const CDDDefinitionSet* HostRepository::findSet(const SetsByName& sets,
                                                std::string_view name) const {
  const auto found = sets.find(name);
  return found == sets.end() ? nullptr : &m_handedOver[found->second].set;
}

const CDDDefinitionSet* HostRepository::requestSet(std::string_view command) const {
  return findSet(setIndex().requests, command);
}

const CDDDefinitionSet* HostRepository::replySet(std::string_view command) const {
  return findSet(setIndex().replies, command);
}

const CDDDefinitionSet* HostRepository::dependencySet(std::string_view variable) const {
  return findSet(setIndex().dependencies, variable);
}

void HostRepository::clearRegistration() {
  m_byId.clear();
  m_byName.clear();
  m_handedOver.clear();
  m_setIndex.reset();
}

}  // namespace ddhost
