// The PID controller: every variable's attributes and reads in both
// write-enable states; the setpoint's computed attributes are in the
// process-value table.
#include <gtest/gtest.h>

#include "tests/DeviceParameterRows.h"

namespace {

using device_test::enumRow;
using device_test::floatRow;
using device_test::kCode;
using device_test::unsignedRow;

class Pid : public device_test::DeviceRequests {};

// Every value 0: mode mg/l, unit mg/l, the smaller range. The pulse
// settings do not depend on the output mode (only their validity does).
TEST_F(Pid, AttributesAndReadsInBothStates) {
  for (const std::int32_t outputMode : {0, 1}) {
    SCOPED_TRACE("manu_relay_PID_mode " + std::to_string(outputMode));
    set("manu_relay_PID_mode", CDDCommonVariant(outputMode));
    const CDDCommonVariant d0(0.0), d999(999.9);
    checkRows({
        {floatRow("manu_relay_PID_nominal_value", nullptr, "2.2f", CDDCommonVariant(5.0), d0,
                  CDDCommonVariant(20.0)),
         {"manu_mode", "manu_unit_display", "manu_measuring_range", "manu_mode",
          "manu_unit_display", "manu_mode", kCode}},
        {floatRow("manu_relay_PID_Kp", nullptr, ".2f", CDDCommonVariant(1.0),
                  CDDCommonVariant(0.01), CDDCommonVariant(20.0)),
         {kCode}},
        {floatRow("manu_relay_PID_Tn", "min", "3.1f", d0, d0, d999), {kCode}},
        {floatRow("manu_relay_PID_Tv", "min", "3.1f", d0, d0, d999), {kCode}},
        {enumRow("manu_relay_PID_charac", 1, 2), {kCode}},
        {enumRow("manu_relay_PID_mode", 0, 2), {kCode}},
        {floatRow("manu_relay_PID_pulse_period", "s", ".1f", CDDCommonVariant(10.0),
                  CDDCommonVariant(0.5), d999),
         {kCode}},
        {unsignedRow("manu_relay_PID_pulse_freq", 2, "1/min", "3u", 120, 60, CDDCommonVariant(180)),
         {kCode}},
        {floatRow("manu_relay_PID_switch_on_min", "s", "1.1f", CDDCommonVariant(0.3),
                  CDDCommonVariant(0.1), CDDCommonVariant(5.0)),
         {kCode}},
    });
  }
}

}  // namespace
