// The values on the scale of the measured value (contact limits, PID
// setpoint, check thresholds and setpoint): default, limits, display
// format and reads for each operating mode, measured unit and range,
// including the states no case matches.
#include <gtest/gtest.h>

#include <optional>

#include "tests/DeviceParameterRows.h"

namespace variables_device_process_value_test {
namespace {

using device_test::kCode;
using device_test::Reads;

// What the variables get in one state. A maximum that no case matches is
// the integer 1.
struct State {
  std::int32_t mode;
  std::int32_t unit;
  std::int32_t range;
  std::optional<double> rangeEndDefault;  // contact limits, high threshold
  std::optional<double> setpointDefault;  // PID and check setpoint
  CDDCommonVariant maximum;
  CDDCommonVariant lowMaximum;  // low threshold
};

const CDDCommonVariant kNoMatch(1);

const State kStates[] = {
    {0, 0, 0, 20.0, 5.0, CDDCommonVariant(20.0), CDDCommonVariant(19.0)},
    {0, 1, 0, 20.0, 5.0, CDDCommonVariant(20.0), CDDCommonVariant(19.0)},
    {0, 2, 0, 20000.0, 5000.0, CDDCommonVariant(20000.0), CDDCommonVariant(19000.0)},
    {0, 0, 1, 20.0, 5.0, CDDCommonVariant(60.0), CDDCommonVariant(59.0)},
    {0, 1, 1, 20.0, 5.0, CDDCommonVariant(60.0), CDDCommonVariant(59.0)},
    {0, 2, 1, 20000.0, 5000.0, CDDCommonVariant(60000.0), CDDCommonVariant(59000.0)},
    {1, 0, 0, 200.0, 50.0, CDDCommonVariant(200.0), CDDCommonVariant(190.0)},
    {1, 2, 1, 200.0, 50.0, CDDCommonVariant(600.0), CDDCommonVariant(590.0)},
    {2, 0, 0, 400.0, 200.0, CDDCommonVariant(400.0), CDDCommonVariant(380.0)},
    {2, 1, 1, 400.0, 200.0, CDDCommonVariant(1200.0), CDDCommonVariant(1180.0)},
    // Any range but 0, inside its enumeration or not, is the larger one.
    {1, 0, 7, 200.0, 50.0, CDDCommonVariant(600.0), CDDCommonVariant(590.0)},
    {0, 2, -1, 20000.0, 5000.0, CDDCommonVariant(60000.0), CDDCommonVariant(59000.0)},
    // No case matches: no default, the maximum stays the integer 1.
    {0, 3, 0, std::nullopt, std::nullopt, kNoMatch, kNoMatch},
    {0, 3, 1, std::nullopt, std::nullopt, kNoMatch, kNoMatch},
    {3, 0, 0, std::nullopt, std::nullopt, kNoMatch, kNoMatch},
    {3, 2, 1, std::nullopt, std::nullopt, kNoMatch, kNoMatch},
    {-1, 0, 0, std::nullopt, std::nullopt, kNoMatch, kNoMatch},
};

enum class Role { ContactLimit, Setpoint, LowThreshold, HighThreshold };

struct Variable {
  const char* name;
  Role role;
};

const Variable kVariables[] = {
    {"manu_relay_pv_switch_on", Role::ContactLimit},
    {"manu_relay_pv_switch_off", Role::ContactLimit},
    {"manu_relay_pv_alarm_threshold", Role::ContactLimit},
    {"manu_relay_PID_nominal_value", Role::Setpoint},
    {"manu_check_threshold_low", Role::LowThreshold},
    {"manu_check_threshold_high", Role::HighThreshold},
    {"manu_check_limit_value", Role::Setpoint},
};

std::optional<CDDCommonVariant> asValue(std::optional<double> value) {
  if (!value) return std::nullopt;
  return CDDCommonVariant(*value);
}

// The expected attributes: a default and maximum from the state, minimum
// 0.0 (the high threshold: 1.0 in mode mg/l, 10.0 otherwise), display
// format by mode.
variable_test::VariableRow expectedRow(const Variable& v, const State& s) {
  const bool setpoint = v.role == Role::Setpoint;
  const bool low = v.role == Role::LowThreshold;
  const bool high = v.role == Role::HighThreshold;
  return {.name = v.name,
          .type = DDType_Float,
          .displayFormat = s.mode == 0 ? "2.2f" : "3.1f",
          .editFormat = "%G",
          .defaultValue = low        ? CDDCommonVariant(0.0)
                          : setpoint ? asValue(s.setpointDefault)
                                     : asValue(s.rangeEndDefault),
          .maxRangeNo = 0,
          .min = CDDCommonVariant(high ? (s.mode == 0 ? 1.0 : 10.0) : 0.0),
          .max = low ? s.lowMaximum : s.maximum};
}

// The reads: each selection reads its selector once, the unit only in mode
// mg/l; the maximum reads the range first; the format reads the mode.
Reads expectedReads(const Variable& v, const State& s) {
  const Reads byMode = s.mode == 0 ? Reads{"manu_mode", "manu_unit_display"} : Reads{"manu_mode"};
  Reads reads;
  const auto add = [&reads](const Reads& more) {
    reads.insert(reads.end(), more.begin(), more.end());
  };
  if (v.role != Role::LowThreshold) add(byMode);          // default
  if (v.role == Role::HighThreshold) add({"manu_mode"});  // minimum
  add({"manu_measuring_range"});                          // maximum
  add(byMode);
  add({"manu_mode", kCode});  // display format, handling
  return reads;
}

class ProcessValueLimits : public device_test::DeviceRequests {};

TEST_F(ProcessValueLimits, FollowModeUnitAndRange) {
  for (const State& s : kStates) {
    set("manu_mode", CDDCommonVariant(s.mode));
    set("manu_unit_display", CDDCommonVariant(s.unit));
    set("manu_measuring_range", CDDCommonVariant(s.range));
    for (const Variable& v : kVariables) {
      const std::string what = std::string(v.name) + ", mode " + std::to_string(s.mode) +
                               ", unit " + std::to_string(s.unit) + ", range " +
                               std::to_string(s.range);
      Reads reads;
      auto variable = requestReading(v.name, variable_test::kEnabled, reads);
      EXPECT_EQ(variable_test::rowMismatches(*variable, expectedRow(v, s), variable_test::kEnabled),
                std::vector<std::string>{})
          << what;
      EXPECT_EQ(reads, expectedReads(v, s)) << what;
    }
  }
}

}  // namespace
}  // namespace variables_device_process_value_test
