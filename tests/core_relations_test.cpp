// The block and the relation items as the host receives them: constants,
// variable sets in order, and the unit that follows the measuring mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ReferenceHost.h"
#include "tests/core_test_support.h"

namespace core_relations_test {
namespace {

using Names = std::vector<std::string>;

// A null set gives the single entry "<no set>", so a missing set fails with a readable message
// instead of matching an empty list.
Names namesOf(const CDDVariableDefinitionSet* set) {
  Names names;
  if (set == nullptr) return {"<no set>"};
  for (const CDDDefinition& definition : set->items()) names.push_back(definition.getName().str());
  return names;
}

// Describes each logged call so a mismatch prints as readable text.
Names callsOf(const ddhost::ReferenceHost& host) {
  Names calls;
  for (const ddhost::HostCall& call : host.calls()) calls.push_back(call.describe());
  return calls;
}

// The reread set that pv_unit_relation_0 reports whatever the mode, in this order.
const Names kProcessValueVariables = {
    "manu_meas_value_main",          "manu_relay_pv_switch_on",      "manu_relay_pv_switch_off",
    "manu_relay_pv_alarm_threshold", "manu_relay_PID_nominal_value", "manu_check_threshold_low",
    "manu_check_threshold_high",     "manu_check_limit_value",
};

class Relations : public ::testing::Test {
 protected:
  void SetUp() override {
    host.load(DD_MODULE_PATH);
    // The calls from load are cleared, so the log holds only what each test's requests cause.
    host.clearCalls();
  }
  ddhost::ReferenceHost host;
};

// The physical block, both refresh relations and delay_unit_relation have fixed results. The check
// at the end requires that none of them calls the host.
TEST_F(Relations, TheBlockAndTheFixedRelationsAskTheHostNothing) {
  const auto block = host.calculateAttributes(0, "physical_block");
  const auto& physical = dynamic_cast<const CDDBlock&>(*block);
  // The block reports type 0 and number 1.
  EXPECT_EQ(physical.getType(), std::optional<enumDDBlockType>(0));
  EXPECT_EQ(physical.getNumber(), std::optional<std::int32_t>(1));
  EXPECT_EQ(physical.getBlockKind(), DDBlockKind_Physical);
  EXPECT_TRUE(physical.blockKindPut());
  EXPECT_EQ(physical.getAttributesAvailable(), std::optional<bool>(true));

  struct RefreshCase {
    std::string item;
    Names reread;
    Names changed;
  };
  // Each case lists the reread and changed variables in the order the set must hold them.
  const std::vector<RefreshCase> refreshes = {
      {"refresh_manu_temperature",
       {"manu_temperature_process_entry", "manu_temperature_offset"},
       {"manu_temperature_process_entry"}},
      {"refresh_alarm_status_params",
       {"manu_alarm_error_state", "manu_alarm_contact_enabled", "manu_alarm_cleaning_trigger"},
       {"manu_alarm_error_code_select"}},
  };
  for (const RefreshCase& c : refreshes) {
    const auto object = host.calculateAttributes(0, c.item);
    const auto& refresh = dynamic_cast<const CDDRefresh&>(*object);
    EXPECT_EQ(namesOf(refresh.getReread()), c.reread) << c.item;
    EXPECT_EQ(namesOf(refresh.getChanged()), c.changed) << c.item;
    EXPECT_EQ(refresh.getAttributesAvailable(), std::optional<bool>(true)) << c.item;
  }

  const auto object = host.calculateAttributes(0, "delay_unit_relation");
  const auto& delay = dynamic_cast<const CDDUnit&>(*object);
  ASSERT_NE(delay.getUnit(), nullptr);
  EXPECT_EQ(delay.getUnit()->getName().str(), "manu_alarm_delay_unit");
  EXPECT_EQ(namesOf(delay.getReread()), (Names{"manu_alarm_delay"}));
  EXPECT_EQ(delay.getAttributesAvailable(), std::optional<bool>(true));

  EXPECT_TRUE(host.calls().empty()) << ::testing::PrintToString(callsOf(host));
}

TEST_F(Relations, TheProcessValueUnitFollowsTheMeasuringModeReadOnce) {
  struct Case {
    std::int32_t manuMode;
    std::string unit;
  };
  // Mode 0 gives manu_unit_display. Any other mode, here 1, 2 and 7, gives manu_mode itself as the
  // unit.
  const std::vector<Case> cases = {
      {0, "manu_unit_display"}, {1, "manu_mode"}, {2, "manu_mode"}, {7, "manu_mode"}};
  const std::int32_t context = 12;
  for (const Case& c : cases) {
    host.setValue(context, "manu_mode", c.manuMode);
    // Context 0 holds the opposite case (1 when the case is 0, else 0), so reading the wrong
    // context would choose the other unit.
    host.setValue(0, "manu_mode", c.manuMode == 0 ? 1 : 0);  // another context disagrees
    host.clearCalls();
    const auto object = host.calculateAttributes(context, "pv_unit_relation_0");
    const auto& unit = dynamic_cast<const CDDUnit&>(*object);
    const std::string state = "manu_mode " + std::to_string(c.manuMode);
    ASSERT_NE(unit.getUnit(), nullptr) << state;
    EXPECT_EQ(unit.getUnit()->getName().str(), c.unit) << state;
    EXPECT_EQ(namesOf(unit.getReread()), kProcessValueVariables) << state;
    EXPECT_EQ(unit.getAttributesAvailable(), std::optional<bool>(true)) << state;
    // Exactly one repository request and one value read, and the value read uses the request's
    // context 12.
    EXPECT_EQ(callsOf(host), (Names{"getRepository", "getVariableValue manu_mode"})) << state;
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[1].context, std::optional<std::int32_t>(context)) << state;
  }
}

// A second CalculateAttributes3 on the same object replaces its sets. The unit follows the new
// mode 2 to manu_mode, and the reread list still has the eight names once, not twice.
TEST_F(Relations, ARepeatedRequestReplacesTheSetsWithEqualOnes) {
  host.setValue(0, "manu_mode", 0);
  auto object = host.newObject("pv_unit_relation_0");
  host.calculation().CalculateAttributes3(0, object.get());
  host.setValue(0, "manu_mode", 2);
  host.calculation().CalculateAttributes3(0, object.get());
  const auto& unit = dynamic_cast<const CDDUnit&>(*object);
  EXPECT_EQ(unit.getUnit()->getName().str(), "manu_mode");
  EXPECT_EQ(namesOf(unit.getReread()), kProcessValueVariables);

  auto refresh = host.newObject("refresh_manu_temperature");
  host.calculation().CalculateAttributes3(0, refresh.get());
  host.calculation().CalculateAttributes3(0, refresh.get());
  EXPECT_EQ(namesOf(dynamic_cast<const CDDRefresh&>(*refresh).getReread()),
            (Names{"manu_temperature_process_entry", "manu_temperature_offset"}));
}

TEST(RelationsWithoutValue, AMissingMeasuringModeGivesTheModeAsUnit) {
  core_test::NoValueHost host;
  CAttributeCalculation module;
  module.Init(&host);
  module.RegisterItems();
  // The unit object is built directly with id 430 and registered without a ReferenceHost.
  CDDUnit unit(CDDDefinition(430, "pv_unit_relation_0", DDKind_Unit));
  // With no value from the host, the unit falls back to manu_mode, just as any non-zero mode does.
  EXPECT_EQ(module.CalculateAttributes1(0, &unit), &unit);
  ASSERT_NE(unit.getUnit(), nullptr) << "manu_mode without value";
  EXPECT_EQ(unit.getUnit()->getName().str(), "manu_mode") << "manu_mode without value";
  EXPECT_EQ(namesOf(unit.getReread()), kProcessValueVariables) << "manu_mode without value";
  module.Detach();
}

}  // namespace
}  // namespace core_relations_test
