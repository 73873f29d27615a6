// The conditional validity rules as the host sees them: for each item and
// device state, the answer and the exact sequence of host calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/FaultSweep.h"
#include "host/ReferenceHost.h"

namespace validity_rules_test {
namespace {

using ddhost::FailureKind;
using ddhost::Operation;
using State = std::map<std::string, std::int32_t>;  // a variable not listed reads 0

// The variables the rules read.
const std::string kMode = "manu_mode";
// Names are compared as text against the host's call log, so each must match the module's variable
// name exactly.
const std::string kCurrentInput = "manu_current_input_enabled";
const std::string kControlStop = "manu_current_control_stop";
const std::string kPidInfluence = "manu_current_PID_influence";
const std::string kSVersion = "manu_s_version_enabled";
const std::string kPressureState = "manu_pressure_state";
const std::string kPressureCompensation = "manu_pressure_compensation";
// Read first by every cleaning rule, before the relay function and relay number.
const std::string kSelectRelay = "manu_relay_select_relay";
const std::string kRelayFunction = "manu_relay_function";
const std::string kPidMode = "manu_relay_PID_mode";
const std::string kRelayNumber = "manu_relay_number";
const std::string kThreshold = "manu_check_threshold_enabled";
const std::string kMonitoring = "manu_check_monitoring_enabled";
const std::string kCleaning = "manu_cleaning_function_enabled";
// Selects whether the cleaning trigger is valid; only the codes in kCleaningTriggerCodes make it
// valid.
const std::string kErrorCode = "manu_alarm_error_code_select";

// One fixed context is used for every request; expectCase checks that each variable read passes it
// back unchanged.
constexpr std::int32_t kContext = 0x5A17;

// One request and its expected outcome. Reads can repeat because an or-condition reads its
// variable again for each comparison it tries: manu_relay_limit_switch_state with function 2 reads
// function twice (1 fails, 2 matches) and then relay_number, with function 1 reads it once, and
// with function 3 reads it twice and stops there.
struct RuleCase {
  std::string item;
  State state;
  bool valid;
  std::vector<std::string> reads;  // variables read, in order
};

// clang-format off
const std::vector<RuleCase> kRuleCases = {
    // manu_mode == 0
    {"manu_unit_display", {{kMode, 0}}, true, {kMode}},
    {"manu_unit_display", {{kMode, 1}}, false, {kMode}},
    {"manu_unit_display", {{kMode, 2}}, false, {kMode}},
    // (function == 1 or function == 2) and relay_number != 0
    {"manu_relay_limit_switch_state", {{kRelayFunction, 2}, {kRelayNumber, 4}}, true, {kRelayFunction, kRelayFunction, kRelayNumber}},
    {"manu_relay_limit_switch_state", {{kRelayFunction, 1}, {kRelayNumber, 4}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_limit_switch_state", {{kRelayFunction, 3}, {kRelayNumber, 4}}, false, {kRelayFunction, kRelayFunction}},
    {"manu_relay_limit_switch_state", {{kRelayFunction, 1}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayNumber}},
    {"manu_relay_limit_switch_state", {{kRelayFunction, 2}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayFunction, kRelayNumber}},
    {"manu_relay_limit_switch_state", {{kRelayFunction, 5}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayFunction}},
    {"manu_relay_switch_on_delay", {{kRelayFunction, 2}, {kRelayNumber, 1}}, true, {kRelayFunction, kRelayFunction, kRelayNumber}},
    {"manu_relay_switch_on_delay", {{kRelayFunction, 4}, {kRelayNumber, 1}}, false, {kRelayFunction, kRelayFunction}},
    {"manu_relay_switch_off_delay", {{kRelayFunction, 1}, {kRelayNumber, 2}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_switch_off_delay", {{kRelayFunction, 1}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayNumber}},
    // function == 3 and relay_number != 0
    {"manu_relay_PID_basic_load", {{kRelayFunction, 3}, {kRelayNumber, 1}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_PID_basic_load", {{kRelayFunction, 3}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayNumber}},
    {"manu_relay_PID_basic_load", {{kRelayFunction, 2}, {kRelayNumber, 1}}, false, {kRelayFunction}},
    {"manu_relay_PID_nominal_value", {{kRelayFunction, 3}, {kRelayNumber, 3}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_PID_Kp", {{kRelayFunction, 3}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayNumber}},
    {"manu_relay_PID_Tn", {{kRelayFunction, 1}, {kRelayNumber, 4}}, false, {kRelayFunction}},
    {"manu_relay_PID_Tv", {{kRelayFunction, 3}, {kRelayNumber, 4}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_PID_charac", {{kRelayFunction, 3}, {kRelayNumber, 2}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_PID_mode", {{kRelayFunction, 5}, {kRelayNumber, 2}}, false, {kRelayFunction}},
    {"manu_relay_PID_mode", {{kRelayFunction, 3}, {kRelayNumber, 2}}, true, {kRelayFunction, kRelayNumber}},
    // current_input_enabled == 1 (two variables and two offline/online tables)
    {"manu_current_control_stop", {{kCurrentInput, 1}}, true, {kCurrentInput}},
    {"manu_current_control_stop", {{kCurrentInput, 0}}, false, {kCurrentInput}},
    {"manu_current_PID_influence", {{kCurrentInput, 1}}, true, {kCurrentInput}},
    {"manu_current_PID_influence", {{kCurrentInput, 2}}, false, {kCurrentInput}},
    {"Tab_s_QL_Device_Matrix_v5", {{kCurrentInput, 1}}, true, {kCurrentInput}},
    {"Tab_s_QL_Device_Matrix_v5", {{kCurrentInput, 0}}, false, {kCurrentInput}},
    {"Tab_s_QL_Device_Matrix_v5_ONLINE", {{kCurrentInput, 1}}, true, {kCurrentInput}},
    {"Tab_s_QL_Device_Matrix_v5_ONLINE", {{kCurrentInput, 0}}, false, {kCurrentInput}},
    // current_input_enabled == 1 and control_stop == 1
    {"manu_current_switch_off_delay", {{kCurrentInput, 1}, {kControlStop, 1}}, true, {kCurrentInput, kControlStop}},
    {"manu_current_switch_off_delay", {{kCurrentInput, 1}, {kControlStop, 0}}, false, {kCurrentInput, kControlStop}},
    {"manu_current_switch_off_delay", {{kCurrentInput, 0}, {kControlStop, 1}}, false, {kCurrentInput}},
    {"manu_current_switch_on_delay", {{kCurrentInput, 1}, {kControlStop, 1}}, true, {kCurrentInput, kControlStop}},
    {"manu_current_switch_off_value", {{kCurrentInput, 1}, {kControlStop, 0}}, false, {kCurrentInput, kControlStop}},
    {"manu_current_switch_off_direction", {{kCurrentInput, 1}, {kControlStop, 1}}, true, {kCurrentInput, kControlStop}},
    // current_input_enabled == 1 and PID_influence == 1
    {"manu_current_k_influence", {{kCurrentInput, 1}, {kPidInfluence, 1}}, true, {kCurrentInput, kPidInfluence}},
    {"manu_current_k_influence", {{kCurrentInput, 1}, {kPidInfluence, 0}}, false, {kCurrentInput, kPidInfluence}},
    {"manu_current_k_influence", {{kCurrentInput, 0}, {kPidInfluence, 1}}, false, {kCurrentInput}},
    // s_version_enabled == 1 and pressure_state == 1
    {"manu_pressure_compensation", {{kSVersion, 1}, {kPressureState, 1}}, true, {kSVersion, kPressureState}},
    {"manu_pressure_compensation", {{kSVersion, 1}, {kPressureState, 0}}, false, {kSVersion, kPressureState}},
    {"manu_pressure_compensation", {{kSVersion, 0}, {kPressureState, 1}}, false, {kSVersion}},
    // pressure_compensation == 0
    {"manu_altitude", {{kPressureCompensation, 0}}, true, {kPressureCompensation}},
    {"manu_altitude", {{kPressureCompensation, 1}}, false, {kPressureCompensation}},
    // relay_number != 0
    {"manu_relay_select_relay", {{kRelayNumber, 0}}, false, {kRelayNumber}},
    {"manu_relay_select_relay", {{kRelayNumber, 1}}, true, {kRelayNumber}},
    {"manu_relay_function", {{kRelayNumber, 4}}, true, {kRelayNumber}},
    {"manu_relay_function", {{kRelayNumber, 0}}, false, {kRelayNumber}},
    {"manu_relay_enabled", {{kRelayNumber, 255}}, true, {kRelayNumber}},
    {"manu_relay_enabled", {{kRelayNumber, 0}}, false, {kRelayNumber}},
    // function == 1 and relay_number != 0
    {"manu_relay_pv_switch_on", {{kRelayFunction, 1}, {kRelayNumber, 4}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_pv_switch_on", {{kRelayFunction, 2}, {kRelayNumber, 4}}, false, {kRelayFunction}},
    {"manu_relay_pv_switch_on", {{kRelayFunction, 1}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayNumber}},
    {"manu_relay_pv_switch_off", {{kRelayFunction, 1}, {kRelayNumber, 1}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_pv_alarm_threshold", {{kRelayFunction, 3}, {kRelayNumber, 1}}, false, {kRelayFunction}},
    {"manu_relay_pv_alarm_threshold", {{kRelayFunction, 1}, {kRelayNumber, 1}}, true, {kRelayFunction, kRelayNumber}},
    // function == 2 and relay_number != 0
    {"manu_relay_temp_switch_on", {{kRelayFunction, 2}, {kRelayNumber, 1}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_temp_switch_on", {{kRelayFunction, 1}, {kRelayNumber, 1}}, false, {kRelayFunction}},
    {"manu_relay_temp_switch_off", {{kRelayFunction, 2}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayNumber}},
    {"manu_relay_temp_alarm_threshold", {{kRelayFunction, 2}, {kRelayNumber, 3}}, true, {kRelayFunction, kRelayNumber}},
    // function == 3 and PID_mode == 0 and relay_number != 0
    {"manu_relay_PID_pulse_period", {{kRelayFunction, 3}, {kPidMode, 0}, {kRelayNumber, 1}}, true, {kRelayFunction, kPidMode, kRelayNumber}},
    {"manu_relay_PID_pulse_period", {{kRelayFunction, 3}, {kPidMode, 1}, {kRelayNumber, 1}}, false, {kRelayFunction, kPidMode}},
    {"manu_relay_PID_pulse_period", {{kRelayFunction, 4}, {kPidMode, 0}, {kRelayNumber, 1}}, false, {kRelayFunction}},
    {"manu_relay_PID_pulse_period", {{kRelayFunction, 3}, {kPidMode, 0}, {kRelayNumber, 0}}, false, {kRelayFunction, kPidMode, kRelayNumber}},
    {"manu_relay_PID_switch_on_min", {{kRelayFunction, 3}, {kPidMode, 0}, {kRelayNumber, 2}}, true, {kRelayFunction, kPidMode, kRelayNumber}},
    // function == 3 and PID_mode == 1 and relay_number != 0
    {"manu_relay_PID_pulse_freq", {{kRelayFunction, 3}, {kPidMode, 1}, {kRelayNumber, 1}}, true, {kRelayFunction, kPidMode, kRelayNumber}},
    {"manu_relay_PID_pulse_freq", {{kRelayFunction, 3}, {kPidMode, 0}, {kRelayNumber, 1}}, false, {kRelayFunction, kPidMode}},
    // function == 4 and relay_number != 0
    {"manu_relay_timer_clean_time", {{kRelayFunction, 4}, {kRelayNumber, 1}}, true, {kRelayFunction, kRelayNumber}},
    {"manu_relay_timer_clean_time", {{kRelayFunction, 5}, {kRelayNumber, 1}}, false, {kRelayFunction}},
    {"manu_relay_timer_pause_time", {{kRelayFunction, 4}, {kRelayNumber, 0}}, false, {kRelayFunction, kRelayNumber}},
    {"manu_relay_timer_pause_time_min", {{kRelayFunction, 4}, {kRelayNumber, 4}}, true, {kRelayFunction, kRelayNumber}},
    // select_relay == 2 and function == 5 and relay_number != 0
    {"manu_relay_clean_start_pulse", {{kSelectRelay, 0}, {kRelayFunction, 5}, {kRelayNumber, 4}}, false, {kSelectRelay}},
    {"manu_relay_clean_start_pulse", {{kSelectRelay, 2}, {kRelayFunction, 5}, {kRelayNumber, 4}}, true, {kSelectRelay, kRelayFunction, kRelayNumber}},
    {"manu_relay_clean_start_pulse", {{kSelectRelay, 2}, {kRelayFunction, 4}, {kRelayNumber, 4}}, false, {kSelectRelay, kRelayFunction}},
    {"manu_relay_clean_start_pulse", {{kSelectRelay, 2}, {kRelayFunction, 5}, {kRelayNumber, 0}}, false, {kSelectRelay, kRelayFunction, kRelayNumber}},
    {"manu_relay_clean_start_time", {{kSelectRelay, 2}, {kRelayFunction, 5}, {kRelayNumber, 3}}, true, {kSelectRelay, kRelayFunction, kRelayNumber}},
    {"manu_relay_clean_time", {{kSelectRelay, 3}, {kRelayFunction, 5}, {kRelayNumber, 4}}, false, {kSelectRelay}},
    {"manu_relay_clean_after_time", {{kSelectRelay, 2}, {kRelayFunction, 5}, {kRelayNumber, 4}}, true, {kSelectRelay, kRelayFunction, kRelayNumber}},
    {"manu_relay_clean_cycles", {{kSelectRelay, 2}, {kRelayFunction, 1}, {kRelayNumber, 4}}, false, {kSelectRelay, kRelayFunction}},
    {"manu_relay_clean_time_pause", {{kSelectRelay, 2}, {kRelayFunction, 5}, {kRelayNumber, 4}}, true, {kSelectRelay, kRelayFunction, kRelayNumber}},
    {"manu_relay_clean_time_pause_min", {{kSelectRelay, 2}, {kRelayFunction, 5}, {kRelayNumber, 0}}, false, {kSelectRelay, kRelayFunction, kRelayNumber}},
    {"manu_relay_clean_economy", {{kSelectRelay, 2}, {kRelayFunction, 5}, {kRelayNumber, 1}}, true, {kSelectRelay, kRelayFunction, kRelayNumber}},
    // s_version_enabled == 1
    {"manu_check_threshold_enabled", {{kSVersion, 1}}, true, {kSVersion}},
    {"manu_check_threshold_enabled", {{kSVersion, 0}}, false, {kSVersion}},
    {"manu_check_error_delay", {{kSVersion, 1}}, true, {kSVersion}},
    {"manu_check_monitoring_enabled", {{kSVersion, 0}}, false, {kSVersion}},
    {"manu_check_limit_value", {{kSVersion, 1}}, true, {kSVersion}},
    {"manu_check_limit_value", {{kSVersion, 0}}, false, {kSVersion}},
    // (threshold == 1, 3, 4 or 6) and s_version_enabled == 1
    {"manu_check_threshold_low", {{kThreshold, 1}, {kSVersion, 1}}, true, {kThreshold, kSVersion}},
    {"manu_check_threshold_low", {{kThreshold, 3}, {kSVersion, 1}}, true, {kThreshold, kThreshold, kSVersion}},
    {"manu_check_threshold_low", {{kThreshold, 4}, {kSVersion, 1}}, true, {kThreshold, kThreshold, kThreshold, kSVersion}},
    {"manu_check_threshold_low", {{kThreshold, 6}, {kSVersion, 1}}, true, {kThreshold, kThreshold, kThreshold, kThreshold, kSVersion}},
    {"manu_check_threshold_low", {{kThreshold, 0}, {kSVersion, 1}}, false, {kThreshold, kThreshold, kThreshold, kThreshold}},
    {"manu_check_threshold_low", {{kThreshold, 2}, {kSVersion, 1}}, false, {kThreshold, kThreshold, kThreshold, kThreshold}},
    {"manu_check_threshold_low", {{kThreshold, 5}, {kSVersion, 1}}, false, {kThreshold, kThreshold, kThreshold, kThreshold}},
    {"manu_check_threshold_low", {{kThreshold, 1}, {kSVersion, 0}}, false, {kThreshold, kSVersion}},
    // (threshold == 2, 3, 5 or 6) and s_version_enabled == 1
    {"manu_check_threshold_high", {{kThreshold, 2}, {kSVersion, 1}}, true, {kThreshold, kSVersion}},
    {"manu_check_threshold_high", {{kThreshold, 3}, {kSVersion, 1}}, true, {kThreshold, kThreshold, kSVersion}},
    {"manu_check_threshold_high", {{kThreshold, 5}, {kSVersion, 1}}, true, {kThreshold, kThreshold, kThreshold, kSVersion}},
    {"manu_check_threshold_high", {{kThreshold, 6}, {kSVersion, 1}}, true, {kThreshold, kThreshold, kThreshold, kThreshold, kSVersion}},
    {"manu_check_threshold_high", {{kThreshold, 1}, {kSVersion, 1}}, false, {kThreshold, kThreshold, kThreshold, kThreshold}},
    {"manu_check_threshold_high", {{kThreshold, 4}, {kSVersion, 1}}, false, {kThreshold, kThreshold, kThreshold, kThreshold}},
    {"manu_check_threshold_high", {{kThreshold, 6}, {kSVersion, 0}}, false, {kThreshold, kThreshold, kThreshold, kThreshold, kSVersion}},
    // (monitoring == 2 or 3) and s_version_enabled == 1
    {"manu_check_low_alarm_time_max", {{kMonitoring, 2}, {kSVersion, 1}}, true, {kMonitoring, kSVersion}},
    {"manu_check_low_alarm_time_max", {{kMonitoring, 3}, {kSVersion, 1}}, true, {kMonitoring, kMonitoring, kSVersion}},
    {"manu_check_low_alarm_time_max", {{kMonitoring, 1}, {kSVersion, 1}}, false, {kMonitoring, kMonitoring}},
    {"manu_check_low_alarm_time_max", {{kMonitoring, 4}, {kSVersion, 1}}, false, {kMonitoring, kMonitoring}},
    {"manu_check_low_alarm_time_max", {{kMonitoring, 5}, {kSVersion, 1}}, false, {kMonitoring, kMonitoring}},
    {"manu_check_low_alarm_time_max", {{kMonitoring, 6}, {kSVersion, 1}}, false, {kMonitoring, kMonitoring}},
    {"manu_check_low_alarm_time_max", {{kMonitoring, 3}, {kSVersion, 0}}, false, {kMonitoring, kMonitoring, kSVersion}},
    {"manu_check_high_alarm_time_max", {{kMonitoring, 2}, {kSVersion, 1}}, true, {kMonitoring, kSVersion}},
    {"manu_check_high_alarm_time_max", {{kMonitoring, 0}, {kSVersion, 1}}, false, {kMonitoring, kMonitoring}},
    // cleaning_function_enabled == 1, then the error code selects
    {"manu_alarm_cleaning_trigger", {{kCleaning, 0}, {kErrorCode, 57}}, false, {kCleaning}},
    {"manu_alarm_cleaning_trigger", {{kCleaning, 1}, {kErrorCode, 154}}, false, {kCleaning, kErrorCode}},
    {"manu_alarm_cleaning_trigger", {{kCleaning, 1}, {kErrorCode, 58}}, false, {kCleaning, kErrorCode}},
    {"manu_alarm_cleaning_trigger", {{kCleaning, 1}, {kErrorCode, 0}}, false, {kCleaning, kErrorCode}},
    {"manu_alarm_cleaning_trigger", {{kCleaning, 1}, {kErrorCode, 255}}, false, {kCleaning, kErrorCode}},
};
// clang-format on

// Every error code that the cleaning trigger reacts to.
const std::vector<std::int32_t> kCleaningTriggerCodes = {57, 59, 61, 63,  64,  65,  66, 67,
                                                         68, 69, 70, 152, 155, 156, 157};

// All cases: the table above, and the cleaning trigger valid for each code.
std::vector<RuleCase> allRuleCases() {
  // Copies the table, then appends 15 valid cases, one per trigger code; the table's own
  // cleaning-trigger cases cover codes and states where it stays invalid.
  std::vector<RuleCase> cases = kRuleCases;
  for (const std::int32_t code : kCleaningTriggerCodes) {
    cases.push_back({"manu_alarm_cleaning_trigger",
                     {{kCleaning, 1}, {kErrorCode, code}},
                     true,
                     {kCleaning, kErrorCode}});
  }
  return cases;
}

std::string describe(const RuleCase& c) {
  std::ostringstream out;
  out << c.item << " with";
  // State is a std::map, so variables print in name order whatever order the case listed them in.
  for (const auto& [name, value] : c.state) out << " " << name << "=" << value;
  return out.str();
}

// Turns expected reads into the exact call log: reads {A, B} give getRepository, getVariableValue
// A, getRepository, getVariableValue B, so the module must ask for the repository again before
// each read.
std::vector<std::string> expectedCalls(const std::vector<std::string>& reads) {
  std::vector<std::string> calls;
  for (const std::string& variable : reads) {
    calls.push_back("getRepository");
    calls.push_back("getVariableValue " + variable);
  }
  return calls;
}

class ValidityRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // DD_MODULE_PATH comes from the build; the log is cleared so that calls made while loading are
    // never compared.
    m_host.load(DD_MODULE_PATH);
    m_host.clearCalls();
  }

  void setState(const State& state) {
    // Values from the previous case are cleared first, so every variable the case does not list
    // reads as missing.
    m_host.repository().clearValues();
    for (const auto& [variable, value] : state) m_host.setValue(kContext, variable, value);
  }

  std::vector<std::string> loggedCalls() const {
    std::vector<std::string> calls;
    // Calls are turned into text so that a mismatch prints both sequences in readable form.
    for (const ddhost::HostCall& call : m_host.calls()) calls.push_back(call.describe());
    return calls;
  }

  // Asks once and checks the answer, the calls and the context they carry.
  void expectCase(const RuleCase& c, int request) {
    // The label carries the request number, so a failure on the repeated request can be told apart
    // from one on the first.
    const std::string what = describe(c) + " (request " + std::to_string(request) + ")";
    setState(c.state);
    // Cleared after setState, so only the calls made by the validity request itself are compared.
    m_host.clearCalls();
    EXPECT_EQ(m_host.calculateValidity(kContext, c.item), c.valid) << what;
    // Order and count are compared exactly: an extra, missing or reordered read fails the case
    // even when the answer is right.
    EXPECT_EQ(loggedCalls(), expectedCalls(c.reads)) << what;
    for (const ddhost::HostCall& call : m_host.calls()) {
      // Only variable reads carry a context; the getRepository entries are skipped.
      if (call.operation == Operation::GetVariableValue) {
        EXPECT_EQ(call.context, kContext) << what;
      }
    }
  }

  ddhost::ReferenceHost m_host;
};

// Runs every case, the appended trigger codes included.
TEST_F(ValidityRules, AnswerAndReadsFollowTheRuleInEveryState) {
  for (const RuleCase& c : allRuleCases()) {
    // Asked twice: nothing may be remembered from one request to the next.
    expectCase(c, 1);
    // A second identical request must give the same answer and the same calls.
    expectCase(c, 2);
  }
}

TEST_F(ValidityRules, StateChangesBetweenRequestsAreSeen) {
  const RuleCase valid = {
      "manu_altitude", {{kPressureCompensation, 0}}, true, {kPressureCompensation}};
  const RuleCase invalid = {
      "manu_altitude", {{kPressureCompensation, 1}}, false, {kPressureCompensation}};
  // Valid, then invalid, then valid checks both directions of change: an answer kept from request
  // 1 fails at request 2, and one kept from request 2 fails at request 3.
  expectCase(valid, 1);
  expectCase(invalid, 2);
  expectCase(valid, 3);
}

// The items the table above gives a rule, and dummy.
std::set<std::string> itemsWithRules() {
  // dummy is included so that the next test skips it; DummyIsNeverValidAndAsksNothing checks it on
  // its own.
  std::set<std::string> items = {"dummy"};
  for (const RuleCase& c : kRuleCases) items.insert(c.item);
  return items;
}

TEST_F(ValidityRules, EveryOtherItemIsValidWithoutAskingTheHost) {
  const std::set<std::string> withRules = itemsWithRules();
  // The 54 items with a conditional rule (52 variables, 2 menus) and dummy.
  ASSERT_EQ(withRules.size(), 55u) << "the rule table misses an item";
  // The empty state and one that switches on the mode, current input, relay number, s-version and
  // cleaning; the answer must be true in both, so it cannot depend on either.
  const std::vector<State> states = {
      {},
      {{kMode, 1}, {kCurrentInput, 1}, {kRelayNumber, 4}, {kSVersion, 1}, {kCleaning, 1}},
  };
  int asked = 0;
  for (const State& state : states) {
    setState(state);
    for (const CDDObject* object : m_host.repository().objectsInIdOrder()) {
      const CDDDefinition& definition = object->getcDefinition();
      const enumDDObjectKind kind = definition.getKind();
      const std::string name = definition.getName().str();
      // Only variables, methods and menus get a validity request; blocks, commands and other kinds
      // are skipped.
      if (kind != DDKind_Variable && kind != DDKind_Method && kind != DDKind_Menu) continue;
      if (withRules.count(name) != 0) continue;
      m_host.clearCalls();
      EXPECT_TRUE(m_host.calculateValidity(kContext, name)) << name;
      // Requires an empty log, so any host call at all fails the check, not just variable reads.
      EXPECT_TRUE(m_host.calls().empty()) << name << " asked the host";
      ++asked;
    }
  }
  // 337 always valid and __KSB__FDTLogingLocation, in each state.
  EXPECT_EQ(asked, 2 * 338);
}

TEST_F(ValidityRules, DummyIsNeverValidAndAsksNothing) {
  // In the empty state and in one with several conditions set, dummy must be invalid and make no
  // host calls.
  for (const State& state : {State{}, State{{kMode, 0}, {kRelayNumber, 4}, {kSVersion, 1}}}) {
    setState(state);
    m_host.clearCalls();
    EXPECT_FALSE(m_host.calculateValidity(kContext, "dummy"));
    EXPECT_TRUE(m_host.calls().empty());
  }
}

// The host throws at the 1st, 2nd, ... call of each operation a request
// makes: the exception reaches the caller every time, and the sanitizer
// builds see that every value read so far was released once.
TEST_F(ValidityRules, HostExceptionsPassThroughEveryRule) {
  for (const RuleCase& c : allRuleCases()) {
    setState(c.state);
    // Both a std::runtime_error and a thrown int are injected at each of the two operations, four
    // sweeps for every case.
    for (const FailureKind kind : {FailureKind::RuntimeError, FailureKind::Integer}) {
      for (const Operation operation : {Operation::GetRepository, Operation::GetVariableValue}) {
        const std::string what = describe(c) + ", fault at " + ddhost::operationName(operation) +
                                 (kind == FailureKind::Integer ? " (int)" : " (runtime_error)");
        const ddhost::FaultSweep sweep = ddhost::sweepFaults(m_host, operation, kind, [&] {
          EXPECT_EQ(m_host.calculateValidity(kContext, c.item), c.valid) << what;
        });
        // Each read makes one getRepository call and one getVariableValue call, so a request with
        // n reads makes n calls of either operation; for example, manu_check_threshold_low with
        // threshold 6 and s-version 1 reads five times.
        EXPECT_EQ(sweep.callsWithoutFault, static_cast<std::int64_t>(c.reads.size())) << what;
        for (const ddhost::FaultOutcome outcome : sweep.outcomes) {
          // Every injected fault must reach the caller rather than being swallowed or turned into
          // an answer.
          EXPECT_EQ(outcome, ddhost::FaultOutcome::ReachedCaller) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace validity_rules_test
