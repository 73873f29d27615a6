// Check and process monitoring: every variable's attributes and reads in
// both write-enable states; the thresholds' and setpoint's computed
// attributes are in the process-value table.
#include <gtest/gtest.h>

#include "tests/DeviceParameterRows.h"

namespace variables_device_check_monitoring_test {
namespace {

using device_test::kCode;

// Empty subclass that gives these tests their own suite name. checkRows() comes from
// DeviceRequests.
class CheckMonitoring : public device_test::DeviceRequests {};

// Every value 0: mode mg/l, unit mg/l, the smaller range.
TEST_F(CheckMonitoring, AttributesAndReadsInBothStates) {
  // Shared variants for the float thresholds and the 2000 ceiling. The other bounds are plain
  // literals.
  const CDDCommonVariant d0(0.0), d20(20.0), i2000(2000);
  // clang-format off
  checkRows({
      {{.name = "manu_check_threshold_enabled", .type = DDType_Enumerated, .size = 1,
        .defaultValue = 0, .enumeratorCount = 7, .maxIndex = 0}, {kCode}},
      {{.name = "manu_check_error_delay", .type = DDType_Unsigned, .size = 2, .unit = "s",
        .displayFormat = "4u", .editFormat = "4u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
        .max = i2000}, {kCode}},
      {{.name = "manu_check_threshold_low", .type = DDType_Float, .displayFormat = "2.2f",
        .editFormat = "%G", .defaultValue = d0, .maxRangeNo = 0, .min = d0, .max = 19.0},
       {"manu_measuring_range", "manu_mode", "manu_unit_display", "manu_mode", kCode}},
      {{.name = "manu_check_threshold_high", .type = DDType_Float, .displayFormat = "2.2f",
        .editFormat = "%G", .defaultValue = d20, .maxRangeNo = 0, .min = 1.0, .max = d20},
       {"manu_mode", "manu_unit_display", "manu_mode", "manu_measuring_range", "manu_mode",
        "manu_unit_display", "manu_mode", kCode}},
      {{.name = "manu_check_monitoring_enabled", .type = DDType_Enumerated, .size = 1,
        .defaultValue = 0, .enumeratorCount = 7, .maxIndex = 0}, {kCode}},
      {{.name = "manu_check_low_alarm_time_max", .type = DDType_Unsigned, .size = 2, .unit = "min",
        .displayFormat = "4u", .editFormat = "4u", .defaultValue = 480, .maxRangeNo = 0, .min = 0,
        .max = i2000}, {kCode}},
      {{.name = "manu_check_high_alarm_time_max", .type = DDType_Unsigned, .size = 2,
        .unit = "min", .displayFormat = "4u", .editFormat = "4u", .defaultValue = 240,
        .maxRangeNo = 0, .min = 0, .max = i2000}, {kCode}},
      {{.name = "manu_check_limit_value", .type = DDType_Float, .displayFormat = "2.2f",
        .editFormat = "%G", .defaultValue = 5.0, .maxRangeNo = 0, .min = d0, .max = d20},
       {"manu_mode", "manu_unit_display", "manu_measuring_range", "manu_mode", "manu_unit_display",
        "manu_mode", kCode}},
  });
  // clang-format on
}

}  // namespace
}  // namespace variables_device_check_monitoring_test
