#pragma once
// The attribute-calculation object as the host sees it; with
// frame/IModuleInformation.h, platform/HostInterfaces.h and
// platform/MethodContext.h it is the interface between module and host.
// Objects cross it as C++ classes: the host links the same object-model
// library and C++ runtime as the module.
//
// The slot order is part of the contract with hosts: never reorder, only
// append. Objects passed in stay the host's: entry points fill and return
// the same pointer. Exceptions raised by the host or the object-model
// library pass through, and so does std::bad_alloc when memory runs out
// (also where a thread's first request records itself: the C library may
// need room for the thread's values); the module keeps nothing of the
// request.
//
// States. Before Init and after Detach the object has no host: requests
// answer as for an item they do not know (the object back unchanged, false,
// -1), ask nothing and report nothing; RegisterItems does nothing. Between
// Init and a completed RegisterItems (also after one that a host exception
// ended) requests ask nothing and answer the same, except that a validity or
// execute request for an id that is no item of its kind is reported. Init
// with a new host keeps the registered items.
//
// Threads. Separate objects may be used on any threads at once. One
// object's requests (attributes, validity, ExecuteMethod) may come from
// several threads at the same time: they only read its tables and host
// pointer. Init and Detach may come from any thread, also at once with
// requests and with each other (the first Init of a new object included):
// they only store the host pointer. RegisterItems replaces the tables that
// requests read, so the host makes it while no other thread calls the
// object. The module takes no locks and starts no threads; host
// callbacks come on the requesting thread. Each request records itself on
// the requesting thread's stack, found through one thread-specific key made
// at load and deleted at unload: the module keeps nothing per thread and
// runs none of its code when a thread ends. It has no thread-local storage
// and hands the C library no exit handler: loading and unloading it any
// number of times, beside any other libraries, uses nothing up.
//
// Callbacks. A request or registration works with the host it started with
// until it returns, and so do the requests the host makes from inside its
// callbacks on the same thread. Init or Detach takes effect for every
// request that starts after it: on the thread that is inside a request, once
// that request has ended. RegisterItems from inside a callback is refused
// silently (nothing changes). The refusal sees only the thread that is
// inside the request: a host that hands a callback's work to another thread
// must not call RegisterItems from there while the request runs. A host
// whose getRepository answers null is handed nothing and gives no values;
// one whose getErrorReporter answers null is told nothing.
#include <cstdint>

class CDDObject;
class IAttributeCalculationHost;

class IAttributeCalculation {
 public:
  virtual ~IAttributeCalculation() = default;  // slot 0
  // 1: the host to ask from now on (not owned; it must outlive its use).
  // A null host acts as Detach.
  virtual void Init(IAttributeCalculationHost* host) = 0;
  // 2: always true; the object needs nothing before Init.
  virtual bool IsReady() = 0;
  // 3: forgets the host; the registered items stay for a later Init. It does
  // not wait for requests running on other threads: they go on with the
  // host they started with, so the host keeps itself (and what its getters
  // return) alive until they have returned.
  virtual void Detach() = 0;
  // 4: hands every item to the host's repository (getRepository, addObject,
  // the command and dependency sets). Again: replaces the earlier items.
  virtual void RegisterItems() = 0;
  // 5-13, 15, 18-22, 24-26: the 18 attribute entry points are one and the
  // same request. Fills the host's object, which must be of the class
  // registration made for its id, with the item's attributes in `context`
  // (the host's values are read through getRepository), and returns it.
  // Null for null; an unknown id or an object of another class comes back
  // unchanged.
  virtual CDDObject* CalculateAttributes1(std::int32_t context, CDDObject* object) = 0;  // 5
  virtual CDDObject* CalculateAttributes2(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes3(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes4(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes5(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes6(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes7(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes8(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes9(std::int32_t context, CDDObject* object) = 0;  // 13
  // 14, 16, 23: whether the menu, method or variable is valid in
  // `context`. False for null, without a host, and for an id that is no
  // item of that kind (reported to the error reporter when not negative).
  virtual bool CalculateMenuValidity(std::int32_t context, CDDObject* object) = 0;        // 14
  virtual CDDObject* CalculateAttributes10(std::int32_t context, CDDObject* object) = 0;  // 15
  virtual bool CalculateMethodValidity(std::int32_t context, CDDObject* object) = 0;      // 16
  // 17: runs the method through a method context the host makes
  // (createMethodContext), deleted before the return. `number` is handed to
  // the context's begin unchanged; with `flag` true the method runs on when
  // the context has an abort pending, else it ends aborted there. The result
  // is the context's getResult at the end: a context answers 0 for a run to
  // its end, and after an abort the code of setAborted, which the module
  // gives as -2. -1 when nothing ran: null, no host, an id that is no method
  // (reported when not negative), items not registered, or no method
  // context. Any other value is the context's own.
  virtual int ExecuteMethod(std::int32_t context, CDDObject* method, std::int32_t number,
                            bool flag) = 0;                                               // 17
  virtual CDDObject* CalculateAttributes11(std::int32_t context, CDDObject* object) = 0;  // 18
  virtual CDDObject* CalculateAttributes12(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes13(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes14(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes15(std::int32_t context, CDDObject* object) = 0;  // 22
  virtual bool CalculateVariableValidity(std::int32_t context, CDDObject* object) = 0;    // 23
  virtual CDDObject* CalculateAttributes16(std::int32_t context, CDDObject* object) = 0;  // 24
  virtual CDDObject* CalculateAttributes17(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes18(std::int32_t context, CDDObject* object) = 0;  // 26
};

// Signatures of the exports, looked up by name with dlsym.
//
// GetAttributeCalculation: a new, independent object at each call. The
// caller owns it and deletes it through this interface (`delete object`)
// once no call on it runs, and before the module is unloaded; an object
// never deleted leaks, with the items it registered. Only an allocation
// failure (std::bad_alloc) can pass out, also at every call when memory ran
// out while the module was being loaded, or the process had no thread key
// left for it.
//
// GetAttributeCalcDataCategory: stores through `table` the address of the
// module's table of data categories and through `count` its number of
// entries, 585; a null pointer is skipped, nothing is thrown. The table is
// indexed by item id (entry 0 belongs to no item): 3 marks the 17 GSD
// parameter variables (`_KSBGSD_SIFlag` to `_KSBGSD_ChannelProtectionSlot02`),
// 0 every other item. It is constant data of the module, valid until the
// module is unloaded; the host neither writes nor frees it.
extern "C" {
using GetAttributeCalculationFn = IAttributeCalculation* (*)();
using GetAttributeCalcDataCategoryFn = void (*)(const std::int16_t** table, std::int32_t* count);
}
