// The validity functions of the items whose validity depends on the device's
// configuration, and of `dummy`, which is never valid. Every other variable,
// method and menu shares CalcValidity_always. Items in id order.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"

// Valid only while manu_mode equals OperatingMode::MgPerLitre; any other mode makes it invalid.
// Like every rule here, it ignores the CDDObject argument and decides only from current values
// read for the given context.
bool CAttributeCalculation::CalcValidity_manu_unit_display(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_mode, OperatingMode::MgPerLitre)});
}

// Valid when the relay function is either limit contact and the relay number is not 0. Example:
// function LimitContactTemperature and number 2: the PV atom fails, the temperature atom holds,
// the number test passes, so the result is true. With number 0 the same function gives false, and
// any other function gives false without the number being read.
bool CAttributeCalculation::CalcValidity_manu_relay_limit_switch_state(std::int32_t context,
                                                                       CDDObject*) {
  return anyAtomHoldsThenAll(
      context,
      {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactPv),
       valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactTemperature)},
      {valueIsNot(ItemId::manu_relay_number, 0)});
}

// Valid only for the PID controller function with a relay number other than 0. The atoms are
// tested in order, so when the function differs the number is never read. The same pair guards
// each PID item down to the PID mode.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_basic_load(std::int32_t context,
                                                                   CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Valid only while the current input value is exactly 1; 0 or any other value makes it invalid.
bool CAttributeCalculation::CalcValidity_manu_current_control_stop(std::int32_t context,
                                                                   CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1)});
}

// Needs both the current input and the control stop at 1. The atoms test stored values, not
// validity, so the input is tested again: input 0 with a stored control stop of 1 still gives
// false.
bool CAttributeCalculation::CalcValidity_manu_current_switch_off_delay(std::int32_t context,
                                                                       CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1),
                                valueIs(ItemId::manu_current_control_stop, 1)});
}

// Same two-atom rule as the switch-off delay. Each rule is its own function, so changing one
// leaves the others as they are.
bool CAttributeCalculation::CalcValidity_manu_current_switch_on_delay(std::int32_t context,
                                                                      CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1),
                                valueIs(ItemId::manu_current_control_stop, 1)});
}

// Same rule again: the current input and the control stop must both hold 1.
bool CAttributeCalculation::CalcValidity_manu_current_switch_off_value(std::int32_t context,
                                                                       CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1),
                                valueIs(ItemId::manu_current_control_stop, 1)});
}

// Last of the four control-stop items, all guarded by the same pair.
bool CAttributeCalculation::CalcValidity_manu_current_switch_off_direction(std::int32_t context,
                                                                           CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1),
                                valueIs(ItemId::manu_current_control_stop, 1)});
}

// Valid whenever the current input holds 1, whatever the control stop holds.
bool CAttributeCalculation::CalcValidity_manu_current_PID_influence(std::int32_t context,
                                                                    CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1)});
}

// Needs the PID influence at 1 as well as an enabled current input. Example: input 1 and influence
// 0 fails at the second atom, while input 0 fails at once.
bool CAttributeCalculation::CalcValidity_manu_current_k_influence(std::int32_t context,
                                                                  CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1),
                                valueIs(ItemId::manu_current_PID_influence, 1)});
}

// Valid only when both the S version and the pressure state hold 1.
bool CAttributeCalculation::CalcValidity_manu_pressure_compensation(std::int32_t context,
                                                                    CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_s_version_enabled, 1),
                                valueIs(ItemId::manu_pressure_state, 1)});
}

// Valid whenever the stored compensation value is 0; the S version and the pressure state are not
// tested here.
bool CAttributeCalculation::CalcValidity_manu_altitude(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_pressure_compensation, 0)});
}

// Valid for any relay number other than 0, negative ones included.
bool CAttributeCalculation::CalcValidity_manu_relay_select_relay(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIsNot(ItemId::manu_relay_number, 0)});
}

// Shares the selected relay's rule: only a relay number of 0 makes it invalid.
bool CAttributeCalculation::CalcValidity_manu_relay_function(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same single relay-number atom as the two items before.
bool CAttributeCalculation::CalcValidity_manu_relay_enabled(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIsNot(ItemId::manu_relay_number, 0)});
}

// Valid only for the PV limit contact with a relay present. The temperature limit contact shares
// the switch delays and the switch state with it, but not this item.
bool CAttributeCalculation::CalcValidity_manu_relay_pv_switch_on(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactPv),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Temperature counterpart of the PV switch-on value: it needs LimitContactTemperature instead,
// with the same relay number test.
bool CAttributeCalculation::CalcValidity_manu_relay_temp_switch_on(std::int32_t context,
                                                                   CDDObject*) {
  return allAtomsHold(context,
                      {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactTemperature),
                       valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same rule as the PV switch-on value.
bool CAttributeCalculation::CalcValidity_manu_relay_pv_switch_off(std::int32_t context,
                                                                  CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactPv),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same rule as the temperature switch-on value.
bool CAttributeCalculation::CalcValidity_manu_relay_temp_switch_off(std::int32_t context,
                                                                    CDDObject*) {
  return allAtomsHold(context,
                      {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactTemperature),
                       valueIsNot(ItemId::manu_relay_number, 0)});
}

// Valid for either limit contact, and the relay number is checked once, after the first function
// atom that matches. Example: function PidController matches neither atom, so the result is false
// without the number being read.
bool CAttributeCalculation::CalcValidity_manu_relay_switch_on_delay(std::int32_t context,
                                                                    CDDObject*) {
  return anyAtomHoldsThenAll(
      context,
      {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactPv),
       valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactTemperature)},
      {valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same any-then-all rule as the switch-on delay and the switch state.
bool CAttributeCalculation::CalcValidity_manu_relay_switch_off_delay(std::int32_t context,
                                                                     CDDObject*) {
  return anyAtomHoldsThenAll(
      context,
      {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactPv),
       valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactTemperature)},
      {valueIsNot(ItemId::manu_relay_number, 0)});
}

// PV limit contact only, like the PV switch-on and switch-off values.
bool CAttributeCalculation::CalcValidity_manu_relay_pv_alarm_threshold(std::int32_t context,
                                                                       CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactPv),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Temperature limit contact only, like the temperature switch values.
bool CAttributeCalculation::CalcValidity_manu_relay_temp_alarm_threshold(std::int32_t context,
                                                                         CDDObject*) {
  return allAtomsHold(context,
                      {valueIs(ItemId::manu_relay_function, RelayFunction::LimitContactTemperature),
                       valueIsNot(ItemId::manu_relay_number, 0)});
}

// Guarded by the PID pair: the PidController function and a relay number other than 0.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_nominal_value(std::int32_t context,
                                                                      CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same PID pair as the nominal value.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_Kp(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same PID pair.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_Tn(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same PID pair.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_Tv(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same PID pair.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_charac(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// The mode value stored for this item decides which pulse items below are valid, on top of the PID
// pair.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_mode(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Adds a third atom, PID mode PulseLength, to the PID pair. Example: function PidController, mode
// PulseFrequency and relay number 1: the second atom fails, so the result is false, while the
// pulse frequency rule gives true for the same values.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_pulse_period(std::int32_t context,
                                                                     CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIs(ItemId::manu_relay_PID_mode, PidMode::PulseLength),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Mirror of the pulse period rule, with PulseFrequency as the mode.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_pulse_freq(std::int32_t context,
                                                                   CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIs(ItemId::manu_relay_PID_mode, PidMode::PulseFrequency),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Valid together with the pulse period: same three atoms, PulseLength mode included.
bool CAttributeCalculation::CalcValidity_manu_relay_PID_switch_on_min(std::int32_t context,
                                                                      CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::PidController),
                                valueIs(ItemId::manu_relay_PID_mode, PidMode::PulseLength),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Timer function with a relay present; the three timer items share this rule.
bool CAttributeCalculation::CalcValidity_manu_relay_timer_clean_time(std::int32_t context,
                                                                     CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::Timer),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same timer rule.
bool CAttributeCalculation::CalcValidity_manu_relay_timer_pause_time(std::int32_t context,
                                                                     CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::Timer),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same timer rule.
bool CAttributeCalculation::CalcValidity_manu_relay_timer_pause_time_min(std::int32_t context,
                                                                         CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_function, RelayFunction::Timer),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Valid only when Relay3 is the selected relay, its function is Cleaning and the relay number is
// not 0. Example: Relay3 with function Timer fails at the second atom, and another selected relay
// fails at the first, whatever its function. All eight cleaning items repeat these three atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_start_pulse(std::int32_t context,
                                                                      CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same three cleaning atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_start_time(std::int32_t context,
                                                                     CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same three cleaning atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_time(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same three cleaning atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_after_time(std::int32_t context,
                                                                     CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same three cleaning atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_cycles(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same three cleaning atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_time_pause(std::int32_t context,
                                                                     CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Same three cleaning atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_time_pause_min(std::int32_t context,
                                                                         CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Last of the cleaning items, with the same three atoms.
bool CAttributeCalculation::CalcValidity_manu_relay_clean_economy(std::int32_t context,
                                                                  CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_relay_select_relay, SelectedRelay::Relay3),
                                valueIs(ItemId::manu_relay_function, RelayFunction::Cleaning),
                                valueIsNot(ItemId::manu_relay_number, 0)});
}

// Valid only while the S version value is 1; each check item below also requires this.
bool CAttributeCalculation::CalcValidity_manu_check_threshold_enabled(std::int32_t context,
                                                                      CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Same single S version test.
bool CAttributeCalculation::CalcValidity_manu_check_error_delay(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Valid for threshold_enabled values 1, 3, 4 or 6, and then only with the S version at 1. Compared
// with the high threshold's 2, 3, 5 and 6: values 3 and 6 make both thresholds valid, 1 and 4 only
// the low one, 2 and 5 only the high one, and 0 or any other value neither.
bool CAttributeCalculation::CalcValidity_manu_check_threshold_low(std::int32_t context,
                                                                  CDDObject*) {
  return anyAtomHoldsThenAll(context,
                             {valueIs(ItemId::manu_check_threshold_enabled, 1),
                              valueIs(ItemId::manu_check_threshold_enabled, 3),
                              valueIs(ItemId::manu_check_threshold_enabled, 4),
                              valueIs(ItemId::manu_check_threshold_enabled, 6)},
                             {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Any-of list 2, 3, 5 and 6. The S version test runs only after one of them matches, so with the S
// version not at 1 this is invalid whatever the selection.
bool CAttributeCalculation::CalcValidity_manu_check_threshold_high(std::int32_t context,
                                                                   CDDObject*) {
  return anyAtomHoldsThenAll(context,
                             {valueIs(ItemId::manu_check_threshold_enabled, 2),
                              valueIs(ItemId::manu_check_threshold_enabled, 3),
                              valueIs(ItemId::manu_check_threshold_enabled, 5),
                              valueIs(ItemId::manu_check_threshold_enabled, 6)},
                             {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Guarded by the S version value alone.
bool CAttributeCalculation::CalcValidity_manu_check_monitoring_enabled(std::int32_t context,
                                                                       CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Valid when monitoring is 2 or 3 and the S version is 1; any other monitoring value makes both
// alarm time maxima invalid.
bool CAttributeCalculation::CalcValidity_manu_check_low_alarm_time_max(std::int32_t context,
                                                                       CDDObject*) {
  return anyAtomHoldsThenAll(context,
                             {valueIs(ItemId::manu_check_monitoring_enabled, 2),
                              valueIs(ItemId::manu_check_monitoring_enabled, 3)},
                             {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Same rule as the low alarm time maximum.
bool CAttributeCalculation::CalcValidity_manu_check_high_alarm_time_max(std::int32_t context,
                                                                        CDDObject*) {
  return anyAtomHoldsThenAll(context,
                             {valueIs(ItemId::manu_check_monitoring_enabled, 2),
                              valueIs(ItemId::manu_check_monitoring_enabled, 3)},
                             {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Guarded by the S version value alone, like the threshold and monitoring selections.
bool CAttributeCalculation::CalcValidity_manu_check_limit_value(std::int32_t context, CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_s_version_enabled, 1)});
}

// Valid only when the cleaning function value is 1 and the current error code selection is one of
// the fifteen listed cases. The selection is read only after the first test holds. Example:
// selection 152 is valid, while 58 and 71 are not, since the list skips them.
bool CAttributeCalculation::CalcValidity_manu_alarm_cleaning_trigger(std::int32_t context,
                                                                     CDDObject*) {
  return caseSelectedWhen(context, valueIs(ItemId::manu_cleaning_function_enabled, 1),
                          ItemId::manu_alarm_error_code_select,
                          {57, 59, 61, 63, 64, 65, 66, 67, 68, 69, 70, 152, 155, 156, 157});
}

// Never valid: both arguments are ignored, and the result is false for every context.
bool CAttributeCalculation::CalcValidity_dummy(std::int32_t, CDDObject*) { return false; }

// Same condition as the control stop: the tab is valid only while the current input value is 1.
bool CAttributeCalculation::CalcValidity_Tab_s_QL_Device_Matrix_v5(std::int32_t context,
                                                                   CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1)});
}

// The online tab shares the offline tab's rule.
bool CAttributeCalculation::CalcValidity_Tab_s_QL_Device_Matrix_v5_ONLINE(std::int32_t context,
                                                                          CDDObject*) {
  return allAtomsHold(context, {valueIs(ItemId::manu_current_input_enabled, 1)});
}
