// The validity dispatch table (a function for every variable, method and
// menu, none for any other id), and the answer when the host has no value.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AttributeCalculation.h"

// Reaches the validity dispatch table, which is private to the module.
class ValidityTableAccess {
 public:
  static CAttributeCalculation::ValidityFunction functionFor(std::int32_t id) {
    return CAttributeCalculation::validityFunctionFor(id);
  }
};

namespace validity_table_test {
namespace {

bool hasValidity(enumDDObjectKind kind) {
  return kind == DDKind_Variable || kind == DDKind_Method || kind == DDKind_Menu;
}

TEST(ValidityTable, EveryVariableMethodAndMenuHasAFunctionAndNoOtherItem) {
  std::map<enumDDObjectKind, int> withFunction;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& item = kCatalogue[id];
    const bool hasFunction = ValidityTableAccess::functionFor(id) != nullptr;
    EXPECT_EQ(hasFunction, hasValidity(item.kind))
        << "id " << id << " " << item.name() << " (kind " << item.kind << ")";
    if (hasFunction) ++withFunction[item.kind];
  }
  EXPECT_EQ(withFunction[DDKind_Variable], 207);
  EXPECT_EQ(withFunction[DDKind_Method], 70);
  EXPECT_EQ(withFunction[DDKind_Menu], 116);
}

TEST(ValidityTable, IdsOutsideTheCatalogueHaveNoFunction) {
  for (const std::int32_t id : {INT_MIN, -1, 0, kItemCount + 1, 1000, INT_MAX}) {
    EXPECT_EQ(ValidityTableAccess::functionFor(id), nullptr) << "id " << id;
  }
}

// A host that answers only the values it was given and null for the others.
class SparseValueHost final : public IAttributeCalculationHost, public IItemRepository {
 public:
  explicit SparseValueHost(std::map<std::string, std::int32_t> values)
      : m_values(std::move(values)) {}
  const std::vector<std::string>& reads() const { return m_reads; }

  IMethodContext* createMethodContext(std::int32_t) override { return nullptr; }
  IItemRepository* getRepository() override { return this; }
  IErrorReporter* getErrorReporter() override { return nullptr; }
  void addObject(CDDObject*) override {}
  void putRequestSet(CDDTransactionRef*, CDDDefinitionSet*) override {}
  void putReplySet(CDDTransactionRef*, CDDDefinitionSet*) override {}
  void putDependencySet(const CDDDefinition&, CDDDefinitionSet*) override {}
  CDDObject* getObject(std::int32_t, const CDDDefinition&) override { return nullptr; }
  CDDCommonVariant* getVariableValue(std::int32_t, const CDDDefinition& variable) override {
    const std::string name = variable.getName().str();
    m_reads.push_back(name);
    const auto found = m_values.find(name);
    return found == m_values.end() ? nullptr : new CDDCommonVariant(found->second);
  }

 private:
  std::map<std::string, std::int32_t> m_values;
  std::vector<std::string> m_reads;
};

struct NoValueCase {
  std::string item;
  std::map<std::string, std::int32_t> values;  // the host has no value for the others
  std::vector<std::string> reads;
};

std::int32_t idOf(const std::string& name) {
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (name == kCatalogue[id].name()) return id;
  }
  return 0;
}

// A read that yields no value satisfies no comparison, equal or not, and
// selects no case: the item is invalid and the rule goes on as after a false
// comparison.
TEST(ValidityWithoutValue, AMissingValueMakesTheComparisonFalse) {
  // clang-format off
  const std::vector<NoValueCase> cases = {
      {"manu_unit_display", {}, {"manu_mode"}},
      {"manu_relay_select_relay", {}, {"manu_relay_number"}},
      {"manu_relay_limit_switch_state", {{"manu_relay_number", 4}}, {"manu_relay_function", "manu_relay_function"}},
      {"manu_relay_limit_switch_state", {{"manu_relay_function", 1}}, {"manu_relay_function", "manu_relay_number"}},
      {"manu_alarm_cleaning_trigger", {{"manu_cleaning_function_enabled", 1}}, {"manu_cleaning_function_enabled", "manu_alarm_error_code_select"}},
  };
  // clang-format on
  for (const NoValueCase& c : cases) {
    const std::int32_t id = idOf(c.item);
    ASSERT_NE(id, 0) << c.item;
    SparseValueHost host(c.values);
    CAttributeCalculation module;
    module.Init(&host);
    module.RegisterItems();
    CDDVariable object(CDDDefinition(id, c.item.c_str(), DDKind_Variable));
    EXPECT_FALSE(module.CalculateVariableValidity(1, &object)) << c.item;
    EXPECT_EQ(host.reads(), c.reads) << c.item;
    module.Detach();
  }
}

}  // namespace
}  // namespace validity_table_test
