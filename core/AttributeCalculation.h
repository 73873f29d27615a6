#pragma once
// The attribute-calculation object: the host's way into the device
// description. Between calls it holds the host interface, the item-function
// table and the definitions table; everything else is computed per request.
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "core/Catalogue.h"
#include "core/IAttributeCalculation.h"
#include "core/ItemId.h"
#include "core/ObjectKeeper.h"
#include "core/RequestKey.h"
#include "platform/HostInterfaces.h"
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
  // items not registered, no item or no function for the id, or an
  // object whose class is not that of the item's kind.
  AttributeFunction attributeFunctionFor(const CDDObject& object) const;
  // The three validity operations; `illegalText` names the operation.
  bool calculateValidity(std::int32_t context, CDDObject* object, enumDDObjectKind kind,
                         const char* illegalText);
  // True once a registration has stored every item's definition.
  bool itemsRegistered() const { return m_itemsRegistered; }

  // Lives as long as one request or registration runs, on the stack of the
  // thread that makes it, and is the thread's innermost request while it
  // runs (core/RequestKey.h): the request works with the host it started
  // with, and the requests the host makes from inside its callbacks on that
  // thread work with the same one. Nothing is written that another thread
  // reads, so threads may request at once.
  class RequestScope {
   public:
    // std::bad_alloc when the C library finds no room for the thread's
    // value, which only a thread's first request can meet; nothing changes.
    explicit RequestScope(const CAttributeCalculation& calculation);
    ~RequestScope() { requestKey.restore(m_enclosing); }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;
    IAttributeCalculationHost* host() const { return m_host; }
    // The innermost request of this object that the calling thread is in;
    // null when it is in none.
    static const RequestScope* innermostOf(const CAttributeCalculation& calculation);

   private:
    // The innermost request of any object that the calling thread is in.
    static const RequestScope* innermost() {
      return static_cast<const RequestScope*>(requestKey.value());
    }
    // The first of `scope` and the requests it is inside that is of this object.
    static const RequestScope* innermostFrom(const RequestScope* scope,
                                             const CAttributeCalculation& calculation);

    const CAttributeCalculation& m_calculation;
    const RequestScope* m_enclosing;  // this thread's, of any object
    IAttributeCalculationHost* m_host;
  };
  // The host of the request the calling thread is in, else the one Init gave.
  IAttributeCalculationHost* host() const;
  // The host's repository, asked for anew; null when the host gives none.
  IItemRepository* repository();
  // Hands the message to the host's error reporter, when it gives one.
  void reportError(const CStrPP& message);

  // Shared operations of the item functions. Conditions read through the
  // reader, which alone fetches current values.
  friend class CurrentValueReader;
  CDDCommonVariant* fetchCurrentValue(CObjectKeeper& keeper, std::int32_t context, ItemId item);
  // The same from the request's host, which the caller has found.
  CDDCommonVariant* fetchCurrentValue(IAttributeCalculationHost* requestHost, CObjectKeeper& keeper,
                                      std::int32_t context, ItemId item);
  // The stored definition of an item; registration has run (dispatch checks).
  const CDDDefinition& definitionOf(ItemId item) const { return *m_definitions[idOf(item)]; }
  void clearClassInfo(CDDVariableClass* flags);
  void clearMethodClassInfo(CDDMethodClass* flags);
  void clearHandling(CDDVariable* variable);

  // The item lists expanded, one per role: each calls visit(item, function)
  // for every item of its list, in list order, with the function named after
  // the item (core/DispatchLists.h). Code rather than tables of entries, so
  // no function address is relocated when the module loads. Construction
  // stores the attribute functions into the object's table; the validity and
  // execute operations look theirs up in tables made once from their lists.
  template <typename Visit>
  static void forEachAttributeFunction(Visit visit);
  template <typename Visit>
  static void forEachValidityFunction(Visit visit);
  template <typename Visit>
  static void forEachMethodEntry(Visit visit);
  void storeItemFunctions();

  // The validity function of a variable, method or menu (its own rule, else
  // CalcValidity_always), the execute entry of a method; null for any other id.
  static ValidityFunction validityFunctionFor(std::int32_t id);
  static MethodEntry methodEntryFor(std::int32_t id);

  // Stored by Init and Detach, read when a request starts: a change takes
  // effect for the requests that start after it.
  std::atomic<IAttributeCalculationHost*> m_pHost = nullptr;
  AttributeFunction m_attributeFunctions[kTableSize] = {};
  std::array<std::unique_ptr<CDDDefinition>, kTableSize> m_definitions;
  bool m_itemsRegistered = false;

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

// In every request's path: inline, so that a request pays only the reads
// and writes of its thread's value.
inline CAttributeCalculation::RequestScope::RequestScope(const CAttributeCalculation& calculation)
    : m_calculation(calculation), m_enclosing(innermost()) {
  const RequestScope* enclosing = innermostFrom(m_enclosing, calculation);
  m_host = enclosing != nullptr ? enclosing->m_host : calculation.m_pHost.load();
  requestKey.set(this);
}
