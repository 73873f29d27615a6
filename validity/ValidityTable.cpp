// Dispatch table of the validity functions: one entry per item id, filled
// once from the catalogue (every variable, method and menu) and the items
// that have a rule of their own.
#include <array>

#include "core/AttributeCalculation.h"

CAttributeCalculation::ValidityFunction CAttributeCalculation::validityFunctionFor(
    std::int32_t id) {
  struct OwnRule {
    std::int32_t id;
    ValidityFunction function;
  };
  // In id order; every other variable, method and menu is always valid.
  static constexpr OwnRule kOwnRules[] = {
      {17, &CAttributeCalculation::CalcValidity_manu_unit_display},
      {20, &CAttributeCalculation::CalcValidity_manu_relay_limit_switch_state},
      {21, &CAttributeCalculation::CalcValidity_manu_relay_PID_basic_load},
      {22, &CAttributeCalculation::CalcValidity_manu_current_control_stop},
      {23, &CAttributeCalculation::CalcValidity_manu_current_switch_off_delay},
      {24, &CAttributeCalculation::CalcValidity_manu_current_switch_on_delay},
      {25, &CAttributeCalculation::CalcValidity_manu_current_switch_off_value},
      {26, &CAttributeCalculation::CalcValidity_manu_current_switch_off_direction},
      {27, &CAttributeCalculation::CalcValidity_manu_current_PID_influence},
      {28, &CAttributeCalculation::CalcValidity_manu_current_k_influence},
      {223, &CAttributeCalculation::CalcValidity_manu_pressure_compensation},
      {224, &CAttributeCalculation::CalcValidity_manu_altitude},
      {232, &CAttributeCalculation::CalcValidity_manu_relay_select_relay},
      {233, &CAttributeCalculation::CalcValidity_manu_relay_function},
      {234, &CAttributeCalculation::CalcValidity_manu_relay_enabled},
      {235, &CAttributeCalculation::CalcValidity_manu_relay_pv_switch_on},
      {236, &CAttributeCalculation::CalcValidity_manu_relay_temp_switch_on},
      {237, &CAttributeCalculation::CalcValidity_manu_relay_pv_switch_off},
      {238, &CAttributeCalculation::CalcValidity_manu_relay_temp_switch_off},
      {239, &CAttributeCalculation::CalcValidity_manu_relay_switch_on_delay},
      {240, &CAttributeCalculation::CalcValidity_manu_relay_switch_off_delay},
      {241, &CAttributeCalculation::CalcValidity_manu_relay_pv_alarm_threshold},
      {242, &CAttributeCalculation::CalcValidity_manu_relay_temp_alarm_threshold},
      {243, &CAttributeCalculation::CalcValidity_manu_relay_PID_nominal_value},
      {244, &CAttributeCalculation::CalcValidity_manu_relay_PID_Kp},
      {245, &CAttributeCalculation::CalcValidity_manu_relay_PID_Tn},
      {246, &CAttributeCalculation::CalcValidity_manu_relay_PID_Tv},
      {247, &CAttributeCalculation::CalcValidity_manu_relay_PID_charac},
      {248, &CAttributeCalculation::CalcValidity_manu_relay_PID_mode},
      {249, &CAttributeCalculation::CalcValidity_manu_relay_PID_pulse_period},
      {250, &CAttributeCalculation::CalcValidity_manu_relay_PID_pulse_freq},
      {251, &CAttributeCalculation::CalcValidity_manu_relay_PID_switch_on_min},
      {252, &CAttributeCalculation::CalcValidity_manu_relay_timer_clean_time},
      {253, &CAttributeCalculation::CalcValidity_manu_relay_timer_pause_time},
      {254, &CAttributeCalculation::CalcValidity_manu_relay_timer_pause_time_min},
      {255, &CAttributeCalculation::CalcValidity_manu_relay_clean_start_pulse},
      {256, &CAttributeCalculation::CalcValidity_manu_relay_clean_start_time},
      {257, &CAttributeCalculation::CalcValidity_manu_relay_clean_time},
      {258, &CAttributeCalculation::CalcValidity_manu_relay_clean_after_time},
      {259, &CAttributeCalculation::CalcValidity_manu_relay_clean_cycles},
      {260, &CAttributeCalculation::CalcValidity_manu_relay_clean_time_pause},
      {261, &CAttributeCalculation::CalcValidity_manu_relay_clean_time_pause_min},
      {262, &CAttributeCalculation::CalcValidity_manu_relay_clean_economy},
      {263, &CAttributeCalculation::CalcValidity_manu_check_threshold_enabled},
      {264, &CAttributeCalculation::CalcValidity_manu_check_error_delay},
      {265, &CAttributeCalculation::CalcValidity_manu_check_threshold_low},
      {266, &CAttributeCalculation::CalcValidity_manu_check_threshold_high},
      {267, &CAttributeCalculation::CalcValidity_manu_check_monitoring_enabled},
      {268, &CAttributeCalculation::CalcValidity_manu_check_low_alarm_time_max},
      {269, &CAttributeCalculation::CalcValidity_manu_check_high_alarm_time_max},
      {270, &CAttributeCalculation::CalcValidity_manu_check_limit_value},
      {277, &CAttributeCalculation::CalcValidity_manu_alarm_cleaning_trigger},
      {421, &CAttributeCalculation::CalcValidity_dummy},
      {491, &CAttributeCalculation::CalcValidity_Tab_s_QL_Device_Matrix_v5},
      {501, &CAttributeCalculation::CalcValidity_Tab_s_QL_Device_Matrix_v5_ONLINE},
  };
  static const std::array<ValidityFunction, kTableSize> kTable = [] {
    std::array<ValidityFunction, kTableSize> table{};
    for (std::int32_t item = 1; item <= kItemCount; ++item) {
      const enumDDObjectKind kind = kCatalogue[item].kind;
      if (kind == DDKind_Variable || kind == DDKind_Method || kind == DDKind_Menu) {
        table[item] = &CAttributeCalculation::CalcValidity_always;
      }
    }
    for (const OwnRule& rule : kOwnRules) table[rule.id] = rule.function;
    return table;
  }();
  if (id < 1 || id > kItemCount) return nullptr;
  return kTable[id];
}
