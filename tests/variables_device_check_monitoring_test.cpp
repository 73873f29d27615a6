// Check and process monitoring: every variable's attributes and reads in
// both write-enable states; the thresholds' and setpoint's computed
// attributes are in the process-value table.
#include <gtest/gtest.h>

#include "tests/DeviceParameterRows.h"

namespace {

using device_test::enumRow;
using device_test::floatRow;
using device_test::kCode;
using device_test::unsignedRow;

class CheckMonitoring : public device_test::DeviceRequests {};

// Every value 0: mode mg/l, unit mg/l, the smaller range.
TEST_F(CheckMonitoring, AttributesAndReadsInBothStates) {
  const CDDCommonVariant d0(0.0), d20(20.0), i2000(2000);
  checkRows({
      {enumRow("manu_check_threshold_enabled", 0, 7), {kCode}},
      {unsignedRow("manu_check_error_delay", 2, "s", "4u", 0, 0, i2000), {kCode}},
      {floatRow("manu_check_threshold_low", nullptr, "2.2f", d0, d0, CDDCommonVariant(19.0)),
       {"manu_measuring_range", "manu_mode", "manu_unit_display", "manu_mode", kCode}},
      {floatRow("manu_check_threshold_high", nullptr, "2.2f", d20, CDDCommonVariant(1.0), d20),
       {"manu_mode", "manu_unit_display", "manu_mode", "manu_measuring_range", "manu_mode",
        "manu_unit_display", "manu_mode", kCode}},
      {enumRow("manu_check_monitoring_enabled", 0, 7), {kCode}},
      {unsignedRow("manu_check_low_alarm_time_max", 2, "min", "4u", 480, 0, i2000), {kCode}},
      {unsignedRow("manu_check_high_alarm_time_max", 2, "min", "4u", 240, 0, i2000), {kCode}},
      {floatRow("manu_check_limit_value", nullptr, "2.2f", CDDCommonVariant(5.0), d0, d20),
       {"manu_mode", "manu_unit_display", "manu_measuring_range", "manu_mode", "manu_unit_display",
        "manu_mode", kCode}},
  });
}

}  // namespace
