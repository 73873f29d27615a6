// The menus whose entries follow the device's configuration: the relay
// function-parameter dialog and the two transfer menus, in id order. The
// upload menu is the item download_variables and the download menu the item
// upload_variables. Every condition reads its value anew from the host.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "menus/MenuTemplate.h"
#include "menus/SharedMenuBodies.h"

namespace {

// The parameters of each relay function.
constexpr ItemId kLimitContactPv[] = {
    ItemId::manu_relay_pv_switch_on,       ItemId::manu_relay_pv_switch_off,
    ItemId::manu_relay_switch_on_delay,    ItemId::manu_relay_switch_off_delay,
    ItemId::manu_relay_pv_alarm_threshold, ItemId::manu_relay_limit_switch_state};
// Differs from kLimitContactPv only in its two switch points and its alarm threshold; the two
// delays and the switch state are the same items.
constexpr ItemId kLimitContactTemperature[] = {
    ItemId::manu_relay_temp_switch_on,       ItemId::manu_relay_temp_switch_off,
    ItemId::manu_relay_switch_on_delay,      ItemId::manu_relay_switch_off_delay,
    ItemId::manu_relay_temp_alarm_threshold, ItemId::manu_relay_limit_switch_state};
// Each menu adds more PID entries after these five, and which ones depends on the menu; see each
// use.
constexpr ItemId kPidSettings[] = {ItemId::manu_relay_PID_nominal_value, ItemId::manu_relay_PID_Kp,
                                   ItemId::manu_relay_PID_Tn, ItemId::manu_relay_PID_Tv,
                                   ItemId::manu_relay_PID_charac};
constexpr ItemId kTimer[] = {ItemId::manu_relay_timer_clean_time,
                             ItemId::manu_relay_timer_pause_time,
                             ItemId::manu_relay_timer_pause_time_min};
// Eight cleaning parameters, listed whole wherever the function is Cleaning, with no condition on
// any one of them.
constexpr ItemId kCleaning[] = {
    ItemId::manu_relay_clean_start_pulse,    ItemId::manu_relay_clean_start_time,
    ItemId::manu_relay_clean_time,           ItemId::manu_relay_clean_after_time,
    ItemId::manu_relay_clean_cycles,         ItemId::manu_relay_clean_time_pause,
    ItemId::manu_relay_clean_time_pause_min, ItemId::manu_relay_clean_economy};

// Settings both transfer menus carry unconditionally at their end.
constexpr ItemId kAlarmAndHold[] = {ItemId::manu_alarm_contact_type, ItemId::manu_alarm_delay_unit,
                                    ItemId::manu_alarm_delay, ItemId::manu_hold_configuration,
                                    ItemId::manu_hold_time};

// The altitude counts while no pressure sensor compensates; the sensor's
// compensation is read only when a sensor is present.
void altitude(MenuTemplate& m) {
  // Example: with manu_pressure_state 1 and manu_pressure_compensation 1, no altitude is listed;
  // with the state at 0, or the compensation at 0, it is.
  if (m.equal(ItemId::manu_pressure_state, 0) || m.equal(ItemId::manu_pressure_compensation, 0)) {
    m.entries({ItemId::manu_altitude});
  }
}

// The current input stops the controller (external input) or influences
// it (linear).
void currentStop(MenuTemplate& m) {
  // Only the value 1 adds the four switch-off and switch-on settings; any other value adds none.
  // The callers decide whether manu_current_control_stop itself is listed.
  if (m.equal(ItemId::manu_current_control_stop, 1)) {
    m.entries({ItemId::manu_current_switch_off_delay, ItemId::manu_current_switch_on_delay,
               ItemId::manu_current_switch_off_value, ItemId::manu_current_switch_off_direction});
  }
}

void currentInfluence(MenuTemplate& m) {
  // The same pattern: only 1 adds the influence factor, and whether manu_current_PID_influence
  // itself is listed is left to the caller.
  if (m.equal(ItemId::manu_current_PID_influence, 1)) {
    m.entries({ItemId::manu_current_k_influence});
  }
}

// The check functions of the S version, from the thresholds on.
void checkSettings(MenuTemplate& m) {
  // manu_check_threshold_enabled 1 gives the low threshold alone, 2 the high alone, 3 both with
  // low first, and any other value neither.
  if (m.equalAny(ItemId::manu_check_threshold_enabled, {1, 3})) {
    m.entries({ItemId::manu_check_threshold_low});
  }
  if (m.equalAny(ItemId::manu_check_threshold_enabled, {2, 3})) {
    m.entries({ItemId::manu_check_threshold_high});
  }
  // Listed whatever it holds, and before it is tested, so the monitoring choice always appears
  // ahead of its own dependent entries.
  m.entries({ItemId::manu_check_monitoring_enabled});
  // Example: monitoring 2 or 3 adds both maximum alarm times; 0 or 1 adds neither.
  if (m.equalAny(ItemId::manu_check_monitoring_enabled, {2, 3})) {
    m.entries({ItemId::manu_check_low_alarm_time_max, ItemId::manu_check_high_alarm_time_max});
  }
  // The limit value closes the list on every path.
  m.entries({ItemId::manu_check_limit_value});
}

}  // namespace

// The parameters of the selected relay's function.
CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_set_function_param(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Function settings  |de|Einstellungen  |fr|Paramètres  |it|Impostazioni"_t);
  // The selected relay and its function are wrapped in readOnly; only manu_relay_enabled is not.
  m.entries({readOnly(ItemId::manu_relay_select_relay), readOnly(ItemId::manu_relay_function),
             ItemId::manu_relay_enabled});
  // The function is selected once for the whole chain. A value that matches none of the five
  // functions leaves the dialog with only its three leading entries.
  if (const auto function = m.select(ItemId::manu_relay_function);
      function.is(RelayFunction::LimitContactPv)) {
    // Both limit-contact lists go with readOnlyOf(kLimitSwitchState) here, where the upload passes
    // kNoneReadOnly for the same lists.
    m.entries(kLimitContactPv, readOnlyOf(kLimitSwitchState));
  } else if (function.is(RelayFunction::LimitContactTemperature)) {
    m.entries(kLimitContactTemperature, readOnlyOf(kLimitSwitchState));
  } else if (function.is(RelayFunction::PidController)) {
    m.entries(kPidSettings, kNoneReadOnly);
    // Unlike the upload, the dialog lists both the pulse-length and the frequency settings
    // whatever manu_relay_PID_mode holds.
    m.entries({ItemId::manu_relay_PID_mode, ItemId::manu_relay_PID_pulse_period,
               ItemId::manu_relay_PID_pulse_freq, ItemId::manu_relay_PID_switch_on_min,
               ItemId::manu_relay_PID_basic_load});
  } else if (function.is(RelayFunction::Timer)) {
    m.entries(kTimer, kNoneReadOnly);
  } else if (function.is(RelayFunction::Cleaning)) {
    m.entries(kCleaning, kNoneReadOnly);
  }
  return m.done();
}

// The upload: what the host reads from the device, after the pre-read
// actions have fetched the values the conditions test.
CDDObject* CAttributeCalculation::CalcAttributes_download_variables(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("&Upload Menu  |de|&Uploadmenü  |fr|Menu &Upload  |it|Menu Cari&ca  |es|&Menú Cargar"_t);
  m.preReadActions({ItemId::pre_read_download_variables, ItemId::pre_read_dependencies_level_1,
                    ItemId::pre_read_dependencies_level_2});
  // These twenty entries are listed with no condition.
  m.entries({ItemId::phys_blk_profile_rev,
             ItemId::phys_st_rev,
             ItemId::phys_tag_desc,
             ItemId::phys_software_rev,
             ItemId::phys_hardware_rev,
             ItemId::phys_manufacturer_id,
             ItemId::phys_device_id,
             ItemId::phys_serial_num,
             ItemId::phys_device_certification,
             ItemId::phys_descriptor,
             ItemId::phys_message,
             ItemId::phys_install_date,
             ItemId::phys_actual_error_code,
             ItemId::phys_device_bus_address,
             ItemId::phys_device_software_number,
             ItemId::manu_meas_value_main,
             ItemId::manu_meas_value_temperature,
             ItemId::manu_analog_value,
             ItemId::manu_alarm_error_state,
             ItemId::manu_alarm_contact_enabled});
  // The diagnostic codes that can trigger a cleaning.
  if (m.equal(ItemId::manu_cleaning_function_enabled, 1) &&
      m.equalAny(ItemId::manu_alarm_error_code_select,
                 {57, 59, 61, 63, 64, 65, 66, 67, 68, 69, 70, 152, 155, 156, 157})) {
    // Both tests must hold: cleaning enabled at 1 and the selected code among the fifteen listed.
    // With cleaning not at 1, && stops there, so the code is never tested.
    m.entries({ItemId::manu_alarm_cleaning_trigger});
  }
  // Only the OperatingMode::MgPerLitre mode adds the unit display; here manu_mode itself is not
  // listed, while the download lists it just before this test.
  if (m.equal(ItemId::manu_mode, OperatingMode::MgPerLitre)) m.entries({ItemId::manu_unit_display});
  altitude(m);
  // manu_measuring_range appears in the upload only; the download goes from the altitude straight
  // to the damping.
  m.entries(
      {ItemId::manu_measuring_range, ItemId::manu_damping_measure_value, ItemId::manu_salinity});
  // The upload lists neither manu_current_control_stop nor manu_current_PID_influence, only the
  // settings each one enables; the download lists both switches as well.
  if (m.equal(ItemId::manu_current_input_enabled, 1)) {
    currentStop(m);
    currentInfluence(m);
  }
  // manu_check_threshold_enabled is not listed here, though checkSettings tests it; the download
  // lists it first.
  if (m.equal(ItemId::manu_s_version_enabled, 1)) {
    m.entries({ItemId::manu_check_error_delay});
    checkSettings(m);
  }
  m.entries(kAlarmAndHold, kNoneReadOnly);
  m.entries({ItemId::manu_SW_version, ItemId::manu_serial_num});
  // Any relay count other than 0 adds the relay part. manu_relay_function is tested but, unlike in
  // the dialog, not listed.
  if (m.notEqual(ItemId::manu_relay_number, 0)) {
    m.entries({ItemId::manu_relay_select_relay, ItemId::manu_relay_enabled});
    if (const auto function = m.select(ItemId::manu_relay_function);
        function.is(RelayFunction::LimitContactPv)) {
      m.entries(kLimitContactPv, kNoneReadOnly);
    } else if (function.is(RelayFunction::LimitContactTemperature)) {
      m.entries(kLimitContactTemperature, kNoneReadOnly);
    } else if (function.is(RelayFunction::PidController)) {
      m.entries(kPidSettings, kNoneReadOnly);
      // Example: the PulseLength mode gives the pulse period and the minimum switch-on time, and
      // any other mode gives the pulse frequency instead; the basic load follows either way.
      if (m.equal(ItemId::manu_relay_PID_mode, PidMode::PulseLength)) {
        m.entries({ItemId::manu_relay_PID_pulse_period, ItemId::manu_relay_PID_switch_on_min});
      } else {
        m.entries({ItemId::manu_relay_PID_pulse_freq});
      }
      m.entries({ItemId::manu_relay_PID_basic_load});
    } else if (function.is(RelayFunction::Timer)) {
      m.entries(kTimer, kNoneReadOnly);
    } else if (function.is(RelayFunction::Cleaning)) {
      m.entries(kCleaning, kNoneReadOnly);
    }
  }
  return m.done();
}

// The download: what the host writes to the device, between unlocking it
// and locking it again.
CDDObject* CAttributeCalculation::CalcAttributes_upload_variables(std::int32_t context,
                                                                  CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "&Download Menu  |de|&Downloadmenü  |fr|Menu &Download  |it|Menu Scar&ica  "
      "|es|&Menú Descargar"_t);
  // Three pre-write actions are set before the entries, and one post-write action at the end.
  m.preWriteActions({ItemId::pre_write_upload_variables_lock, ItemId::pre_write_dependencies,
                     ItemId::method_WriteToDevice_PRE_WRITE});
  m.entries({ItemId::manu_mode_local, ItemId::phys_tag_desc, ItemId::phys_descriptor,
             ItemId::phys_message});
  // Older software has no installation date.
  if (m.atLeast(ItemId::manu_SW_version, 222)) m.entries({ItemId::phys_install_date});
  // manu_mode is listed before it is tested, so the unit display, when present, follows the mode
  // it depends on.
  m.entries({ItemId::manu_mode});
  if (m.equal(ItemId::manu_mode, OperatingMode::MgPerLitre)) m.entries({ItemId::manu_unit_display});
  // Compensation is offered only when manu_pressure_state is not 0. altitude(m) then adds the
  // altitude when the state is 0 or the compensation reads 0, so with the state at 0 the altitude
  // appears in place of the compensation.
  if (m.notEqual(ItemId::manu_pressure_state, 0)) {
    m.entries({ItemId::manu_pressure_compensation});
  }
  altitude(m);
  m.entries({ItemId::manu_damping_measure_value, ItemId::manu_salinity});
  if (m.equal(ItemId::manu_current_input_enabled, 1)) {
    // Each switch is listed just before the settings it enables, so a switch set to 1 appears
    // together with its dependent entries.
    m.entries({ItemId::manu_current_control_stop});
    currentStop(m);
    m.entries({ItemId::manu_current_PID_influence});
    currentInfluence(m);
  }
  if (m.equal(ItemId::manu_s_version_enabled, 1)) {
    m.entries({ItemId::manu_check_threshold_enabled, ItemId::manu_check_error_delay});
    checkSettings(m);
  }
  // The same closing settings as the upload, but the download ends here, with no software version,
  // serial number or relay entries.
  m.entries(kAlarmAndHold, kNoneReadOnly);
  m.postWriteActions({ItemId::post_write_upload_variables_lock});
  return m.done();
}
