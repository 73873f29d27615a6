#pragma once
// The process-value limits: values on the scale of the main measured value
// (contact limits, PID setpoint, check thresholds and setpoint) take their
// default, maximum and display format from the operating mode, the measured
// unit and the measuring range. One column of constants per attribute, one
// entry per mode and unit; the helpers read the selectors in the order the
// device description gives and leave the fall-through of an unmatched case.
#include <string_view>

#include "variables/VariableTemplate.h"

class CDDObject;

// One value for each operating mode, and in mode mg/l for each measured unit.
struct ByModeAndUnit {
  double mgPerLitre;   // mode 0, unit 0
  double ppm;          // mode 0, unit 1
  double ppb;          // mode 0, unit 2
  double saturation;   // mode 1, %SAT
  double hectopascal;  // mode 2, hPa
};

// The maxima of the smaller (manu_measuring_range 0) and the larger range.
struct ByRange {
  ByModeAndUnit smaller;
  ByModeAndUnit larger;
};

// The upper ends of the measuring ranges.
inline constexpr ByRange kMeasuringRangeEnds{{20.0, 20.0, 20000.0, 200.0, 400.0},
                                             {60.0, 60.0, 60000.0, 600.0, 1200.0}};

// The default of the controller's and of the check's setpoint.
inline constexpr ByModeAndUnit kSetpointDefaults{5.0, 5.0, 5000.0, 50.0, 200.0};

// The default of the current mode and unit, as a floating-point value; none
// when no case matches.
void processValueDefault(VariableTemplate& v, const ByModeAndUnit& defaults);

// The maximum of the current range, mode and unit, as a floating-point
// value; the integer 1 when no case matches.
void processValueMaximum(VariableTemplate& v, const ByRange& maxima);

// "2.2f" in mode mg/l, "3.1f" otherwise; the edit format stays generic.
void processValueDisplayFormat(VariableTemplate& v);

// The whole attribute function of a value from 0.0 up to the range's upper
// end (contact limits, setpoints), whose help repeats its label: default,
// maximum and format by mode, unit and range; no constant unit, the unit
// relation gives it.
CDDObject* processValueUpToRangeEnd(VariableTemplate&& v, std::string_view text,
                                    const ByModeAndUnit& defaults);
