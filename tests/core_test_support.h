#pragma once
// Shared by the core tests: access to the object's private tables and
// shared operations, a host that records calls without allocating, and the
// host's object of an item.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AttributeCalculation.h"
#include "platform/HostInterfaces.h"
#include "platform/ObjectModel.h"

// Reaches what the module keeps private.
struct AttributeCalculationProbe {
  // Defined with the lists (core/DispatchLists.h), which the caller includes.
  template <typename Visit>
  static void forEachAttributeFunction(Visit visit) {
    CAttributeCalculation::forEachAttributeFunction(visit);
  }
  template <typename Visit>
  static void forEachValidityFunction(Visit visit) {
    CAttributeCalculation::forEachValidityFunction(visit);
  }
  template <typename Visit>
  static void forEachMethodEntry(Visit visit) {
    CAttributeCalculation::forEachMethodEntry(visit);
  }
  static CAttributeCalculation::AttributeFunction attributeFunction(
      const CAttributeCalculation& calculation, std::int32_t id) {
    return calculation.m_attributeFunctions[id];
  }
  static CAttributeCalculation::ValidityFunction validityFunctionFor(std::int32_t id) {
    return CAttributeCalculation::validityFunctionFor(id);
  }
  static CAttributeCalculation::MethodEntry methodEntryFor(std::int32_t id) {
    return CAttributeCalculation::methodEntryFor(id);
  }
  static bool hasAttributeFunction(const CAttributeCalculation& calculation, std::int32_t id) {
    return attributeFunction(calculation, id) != nullptr;
  }
  static const CDDDefinition* definition(const CAttributeCalculation& calculation,
                                         std::int32_t id) {
    return calculation.m_definitions[id].get();
  }
  static bool hasMethodEntry(std::int32_t id) { return methodEntryFor(id) != nullptr; }
  static CDDCommonVariant* fetchCurrentValue(CAttributeCalculation& calculation,
                                             CObjectKeeper& keeper, std::int32_t context,
                                             std::int32_t id) {
    return calculation.fetchCurrentValue(keeper, context, static_cast<ItemId>(id));
  }
  static void clearClassInfo(CAttributeCalculation& calculation, CDDVariableClass* flags) {
    calculation.clearClassInfo(flags);
  }
  static void clearMethodClassInfo(CAttributeCalculation& calculation, CDDMethodClass* flags) {
    calculation.clearMethodClassInfo(flags);
  }
  static void clearHandling(CAttributeCalculation& calculation, CDDVariable* variable) {
    calculation.clearHandling(variable);
  }
  // The steps of RegisterItems, in its order, to run one on its own.
  struct RegistrationStep {
    const char* name;
    void (CAttributeCalculation::*step)();
  };
  static std::vector<RegistrationStep> registrationSteps() {
    using C = CAttributeCalculation;
    return {{"RegisterVariableLists", &C::RegisterVariableLists},
            {"RegisterBlocks", &C::RegisterBlocks},
            {"RegisterConnections", &C::RegisterConnections},
            {"RegisterItemArrays", &C::RegisterItemArrays},
            {"RegisterArrays", &C::RegisterArrays},
            {"RegisterRecords", &C::RegisterRecords},
            {"RegisterVariables", &C::RegisterVariables},
            {"RegisterCommands", &C::RegisterCommands},
            {"RegisterMenus", &C::RegisterMenus},
            {"RegisterMethods", &C::RegisterMethods},
            {"RegisterCollections", &C::RegisterCollections},
            {"RegisterRelations", &C::RegisterRelations},
            {"RegisterResponseCodes", &C::RegisterResponseCodes},
            {"RegisterTransactionSets", &C::RegisterTransactionSets},
            {"RegisterDependencySets", &C::RegisterDependencySets}};
  }
};

namespace core_test {

// A host that counts the calls it receives and keeps nothing, so that the
// module's own allocations can be balanced around a request. Counter is int,
// or std::atomic<int> for a host that several threads call at once.
template <typename Counter>
class CountingHost : public IAttributeCalculationHost,
                     public IItemRepository,
                     public IErrorReporter {
 public:
  Counter calls{0};
  Counter addObjects{0};
  Counter dependencySets{0};
  std::int32_t value = 0;  // every variable's current value

  IMethodContext* createMethodContext(std::int32_t) override {
    ++calls;
    return nullptr;
  }
  IItemRepository* getRepository() override {
    ++calls;
    return this;
  }
  IErrorReporter* getErrorReporter() override {
    ++calls;
    return this;
  }
  void addObject(CDDObject*) override {
    ++calls;
    ++addObjects;
  }
  void putRequestSet(CDDTransactionRef*, CDDDefinitionSet*) override { ++calls; }
  void putReplySet(CDDTransactionRef*, CDDDefinitionSet*) override { ++calls; }
  void putDependencySet(const CDDDefinition&, CDDDefinitionSet*) override {
    ++calls;
    ++dependencySets;
  }
  CDDObject* getObject(std::int32_t, const CDDDefinition& item) override {
    ++calls;
    return new CDDBlock(item);
  }
  CDDCommonVariant* getVariableValue(std::int32_t, const CDDDefinition&) override {
    ++calls;
    return new CDDCommonVariant(value);
  }
  void reportError(const CStrPP&) override { ++calls; }
};
using QuietHost = CountingHost<int>;

// The object a host passes for item id: the class of the item's kind, made
// from a definition with that id and name. Ids outside the catalogue get a
// variable named "no_such_item".
inline std::unique_ptr<CDDObject> hostObject(std::int32_t id) {
  const CatalogueItem* item = catalogueItem(id);
  if (item == nullptr) {
    return std::make_unique<CDDVariable>(CDDDefinition(id, "no_such_item", DDKind_Variable));
  }
  const CDDDefinition definition(id, item->name(), item->kind);
  switch (item->kind) {
    case DDKind_Command:
      return std::make_unique<CDDCommand>(definition);
    case DDKind_Menu:
      return std::make_unique<CDDMenu>(definition);
    case DDKind_Method:
      return std::make_unique<CDDMethod>(definition);
    case DDKind_Refresh:
      return std::make_unique<CDDRefresh>(definition);
    case DDKind_Unit:
      return std::make_unique<CDDUnit>(definition);
    case DDKind_Block:
      return std::make_unique<CDDBlock>(definition);
    default:
      return std::make_unique<CDDVariable>(definition);
  }
}

// Ids of every catalogue item of one kind, ascending.
inline std::vector<std::int32_t> idsOfKind(enumDDObjectKind kind) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (kCatalogue[id].kind == kind) ids.push_back(id);
  }
  return ids;
}

// A host that has no value for any variable: what it means is up to each
// function, but none may crash on it.
class NoValueHost : public QuietHost {
 public:
  CDDCommonVariant* getVariableValue(std::int32_t, const CDDDefinition&) override {
    ++calls;
    return nullptr;
  }
};

}  // namespace core_test
