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

void refuseNull(const void* pointer, const char* what) {
  if (!pointer) throw std::invalid_argument(std::string(what) + ": null argument");
}

}  // namespace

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
  entry.reference = *reference;
  entry.set = *set;
  m_handedOver.push_back(std::move(entry));
}

void HostRepository::putDependencySet(const CDDDefinition& variable, CDDDefinitionSet* set) {
  refuseNull(set, "putDependencySet");
  m_recorder.record(callNaming(Operation::PutDependencySet, variable));
  HandedOver entry;
  entry.operation = Operation::PutDependencySet;
  entry.variable = variable;
  entry.set = *set;
  m_handedOver.push_back(std::move(entry));
}

CDDObject* HostRepository::getObject(std::int32_t context, const CDDDefinition& item) {
  HostCall call = callNaming(Operation::GetObject, item);
  call.context = context;
  m_recorder.record(std::move(call));
  const CDDObject* registered = object(item.getID());
  if (!registered) registered = object(item.getName().str());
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
  m_recorder.record(std::move(call));
  return new CDDCommonVariant(value(context, variable.getName().str()));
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

const CDDDefinitionSet* HostRepository::findSet(Operation operation, std::string_view name) const {
  const auto found =
      std::find_if(m_handedOver.rbegin(), m_handedOver.rend(), [&](const HandedOver& entry) {
        if (entry.operation != operation) return false;
        if (entry.reference) return entry.reference->getCommand().getName().str() == name;
        return entry.variable && entry.variable->getName().str() == name;
      });
  return found == m_handedOver.rend() ? nullptr : &found->set;
}

const CDDDefinitionSet* HostRepository::requestSet(std::string_view command) const {
  return findSet(Operation::PutRequestSet, command);
}

const CDDDefinitionSet* HostRepository::replySet(std::string_view command) const {
  return findSet(Operation::PutReplySet, command);
}

const CDDDefinitionSet* HostRepository::dependencySet(std::string_view variable) const {
  return findSet(Operation::PutDependencySet, variable);
}

void HostRepository::clearRegistration() {
  m_byId.clear();
  m_byName.clear();
  m_handedOver.clear();
}

}  // namespace ddhost
