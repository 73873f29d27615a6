// The command table: one row per command in ascending id, giving where its
// data lies (physical_block and an index relative to it, or slot 1 and an
// index within it), its operation, and the variables of its one transaction
// in wire order, a variable read twice standing twice.
#include <algorithm>

#include "core/TransactionSets.h"

namespace {

// Each row's variables, kept with static storage so the row can point at them.
template <ItemId... variables>
constexpr ItemId kItems[] = {variables...};

constexpr CommandAddress kPhysicalBlock{ItemId::physical_block, 0};
constexpr CommandAddress kSlot1{ItemId{}, 1};
constexpr enumDDCommandOperationType kRead = DDOperation_Read;
constexpr enumDDCommandOperationType kWrite = DDOperation_Write;

// Index 0 is the block's 20-byte header record: read_phys_blk takes every
// field, read__KSB__profile_rev only the profile revision (fillers of the same
// widths elsewhere); four fields a line, so the two line up.
// clang-format off
constexpr CommandRow kCommandTable[] = {
    // Block-addressed, by index relative to physical_block: the block's
    // parameters and records.
    {ItemId::read__KSB__phys_device_man_id, kPhysicalBlock, 10, kRead, kItems<ItemId::__KSB__phys_device_man_id>},
    {ItemId::read__KSB__phys_device_id, kPhysicalBlock, 11, kRead, kItems<ItemId::__KSB__phys_device_id>},
    {ItemId::read__KSB__software_rev, kPhysicalBlock, 8, kRead, kItems<ItemId::__KSB__phys_software_rev>},
    {ItemId::read__KSB__profile_rev, kPhysicalBlock, 0, kRead, kItems<
        ItemId::__KSB__dummy__8bit, ItemId::__KSB__dummy__8bit, ItemId::__KSB__dummy__8bit, ItemId::__KSB__dummy__8bit,
        ItemId::__KSB__dummy__32bit, ItemId::__KSB__dummy__16bit, ItemId::__KSB__dummy__16bit, ItemId::__KSB__phys_profile_rev,
        ItemId::__KSB__dummy__8bit, ItemId::__KSB__dummy__16bit, ItemId::__KSB__dummy__16bit, ItemId::__KSB__dummy__8bit>},
    {ItemId::read_phys_software_rev_numeric, kPhysicalBlock, 8, kRead, kItems<
        ItemId::phys_software_rev_000, ItemId::phys_software_rev_001, ItemId::phys_software_rev_002,
        ItemId::phys_software_rev_003, ItemId::phys_software_rev_004, ItemId::phys_software_rev_005,
        ItemId::phys_software_rev_rest>},
    {ItemId::read_phys_blk, kPhysicalBlock, 0, kRead, kItems<
        ItemId::phys_blk_reserve, ItemId::phys_blk_object, ItemId::phys_blk_parent_class, ItemId::phys_blk_class,
        ItemId::phys_blk_dd_reference, ItemId::phys_blk_dd_rev, ItemId::phys_blk_profile, ItemId::phys_blk_profile_rev,
        ItemId::phys_blk_execution_time, ItemId::phys_blk_highest_rel_offset, ItemId::phys_blk_index_view_1, ItemId::phys_blk_num_view_lists>},
    {ItemId::read_phys_st_rev, kPhysicalBlock, 1, kRead, kItems<ItemId::phys_st_rev>},
    {ItemId::read_phys_tag_desc, kPhysicalBlock, 2, kRead, kItems<ItemId::phys_tag_desc>},
    {ItemId::write_phys_tag_desc, kPhysicalBlock, 2, kWrite, kItems<ItemId::phys_tag_desc>},
    {ItemId::read_phys_strategy, kPhysicalBlock, 3, kRead, kItems<ItemId::phys_strategy>},
    {ItemId::write_phys_strategy, kPhysicalBlock, 3, kWrite, kItems<ItemId::phys_strategy>},
    {ItemId::read_phys_alert_key, kPhysicalBlock, 4, kRead, kItems<ItemId::phys_alert_key>},
    {ItemId::write_phys_alert_key, kPhysicalBlock, 4, kWrite, kItems<ItemId::phys_alert_key>},
    {ItemId::read_phys_target_mode, kPhysicalBlock, 5, kRead, kItems<ItemId::phys_target_mode>},
    {ItemId::write_phys_target_mode, kPhysicalBlock, 5, kWrite, kItems<ItemId::phys_target_mode>},
    {ItemId::read_phys_mode, kPhysicalBlock, 6, kRead, kItems<
        ItemId::phys_actual_mode, ItemId::phys_permitted_mode, ItemId::phys_normal_mode>},
    {ItemId::read_phys_alarm, kPhysicalBlock, 7, kRead, kItems<
        ItemId::phys_current_state_alarm_sum, ItemId::phys_unacknowledged_state_alarm_sum,
        ItemId::phys_unreported_state_alarm_sum, ItemId::phys_disabled_state_alarm_sum>},
    {ItemId::read_phys_software_rev, kPhysicalBlock, 8, kRead, kItems<ItemId::phys_software_rev>},
    {ItemId::read_phys_hardware_rev, kPhysicalBlock, 9, kRead, kItems<ItemId::phys_hardware_rev>},
    {ItemId::read_phys_manufacturer_id, kPhysicalBlock, 10, kRead, kItems<ItemId::phys_manufacturer_id>},
    {ItemId::read_phys_device_id, kPhysicalBlock, 11, kRead, kItems<ItemId::phys_device_id>},
    {ItemId::read_phys_serial_num, kPhysicalBlock, 12, kRead, kItems<ItemId::phys_serial_num>},
    {ItemId::read_phys_diagnosis, kPhysicalBlock, 13, kRead, kItems<ItemId::phys_diagnosis>},
    {ItemId::read_phys_diagnosis_extension, kPhysicalBlock, 14, kRead, kItems<ItemId::phys_diagnosis_extension>},
    {ItemId::read_phys_diagnosis_mask, kPhysicalBlock, 15, kRead, kItems<ItemId::phys_diagnosis_mask>},
    {ItemId::read_phys_diagnosis_extension_mask, kPhysicalBlock, 16, kRead, kItems<ItemId::phys_diagnosis_extension_mask>},
    {ItemId::read_phys_device_certification, kPhysicalBlock, 17, kRead, kItems<ItemId::phys_device_certification>},
    {ItemId::write_phys_device_certification, kPhysicalBlock, 17, kWrite, kItems<ItemId::phys_device_certification>},
    {ItemId::read_phys_security_locking, kPhysicalBlock, 18, kRead, kItems<ItemId::phys_security_locking>},
    {ItemId::write_phys_security_locking, kPhysicalBlock, 18, kWrite, kItems<ItemId::phys_security_locking>},
    {ItemId::write_phys_factory_reset, kPhysicalBlock, 19, kWrite, kItems<ItemId::phys_factory_reset>},
    {ItemId::read_phys_descriptor, kPhysicalBlock, 30, kRead, kItems<ItemId::phys_descriptor>},
    {ItemId::write_phys_descriptor, kPhysicalBlock, 30, kWrite, kItems<ItemId::phys_descriptor>},
    {ItemId::read_phys_message, kPhysicalBlock, 31, kRead, kItems<ItemId::phys_message>},
    {ItemId::write_phys_message, kPhysicalBlock, 31, kWrite, kItems<ItemId::phys_message>},
    {ItemId::read_phys_install_date, kPhysicalBlock, 32, kRead, kItems<ItemId::phys_install_date>},
    {ItemId::write_phys_install_date, kPhysicalBlock, 32, kWrite, kItems<ItemId::phys_install_date>},
    {ItemId::read_phys_actual_error_code, kPhysicalBlock, 48, kRead, kItems<ItemId::phys_actual_error_code>},
    {ItemId::read_phys_device_bus_address, kPhysicalBlock, 53, kRead, kItems<ItemId::phys_device_bus_address>},
    {ItemId::read_phys_device_software_number, kPhysicalBlock, 54, kRead, kItems<ItemId::phys_device_software_number>},

    // Slot 1: measurement, contacts, PID controller, timer and cleaning.
    {ItemId::read_manu_meas_value_main, kSlot1, 108, kRead, kItems<ItemId::manu_meas_value_main>},
    {ItemId::read_manu_meas_value_temperature, kSlot1, 109, kRead, kItems<ItemId::manu_meas_value_temperature>},
    {ItemId::read_manu_mode, kSlot1, 110, kRead, kItems<ItemId::manu_mode>},
    {ItemId::write_manu_mode, kSlot1, 110, kWrite, kItems<ItemId::manu_mode>},
    {ItemId::read_manu_pressure_compensation, kSlot1, 111, kRead, kItems<ItemId::manu_pressure_compensation>},
    {ItemId::write_manu_pressure_compensation, kSlot1, 111, kWrite, kItems<ItemId::manu_pressure_compensation>},
    {ItemId::read_manu_altitude, kSlot1, 112, kRead, kItems<ItemId::manu_altitude>},
    {ItemId::write_manu_altitude, kSlot1, 112, kWrite, kItems<ItemId::manu_altitude>},
    {ItemId::read_manu_damping_measure_value, kSlot1, 113, kRead, kItems<ItemId::manu_damping_measure_value>},
    {ItemId::write_manu_damping_measure_value, kSlot1, 113, kWrite, kItems<ItemId::manu_damping_measure_value>},
    {ItemId::read_manu_analog_value, kSlot1, 114, kRead, kItems<ItemId::manu_analog_value>},
    {ItemId::read_manu_salinity, kSlot1, 115, kRead, kItems<ItemId::manu_salinity>},
    {ItemId::write_manu_salinity, kSlot1, 115, kWrite, kItems<ItemId::manu_salinity>},
    {ItemId::read_manu_temperature_process_entry, kSlot1, 116, kRead, kItems<ItemId::manu_temperature_process_entry>},
    {ItemId::write_manu_temperature_process_entry, kSlot1, 116, kWrite, kItems<ItemId::manu_temperature_process_entry>},
    {ItemId::read_manu_temperature_offset, kSlot1, 117, kRead, kItems<ItemId::manu_temperature_offset>},
    {ItemId::write_manu_temperature_offset, kSlot1, 117, kWrite, kItems<ItemId::manu_temperature_offset>},
    {ItemId::read_manu_relay_select_relay, kSlot1, 120, kRead, kItems<ItemId::manu_relay_select_relay>},
    {ItemId::write_manu_relay_select_relay, kSlot1, 120, kWrite, kItems<ItemId::manu_relay_select_relay>},
    {ItemId::read_manu_relay_function, kSlot1, 121, kRead, kItems<ItemId::manu_relay_function>},
    {ItemId::write_manu_relay_function, kSlot1, 121, kWrite, kItems<ItemId::manu_relay_function>},
    {ItemId::read_manu_relay_enabled, kSlot1, 122, kRead, kItems<ItemId::manu_relay_enabled>},
    {ItemId::write_manu_relay_enabled, kSlot1, 122, kWrite, kItems<ItemId::manu_relay_enabled>},
    {ItemId::read_manu_relay_pv_switch_on, kSlot1, 123, kRead, kItems<ItemId::manu_relay_pv_switch_on>},
    {ItemId::write_manu_relay_pv_switch_on, kSlot1, 123, kWrite, kItems<ItemId::manu_relay_pv_switch_on>},
    {ItemId::read_manu_relay_temp_switch_on, kSlot1, 123, kRead, kItems<ItemId::manu_relay_temp_switch_on>},
    {ItemId::write_manu_relay_temp_switch_on, kSlot1, 123, kWrite, kItems<ItemId::manu_relay_temp_switch_on>},
    {ItemId::read_manu_relay_pv_switch_off, kSlot1, 124, kRead, kItems<ItemId::manu_relay_pv_switch_off>},
    {ItemId::write_manu_relay_pv_switch_off, kSlot1, 124, kWrite, kItems<ItemId::manu_relay_pv_switch_off>},
    {ItemId::read_manu_relay_temp_switch_off, kSlot1, 124, kRead, kItems<ItemId::manu_relay_temp_switch_off>},
    {ItemId::write_manu_relay_temp_switch_off, kSlot1, 124, kWrite, kItems<ItemId::manu_relay_temp_switch_off>},
    {ItemId::read_manu_relay_switch_on_delay, kSlot1, 125, kRead, kItems<ItemId::manu_relay_switch_on_delay>},
    {ItemId::write_manu_relay_switch_on_delay, kSlot1, 125, kWrite, kItems<ItemId::manu_relay_switch_on_delay>},
    {ItemId::read_manu_relay_switch_off_delay, kSlot1, 126, kRead, kItems<ItemId::manu_relay_switch_off_delay>},
    {ItemId::write_manu_relay_switch_off_delay, kSlot1, 126, kWrite, kItems<ItemId::manu_relay_switch_off_delay>},
    {ItemId::read_manu_relay_pv_alarm_threshold, kSlot1, 127, kRead, kItems<ItemId::manu_relay_pv_alarm_threshold>},
    {ItemId::write_manu_relay_pv_alarm_threshold, kSlot1, 127, kWrite, kItems<ItemId::manu_relay_pv_alarm_threshold>},
    {ItemId::read_manu_relay_temp_alarm_threshold, kSlot1, 127, kRead, kItems<ItemId::manu_relay_temp_alarm_threshold>},
    {ItemId::write_manu_relay_temp_alarm_threshold, kSlot1, 127, kWrite, kItems<ItemId::manu_relay_temp_alarm_threshold>},
    {ItemId::read_manu_relay_PID_nominal_value, kSlot1, 128, kRead, kItems<ItemId::manu_relay_PID_nominal_value>},
    {ItemId::write_manu_relay_PID_nominal_value, kSlot1, 128, kWrite, kItems<ItemId::manu_relay_PID_nominal_value>},
    {ItemId::read_manu_relay_PID_Kp, kSlot1, 129, kRead, kItems<ItemId::manu_relay_PID_Kp>},
    {ItemId::write_manu_relay_PID_Kp, kSlot1, 129, kWrite, kItems<ItemId::manu_relay_PID_Kp>},
    {ItemId::read_manu_relay_PID_Tn, kSlot1, 130, kRead, kItems<ItemId::manu_relay_PID_Tn>},
    {ItemId::write_manu_relay_PID_Tn, kSlot1, 130, kWrite, kItems<ItemId::manu_relay_PID_Tn>},
    {ItemId::read_manu_relay_PID_Tv, kSlot1, 131, kRead, kItems<ItemId::manu_relay_PID_Tv>},
    {ItemId::write_manu_relay_PID_Tv, kSlot1, 131, kWrite, kItems<ItemId::manu_relay_PID_Tv>},
    {ItemId::read_manu_relay_PID_charac, kSlot1, 132, kRead, kItems<ItemId::manu_relay_PID_charac>},
    {ItemId::write_manu_relay_PID_charac, kSlot1, 132, kWrite, kItems<ItemId::manu_relay_PID_charac>},
    {ItemId::read_manu_relay_PID_mode, kSlot1, 133, kRead, kItems<ItemId::manu_relay_PID_mode>},
    {ItemId::write_manu_relay_PID_mode, kSlot1, 133, kWrite, kItems<ItemId::manu_relay_PID_mode>},
    {ItemId::read_manu_relay_PID_pulse_period, kSlot1, 134, kRead, kItems<ItemId::manu_relay_PID_pulse_period>},
    {ItemId::write_manu_relay_PID_pulse_period, kSlot1, 134, kWrite, kItems<ItemId::manu_relay_PID_pulse_period>},
    {ItemId::read_manu_relay_PID_pulse_freq, kSlot1, 135, kRead, kItems<ItemId::manu_relay_PID_pulse_freq>},
    {ItemId::write_manu_relay_PID_pulse_freq, kSlot1, 135, kWrite, kItems<ItemId::manu_relay_PID_pulse_freq>},
    {ItemId::read_manu_relay_PID_switch_on_min, kSlot1, 136, kRead, kItems<ItemId::manu_relay_PID_switch_on_min>},
    {ItemId::write_manu_relay_PID_switch_on_min, kSlot1, 136, kWrite, kItems<ItemId::manu_relay_PID_switch_on_min>},
    {ItemId::read_manu_relay_timer_clean_time, kSlot1, 137, kRead, kItems<ItemId::manu_relay_timer_clean_time>},
    {ItemId::write_manu_relay_timer_clean_time, kSlot1, 137, kWrite, kItems<ItemId::manu_relay_timer_clean_time>},
    {ItemId::read_manu_relay_timer_pause_time, kSlot1, 138, kRead, kItems<ItemId::manu_relay_timer_pause_time>},
    {ItemId::write_manu_relay_timer_pause_time, kSlot1, 138, kWrite, kItems<ItemId::manu_relay_timer_pause_time>},
    {ItemId::read_manu_relay_timer_pause_time_min, kSlot1, 139, kRead, kItems<ItemId::manu_relay_timer_pause_time_min>},
    {ItemId::write_manu_relay_timer_pause_time_min, kSlot1, 139, kWrite, kItems<ItemId::manu_relay_timer_pause_time_min>},
    {ItemId::read_manu_relay_clean_start_pulse, kSlot1, 140, kRead, kItems<ItemId::manu_relay_clean_start_pulse>},
    {ItemId::write_manu_relay_clean_start_pulse, kSlot1, 140, kWrite, kItems<ItemId::manu_relay_clean_start_pulse>},
    {ItemId::read_manu_relay_clean_start_time, kSlot1, 141, kRead, kItems<ItemId::manu_relay_clean_start_time>},
    {ItemId::write_manu_relay_clean_start_time, kSlot1, 141, kWrite, kItems<ItemId::manu_relay_clean_start_time>},
    {ItemId::read_manu_relay_clean_time, kSlot1, 142, kRead, kItems<ItemId::manu_relay_clean_time>},
    {ItemId::write_manu_relay_clean_time, kSlot1, 142, kWrite, kItems<ItemId::manu_relay_clean_time>},
    {ItemId::read_manu_relay_clean_after_time, kSlot1, 143, kRead, kItems<ItemId::manu_relay_clean_after_time>},
    {ItemId::write_manu_relay_clean_after_time, kSlot1, 143, kWrite, kItems<ItemId::manu_relay_clean_after_time>},
    {ItemId::read_manu_relay_clean_cycles, kSlot1, 144, kRead, kItems<ItemId::manu_relay_clean_cycles>},
    {ItemId::write_manu_relay_clean_cycles, kSlot1, 144, kWrite, kItems<ItemId::manu_relay_clean_cycles>},
    {ItemId::read_manu_relay_clean_time_pause, kSlot1, 145, kRead, kItems<ItemId::manu_relay_clean_time_pause>},
    {ItemId::write_manu_relay_clean_time_pause, kSlot1, 145, kWrite, kItems<ItemId::manu_relay_clean_time_pause>},
    {ItemId::read_manu_relay_clean_time_pause_min, kSlot1, 146, kRead, kItems<ItemId::manu_relay_clean_time_pause_min>},
    {ItemId::write_manu_relay_clean_time_pause_min, kSlot1, 146, kWrite, kItems<ItemId::manu_relay_clean_time_pause_min>},
    {ItemId::read_manu_relay_clean_economy, kSlot1, 147, kRead, kItems<ItemId::manu_relay_clean_economy>},
    {ItemId::write_manu_relay_clean_economy, kSlot1, 147, kWrite, kItems<ItemId::manu_relay_clean_economy>},

    // Slot 1: check, alarm, hold, service, device data, current input, and
    // the diagnostic copies.
    {ItemId::read_manu_check_threshold_enabled, kSlot1, 148, kRead, kItems<ItemId::manu_check_threshold_enabled>},
    {ItemId::write_manu_check_threshold_enabled, kSlot1, 148, kWrite, kItems<ItemId::manu_check_threshold_enabled>},
    {ItemId::read_manu_check_error_delay, kSlot1, 149, kRead, kItems<ItemId::manu_check_error_delay>},
    {ItemId::write_manu_check_error_delay, kSlot1, 149, kWrite, kItems<ItemId::manu_check_error_delay>},
    {ItemId::read_manu_check_threshold_low, kSlot1, 150, kRead, kItems<ItemId::manu_check_threshold_low>},
    {ItemId::write_manu_check_threshold_low, kSlot1, 150, kWrite, kItems<ItemId::manu_check_threshold_low>},
    {ItemId::read_manu_check_threshold_high, kSlot1, 151, kRead, kItems<ItemId::manu_check_threshold_high>},
    {ItemId::write_manu_check_threshold_high, kSlot1, 151, kWrite, kItems<ItemId::manu_check_threshold_high>},
    {ItemId::read_manu_check_monitoring_enabled, kSlot1, 152, kRead, kItems<ItemId::manu_check_monitoring_enabled>},
    {ItemId::write_manu_check_monitoring_enabled, kSlot1, 152, kWrite, kItems<ItemId::manu_check_monitoring_enabled>},
    {ItemId::read_manu_check_low_alarm_time_max, kSlot1, 153, kRead, kItems<ItemId::manu_check_low_alarm_time_max>},
    {ItemId::write_manu_check_low_alarm_time_max, kSlot1, 153, kWrite, kItems<ItemId::manu_check_low_alarm_time_max>},
    {ItemId::read_manu_check_high_alarm_time_max, kSlot1, 154, kRead, kItems<ItemId::manu_check_high_alarm_time_max>},
    {ItemId::write_manu_check_high_alarm_time_max, kSlot1, 154, kWrite, kItems<ItemId::manu_check_high_alarm_time_max>},
    {ItemId::read_manu_check_limit_value, kSlot1, 155, kRead, kItems<ItemId::manu_check_limit_value>},
    {ItemId::write_manu_check_limit_value, kSlot1, 155, kWrite, kItems<ItemId::manu_check_limit_value>},
    {ItemId::read_manu_alarm_contact_type, kSlot1, 156, kRead, kItems<ItemId::manu_alarm_contact_type>},
    {ItemId::write_manu_alarm_contact_type, kSlot1, 156, kWrite, kItems<ItemId::manu_alarm_contact_type>},
    {ItemId::read_manu_alarm_delay_unit, kSlot1, 157, kRead, kItems<ItemId::manu_alarm_delay_unit>},
    {ItemId::write_manu_alarm_delay_unit, kSlot1, 157, kWrite, kItems<ItemId::manu_alarm_delay_unit>},
    {ItemId::read_manu_alarm_delay, kSlot1, 158, kRead, kItems<ItemId::manu_alarm_delay>},
    {ItemId::write_manu_alarm_delay, kSlot1, 158, kWrite, kItems<ItemId::manu_alarm_delay>},
    {ItemId::read_manu_alarm_error_code_select, kSlot1, 159, kRead, kItems<ItemId::manu_alarm_error_code_select>},
    {ItemId::write_manu_alarm_error_code_select, kSlot1, 159, kWrite, kItems<ItemId::manu_alarm_error_code_select>},
    {ItemId::read_manu_alarm_error_state, kSlot1, 160, kRead, kItems<ItemId::manu_alarm_error_state>},
    {ItemId::read_manu_alarm_contact_enabled, kSlot1, 161, kRead, kItems<ItemId::manu_alarm_contact_enabled>},
    {ItemId::write_manu_alarm_contact_enabled, kSlot1, 161, kWrite, kItems<ItemId::manu_alarm_contact_enabled>},
    {ItemId::read_manu_alarm_cleaning_trigger, kSlot1, 162, kRead, kItems<ItemId::manu_alarm_cleaning_trigger>},
    {ItemId::write_manu_alarm_cleaning_trigger, kSlot1, 162, kWrite, kItems<ItemId::manu_alarm_cleaning_trigger>},
    {ItemId::read_manu_alarm_enable_code, kSlot1, 163, kRead, kItems<ItemId::manu_alarm_enable_code>},
    {ItemId::write_manu_alarm_enable_code, kSlot1, 163, kWrite, kItems<ItemId::manu_alarm_enable_code>},
    {ItemId::read_manu_hold_configuration, kSlot1, 164, kRead, kItems<ItemId::manu_hold_configuration>},
    {ItemId::write_manu_hold_configuration, kSlot1, 164, kWrite, kItems<ItemId::manu_hold_configuration>},
    {ItemId::read_manu_hold_time, kSlot1, 165, kRead, kItems<ItemId::manu_hold_time>},
    {ItemId::write_manu_hold_time, kSlot1, 165, kWrite, kItems<ItemId::manu_hold_time>},
    {ItemId::read_manu_s_version_enabled, kSlot1, 166, kRead, kItems<ItemId::manu_s_version_enabled>},
    {ItemId::read_manu_cleaning_function_enabled, kSlot1, 167, kRead, kItems<ItemId::manu_cleaning_function_enabled>},
    {ItemId::read_manu_reset_device, kSlot1, 168, kRead, kItems<ItemId::manu_reset_device>},
    {ItemId::write_manu_reset_device, kSlot1, 168, kWrite, kItems<ItemId::manu_reset_device>},
    {ItemId::read_manu_SW_version, kSlot1, 169, kRead, kItems<ItemId::manu_SW_version>},
    {ItemId::read_manu_relay_number, kSlot1, 170, kRead, kItems<ItemId::manu_relay_number>},
    {ItemId::read_manu_measuring_range, kSlot1, 171, kRead, kItems<ItemId::manu_measuring_range>},
    {ItemId::write_manu_measuring_range, kSlot1, 171, kWrite, kItems<ItemId::manu_measuring_range>},
    {ItemId::read_manu_pressure_state, kSlot1, 172, kRead, kItems<ItemId::manu_pressure_state>},
    {ItemId::read_manu_relay_limit_switch_state, kSlot1, 173, kRead, kItems<ItemId::manu_relay_limit_switch_state>},
    {ItemId::read_manu_serial_num, kSlot1, 188, kRead, kItems<ItemId::manu_serial_num>},
    {ItemId::read_manu_relay_PID_basic_load, kSlot1, 189, kRead, kItems<ItemId::manu_relay_PID_basic_load>},
    {ItemId::write_manu_relay_PID_basic_load, kSlot1, 189, kWrite, kItems<ItemId::manu_relay_PID_basic_load>},
    {ItemId::read_manu_unit_display, kSlot1, 190, kRead, kItems<ItemId::manu_unit_display>},
    {ItemId::write_manu_unit_display, kSlot1, 190, kWrite, kItems<ItemId::manu_unit_display>},
    {ItemId::read_manu_current_control_stop, kSlot1, 199, kRead, kItems<ItemId::manu_current_control_stop>},
    {ItemId::write_manu_current_control_stop, kSlot1, 199, kWrite, kItems<ItemId::manu_current_control_stop>},
    {ItemId::read_manu_current_switch_off_delay, kSlot1, 200, kRead, kItems<ItemId::manu_current_switch_off_delay>},
    {ItemId::write_manu_current_switch_off_delay, kSlot1, 200, kWrite, kItems<ItemId::manu_current_switch_off_delay>},
    {ItemId::read_manu_current_switch_on_delay, kSlot1, 201, kRead, kItems<ItemId::manu_current_switch_on_delay>},
    {ItemId::write_manu_current_switch_on_delay, kSlot1, 201, kWrite, kItems<ItemId::manu_current_switch_on_delay>},
    {ItemId::read_manu_current_switch_off_value, kSlot1, 202, kRead, kItems<ItemId::manu_current_switch_off_value>},
    {ItemId::write_manu_current_switch_off_value, kSlot1, 202, kWrite, kItems<ItemId::manu_current_switch_off_value>},
    {ItemId::read_manu_current_switch_off_direction, kSlot1, 203, kRead, kItems<ItemId::manu_current_switch_off_direction>},
    {ItemId::write_manu_current_switch_off_direction, kSlot1, 203, kWrite, kItems<ItemId::manu_current_switch_off_direction>},
    {ItemId::read_manu_current_PID_influence, kSlot1, 204, kRead, kItems<ItemId::manu_current_PID_influence>},
    {ItemId::write_manu_current_PID_influence, kSlot1, 204, kWrite, kItems<ItemId::manu_current_PID_influence>},
    {ItemId::read_manu_current_k_influence, kSlot1, 205, kRead, kItems<ItemId::manu_current_k_influence>},
    {ItemId::write_manu_current_k_influence, kSlot1, 205, kWrite, kItems<ItemId::manu_current_k_influence>},
    {ItemId::read_manu_current_input_enabled, kSlot1, 206, kRead, kItems<ItemId::manu_current_input_enabled>},
    {ItemId::read_manu_mode_diagnostic, kSlot1, 110, kRead, kItems<ItemId::manu_mode_diagnostic>},
    {ItemId::read_manu_alarm_enable_code_DIAGNOSTIC, kSlot1, 163, kRead, kItems<ItemId::manu_alarm_enable_code_DIAGNOSTIC>},
};
// clang-format on

}  // namespace

std::span<const CommandRow> commandTable() { return kCommandTable; }

const CommandRow* commandRowOf(std::int32_t id) {
  const auto row = std::lower_bound(std::begin(kCommandTable), std::end(kCommandTable), id,
                                    [](const CommandRow& candidate, std::int32_t wanted) {
                                      return idOf(candidate.command) < wanted;
                                    });
  return row != std::end(kCommandTable) && idOf(row->command) == id ? row : nullptr;
}
