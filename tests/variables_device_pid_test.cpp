// The PID controller: every variable's attributes and reads in both
// write-enable states; the setpoint's computed attributes are in the
// process-value table.
#include <gtest/gtest.h>

#include "tests/DeviceParameterRows.h"

namespace variables_device_pid_test {
namespace {

using device_test::kCode;

class Pid : public device_test::DeviceRequests {};

// Every value 0: mode mg/l, unit mg/l, the smaller range. The pulse
// settings do not depend on the output mode (only their validity does).
TEST_F(Pid, AttributesAndReadsInBothStates) {
  for (const std::int32_t outputMode : {0, 1}) {
    SCOPED_TRACE("manu_relay_PID_mode " + std::to_string(outputMode));
    set("manu_relay_PID_mode", CDDCommonVariant(outputMode));
    const CDDCommonVariant d0(0.0), d999(999.9);
    // clang-format off
    checkRows({
        {{.name = "manu_relay_PID_nominal_value", .type = DDType_Float, .displayFormat = "2.2f",
          .editFormat = "%G", .defaultValue = 5.0, .maxRangeNo = 0, .min = d0, .max = 20.0},
         {"manu_mode", "manu_unit_display", "manu_measuring_range", "manu_mode",
          "manu_unit_display", "manu_mode", kCode}},
        {{.name = "manu_relay_PID_Kp", .type = DDType_Float, .displayFormat = ".2f",
          .editFormat = "%G", .defaultValue = 1.0, .maxRangeNo = 0, .min = 0.01, .max = 20.0},
         {kCode}},
        {{.name = "manu_relay_PID_Tn", .type = DDType_Float, .unit = "min",
          .displayFormat = "3.1f", .editFormat = "%G", .defaultValue = d0, .maxRangeNo = 0,
          .min = d0, .max = d999}, {kCode}},
        {{.name = "manu_relay_PID_Tv", .type = DDType_Float, .unit = "min",
          .displayFormat = "3.1f", .editFormat = "%G", .defaultValue = d0, .maxRangeNo = 0,
          .min = d0, .max = d999}, {kCode}},
        {{.name = "manu_relay_PID_charac", .type = DDType_Enumerated, .size = 1, .defaultValue = 1,
          .enumeratorCount = 2, .maxIndex = 0}, {kCode}},
        {{.name = "manu_relay_PID_mode", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
          .enumeratorCount = 2, .maxIndex = 0}, {kCode}},
        {{.name = "manu_relay_PID_pulse_period", .type = DDType_Float, .unit = "s",
          .displayFormat = ".1f", .editFormat = "%G", .defaultValue = 10.0, .maxRangeNo = 0,
          .min = 0.5, .max = d999},
         {kCode}},
        {{.name = "manu_relay_PID_pulse_freq", .type = DDType_Unsigned, .size = 2, .unit = "1/min",
          .displayFormat = "3u", .editFormat = "3u", .defaultValue = 120, .maxRangeNo = 0,
          .min = 60, .max = 180},
         {kCode}},
        {{.name = "manu_relay_PID_switch_on_min", .type = DDType_Float, .unit = "s",
          .displayFormat = "1.1f", .editFormat = "%G", .defaultValue = 0.3, .maxRangeNo = 0,
          .min = 0.1, .max = 5.0},
         {kCode}},
    });
    // clang-format on
  }
}

}  // namespace
}  // namespace variables_device_pid_test
