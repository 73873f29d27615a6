#pragma once
// A small module for the reference host's own tests: seven items (a block,
// two variables, a command, a menu, a method and a refresh relation) that
// exercise every kind of host call. It owns what it gets through
// unique_ptr, so exceptions from the host pass through and leak nothing.
#include <cstdint>
#include <memory>

#include "core/IAttributeCalculation.h"
#include "platform/HostInterfaces.h"
#include "platform/MethodContext.h"
#include "platform/ObjectModel.h"

namespace testmodule {

enum ItemId : std::int32_t {
  kBlock = 1,      // test_block
  kMode = 2,       // test_mode: enumerated, 0 off / 1 on
  kLevel = 3,      // test_level: float; label, unit and validity follow test_mode
  kReadLevel = 4,  // read_test_level: block-relative read of both variables
  kMenu = 5,       // test_menu
  kMethod = 6,     // test_method
  kRefresh = 7,    // test_refresh
  kLastItem = kRefresh,
};

class TestAttributeCalculation final : public IAttributeCalculation {
 public:
  void Init(IAttributeCalculationHost* host) override { m_pHost = host; }
  bool IsReady() override { return true; }
  void Detach() override { m_pHost = nullptr; }
  void RegisterItems() override;

// The eighteen attribute entry points behave alike.
#define TEST_ATTRIBUTE_ENTRY(N)                                                         \
  CDDObject* CalculateAttributes##N(std::int32_t context, CDDObject* object) override { \
    return calculate(context, object);                                                  \
  }

  TEST_ATTRIBUTE_ENTRY(1)
  TEST_ATTRIBUTE_ENTRY(2)
  TEST_ATTRIBUTE_ENTRY(3)
  TEST_ATTRIBUTE_ENTRY(4)
  TEST_ATTRIBUTE_ENTRY(5)
  TEST_ATTRIBUTE_ENTRY(6)
  TEST_ATTRIBUTE_ENTRY(7)
  TEST_ATTRIBUTE_ENTRY(8)
  TEST_ATTRIBUTE_ENTRY(9)
  bool CalculateMenuValidity(std::int32_t context, CDDObject* object) override;
  TEST_ATTRIBUTE_ENTRY(10)
  bool CalculateMethodValidity(std::int32_t context, CDDObject* object) override;
  int ExecuteMethod(std::int32_t context, CDDObject* method, std::int32_t number,
                    bool flag) override;
  TEST_ATTRIBUTE_ENTRY(11)
  TEST_ATTRIBUTE_ENTRY(12)
  TEST_ATTRIBUTE_ENTRY(13)
  TEST_ATTRIBUTE_ENTRY(14)
  TEST_ATTRIBUTE_ENTRY(15)
  bool CalculateVariableValidity(std::int32_t context, CDDObject* object) override;
  TEST_ATTRIBUTE_ENTRY(16)
  TEST_ATTRIBUTE_ENTRY(17)
  TEST_ATTRIBUTE_ENTRY(18)
#undef TEST_ATTRIBUTE_ENTRY

 private:
  CDDObject* calculate(std::int32_t context, CDDObject* object);
  const CDDDefinition& definition(std::int32_t id) const { return *m_definitions[id]; }
  std::int32_t currentValue(std::int32_t context, std::int32_t id);
  bool reportIllegal(const char* text, const CDDObject& object);

  void registerObject(std::unique_ptr<CDDObject> object);
  void registerTransactionSets();
  void registerDependencySets();

  void fillBlock(CDDBlock& block);
  void fillMode(CDDVariable& variable);
  void fillLevel(std::int32_t context, CDDVariable& variable);
  void fillReadLevel(std::int32_t context, CDDCommand& command);
  void fillMenu(CDDMenu& menu);
  void fillMethod(std::int32_t context, CDDMethod& method);
  void fillRefresh(CDDRefresh& refresh);
  std::unique_ptr<CDDDefinitionList> methodList() const;
  void runMethod(IMethodContext& context, bool flag);

  IAttributeCalculationHost* m_pHost = nullptr;
  std::unique_ptr<CDDDefinition> m_definitions[kLastItem + 1];
};

}  // namespace testmodule
