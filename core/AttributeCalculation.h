#pragma once
// The attribute-calculation object: the host's way into the device
// description. Between calls it holds the host interface, the item-function
// table and the definitions table; everything else is computed per request.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "core/Catalogue.h"
#include "core/IAttributeCalculation.h"
#include "core/ItemId.h"
#include "core/ObjectKeeper.h"
#include "core/TransactionSets.h"
#include "methods/MethodFrame.h"
#include "platform/HostInterfaces.h"
#include "platform/MethodContext.h"
#include "platform/ObjectModel.h"

class CurrentValueReader;

class CAttributeCalculation final : public IAttributeCalculation {
 public:
  using AttributeFunction = CDDObject* (CAttributeCalculation::*)(std::int32_t context,
                                                                  CDDObject* object);
  using ValidityFunction = bool (CAttributeCalculation::*)(std::int32_t context, CDDObject* object);
  using MethodEntry = int (CAttributeCalculation::*)(std::int32_t context, CDDObject* method,
                                                     std::int32_t number, bool flag);

  CAttributeCalculation();
  ~CAttributeCalculation() override;
  CAttributeCalculation(const CAttributeCalculation&) = delete;
  CAttributeCalculation& operator=(const CAttributeCalculation&) = delete;

  void Init(IAttributeCalculationHost* host) override;
  bool IsReady() override;
  void Detach() override;
  void RegisterItems() override;
  CDDObject* CalculateAttributes1(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes2(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes3(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes4(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes5(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes6(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes7(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes8(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes9(std::int32_t context, CDDObject* object) override;
  bool CalculateMenuValidity(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes10(std::int32_t context, CDDObject* object) override;
  bool CalculateMethodValidity(std::int32_t context, CDDObject* object) override;
  int ExecuteMethod(std::int32_t context, CDDObject* method, std::int32_t number,
                    bool flag) override;
  CDDObject* CalculateAttributes11(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes12(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes13(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes14(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes15(std::int32_t context, CDDObject* object) override;
  bool CalculateVariableValidity(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes16(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes17(std::int32_t context, CDDObject* object) override;
  CDDObject* CalculateAttributes18(std::int32_t context, CDDObject* object) override;

 private:
  // Tests reach the shared operations through this.
  friend struct AttributeCalculationProbe;

  // The one behaviour behind the eighteen attribute entry points.
  CDDObject* calculateAttributes(std::int32_t context, CDDObject* object);
  // The item's attribute function, or null when the request cannot be served:
  // no host, items not registered, no item or no function for the id, or an
  // object whose class is not that of the item's kind.
  AttributeFunction attributeFunctionFor(const CDDObject& object) const;
  // The three validity operations; `illegalText` names the operation.
  bool calculateValidity(std::int32_t context, CDDObject* object, enumDDObjectKind kind,
                         const char* illegalText);
  // True once a registration has stored every item's definition.
  bool itemsRegistered() const { return m_itemsRegistered; }
  void deleteDefinitions();

  // Lives as long as one request or registration runs. The host it started
  // with stays in m_pHost until the outermost one ends: a Detach or Init that
  // the host makes from inside one of its callbacks takes effect then.
  class RequestScope {
   public:
    explicit RequestScope(CAttributeCalculation& calculation);
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

   private:
    CAttributeCalculation& m_calculation;
  };
  void setHost(IAttributeCalculationHost* host);
  // The host's repository, asked for anew; null when the host gives none.
  IItemRepository* repository();
  // Hands the message to the host's error reporter, when it gives one.
  void reportError(const CStrPP& message);

  // Shared operations of the item functions. Conditions read through the
  // reader, which alone fetches current values.
  friend class CurrentValueReader;
  CDDCommonVariant* fetchCurrentValue(CObjectKeeper& keeper, std::int32_t context, ItemId item);
  // The stored definition of an item; registration has run (dispatch checks).
  const CDDDefinition& definitionOf(ItemId item) const { return *m_definitions[idOf(item)]; }
  void clearClassInfo(CDDVariableClass* flags);
  void clearMethodClassInfo(CDDMethodClass* flags);
  void clearHandling(CDDVariable* variable);

  // One entry of the item-function table as the item lists give it.
  struct AttributeFunctionEntry {
    ItemId item;
    AttributeFunction function;
    const char* functionName;
  };
  struct MethodEntryRow {
    ItemId item;
    MethodEntry entry;
    const char* entryName;
  };
  // Every item function the item lists name, in list order; Init stores
  // these into the table.
  static std::span<const AttributeFunctionEntry> attributeFunctionList();
  static std::span<const MethodEntryRow> methodEntryList();
  void storeItemFunctions();

  // Dispatch of the validity and execute operations: the item's function,
  // or null when the id is not an item of that kind (or has no entry yet).
  static ValidityFunction validityFunctionFor(std::int32_t id);
  static MethodEntry methodEntryFor(std::int32_t id);

  IAttributeCalculationHost* m_pHost = nullptr;
  AttributeFunction m_attributeFunctions[kTableSize] = {};
  CDDDefinition* m_definitions[kTableSize] = {};
  bool m_itemsRegistered = false;
  // Requests and registrations running (nested when the host calls back in),
  // and the host that Init or Detach gave meanwhile.
  int m_runningRequests = 0;
  bool m_hostChangePending = false;
  IAttributeCalculationHost* m_pendingHost = nullptr;

  // Shared declarations of the subsystems, in this order: later files may
  // use what earlier ones declare.
  // clang-format off
#include "core/Registration.inc"
#include "relations/RelationFunctions.inc"
#include "validity/ValidityFunctions.inc"
#include "variables/VariableTemplate.inc"
#include "commands/CommandFunctions.inc"
#include "methods/MethodFunctions.inc"
#include "menus/MenuFunctions.inc"

  // The item functions, one line per item in its folder's list.
#define ITEM_ATTRIBUTES(item) CDDObject* CalcAttributes_##item(std::int32_t context, CDDObject* object);
#define ITEM_METHOD(item) \
  CDDObject* CalcAttributes_##item(std::int32_t context, CDDObject* object); \
  int ExecuteMethod_##item(std::int32_t context, CDDObject* method, std::int32_t number, bool flag); \
  int MethodBody_##item(std::int32_t context, CDDObject* method, std::int32_t number, bool flag, \
                        IAttributeCalculationHost* host);
#define ITEM_VALIDITY(item) bool CalcValidity_##item(std::int32_t context, CDDObject* object);
#include "core/ItemLists.def"
#undef ITEM_VALIDITY
#undef ITEM_METHOD
#undef ITEM_ATTRIBUTES
  // clang-format on
};
