#pragma once
// The attribute-calculation object as the host sees it. The slot order is
// part of the contract with hosts: never reorder, only append. Every call
// runs on the host's calling thread; the module takes no locks. Objects
// passed in stay the host's: entry points fill and return the same pointer.
// Exceptions raised by the host or the object-model library pass through.
//
// Several threads may request on one object at once: requests only read its
// tables and host pointer. A request or registration works with the host it
// started with until it returns, and so do the requests the host makes from
// inside its callbacks on the same thread: Init or Detach takes effect for
// every request that starts after it, on that thread once the request it is
// called from has ended. RegisterItems replaces the tables that requests
// read, so the host makes it while no other thread requests; from inside a
// callback it is refused (nothing is reported, nothing changes). A host
// whose getRepository answers null is handed nothing and gives no values;
// one whose getErrorReporter answers null is told nothing.
#include <cstdint>

class CDDObject;
class IAttributeCalculationHost;

class IAttributeCalculation {
 public:
  virtual ~IAttributeCalculation() = default;              // slot 0
  virtual void Init(IAttributeCalculationHost* host) = 0;  // 1: host is not owned
  virtual bool IsReady() = 0;                              // 2
  virtual void Detach() = 0;                               // 3
  virtual void RegisterItems() = 0;                        // 4
  virtual CDDObject* CalculateAttributes1(std::int32_t context, CDDObject* object) = 0;  // 5
  virtual CDDObject* CalculateAttributes2(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes3(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes4(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes5(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes6(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes7(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes8(std::int32_t context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes9(std::int32_t context, CDDObject* object) = 0;   // 13
  virtual bool CalculateMenuValidity(std::int32_t context, CDDObject* object) = 0;        // 14
  virtual CDDObject* CalculateAttributes10(std::int32_t context, CDDObject* object) = 0;  // 15
  virtual bool CalculateMethodValidity(std::int32_t context, CDDObject* object) = 0;      // 16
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
extern "C" {
using GetAttributeCalculationFn = IAttributeCalculation* (*)();
using GetAttributeCalcDataCategoryFn = void (*)(const std::int16_t** table, std::int32_t* count);
}
