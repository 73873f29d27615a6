// The dependency sets: for every variable, the relations whose attributes
// the module computes from its current value.
#include "core/AttributeCalculation.h"

namespace {

struct DependencySet {
  std::int32_t variable;
  std::int32_t relation = 0;  // 0: the set is empty
};

// In the order the host receives them.
// clang-format off
constexpr DependencySet kDependencySets[] = {
    {222, 430},  // manu_mode
    {153},  // phys_tag_desc
    {214},  // phys_actual_error_code
    {215},  // phys_device_bus_address
    {220},  // manu_meas_value_main
    {221},  // manu_meas_value_temperature
    {223},  // manu_pressure_compensation
    {17},  // manu_unit_display
    {224},  // manu_altitude
    {18},  // manu_measuring_range
    {226},  // manu_analog_value
    {227},  // manu_salinity
    {228},  // manu_temperature_process_entry
    {229},  // manu_temperature_offset
    {232},  // manu_relay_select_relay
    {233},  // manu_relay_function
    {234},  // manu_relay_enabled
    {239},  // manu_relay_switch_on_delay
    {240},  // manu_relay_switch_off_delay
    {20},  // manu_relay_limit_switch_state
    {243},  // manu_relay_PID_nominal_value
    {244},  // manu_relay_PID_Kp
    {245},  // manu_relay_PID_Tn
    {246},  // manu_relay_PID_Tv
    {247},  // manu_relay_PID_charac
    {248},  // manu_relay_PID_mode
    {249},  // manu_relay_PID_pulse_period
    {250},  // manu_relay_PID_pulse_freq
    {251},  // manu_relay_PID_switch_on_min
    {252},  // manu_relay_timer_clean_time
    {253},  // manu_relay_timer_pause_time
    {254},  // manu_relay_timer_pause_time_min
    {255},  // manu_relay_clean_start_pulse
    {256},  // manu_relay_clean_start_time
    {257},  // manu_relay_clean_time
    {258},  // manu_relay_clean_after_time
    {259},  // manu_relay_clean_cycles
    {260},  // manu_relay_clean_time_pause
    {261},  // manu_relay_clean_time_pause_min
    {262},  // manu_relay_clean_economy
    {22},  // manu_current_control_stop
    {23},  // manu_current_switch_off_delay
    {24},  // manu_current_switch_on_delay
    {25},  // manu_current_switch_off_value
    {26},  // manu_current_switch_off_direction
    {27},  // manu_current_PID_influence
    {28},  // manu_current_k_influence
    {271},  // manu_alarm_contact_type
    {272},  // manu_alarm_delay_unit
    {273},  // manu_alarm_delay
    {274},  // manu_alarm_error_code_select
    {275},  // manu_alarm_error_state
    {276},  // manu_alarm_contact_enabled
    {277},  // manu_alarm_cleaning_trigger
    {278},  // manu_alarm_enable_code
    {279},  // manu_hold_configuration
    {280},  // manu_hold_time
    {281},  // manu_s_version_enabled
    {282},  // manu_cleaning_function_enabled
    {283},  // manu_reset_device
    {285},  // manu_SW_version
    {284},  // manu_reset_device_ref
    {167},  // phys_device_id
    {169},  // phys_diagnosis
    {170},  // phys_diagnosis_mask
    {171},  // phys_diagnosis_extension
    {172},  // phys_diagnosis_extension_mask
    {173},  // phys_device_certification
    {174},  // phys_security_locking
    {175},  // phys_factory_reset
    {177},  // phys_message
    {176},  // phys_descriptor
    {178},  // phys_install_date
    {168},  // phys_serial_num
    {37},  // CommError_0000_009F
    {38},  // CommError_00A0_00A0
    {39},  // CommError_00A1_00A1
    {40},  // CommError_00A2_00A2
    {41},  // CommError_00A3_00A7
    {42},  // CommError_00A8_00A8
    {43},  // CommError_00A9_00A9
    {44},  // CommError_00AA_00AF
    {45},  // CommError_00B0_00B0
    {46},  // CommError_00B1_00B1
    {47},  // CommError_00B2_00B2
    {48},  // CommError_00B3_00B3
    {49},  // CommError_00B4_00B4
    {50},  // CommError_00B5_00B5
    {51},  // CommError_00B6_00B6
    {52},  // CommError_00B7_00B7
    {53},  // CommError_00B8_00B8
    {54},  // CommError_00B9_00B9
    {55},  // CommError_00BA_00BF
    {56},  // CommError_00C0_00C0
    {57},  // CommError_00C1_00C1
    {58},  // CommError_00C2_00C2
    {59},  // CommError_00C3_00C3
    {60},  // CommError_00C4_00C7
    {61},  // CommError_00C8_00CF
    {62},  // CommError_00D0_00FF
    {63},  // CommError_ShowIgnoredErrors
    {64},  // CommError_Delay_Read
    {65},  // CommError_Delay_Write
    {166},  // phys_manufacturer_id
    {164},  // phys_software_rev
    {165},  // phys_hardware_rev
    {216},  // phys_device_software_number
    {225},  // manu_damping_measure_value
    {230},  // manu_temperature_process_entry_ref
    {231},  // manu_temperature_offset_ref
    {286},  // manu_relay_number
    {235},  // manu_relay_pv_switch_on
    {236},  // manu_relay_temp_switch_on
    {237},  // manu_relay_pv_switch_off
    {238},  // manu_relay_temp_switch_off
    {241},  // manu_relay_pv_alarm_threshold
    {242},  // manu_relay_temp_alarm_threshold
    {263},  // manu_check_threshold_enabled
    {264},  // manu_check_error_delay
    {265},  // manu_check_threshold_low
    {266},  // manu_check_threshold_high
    {267},  // manu_check_monitoring_enabled
    {268},  // manu_check_low_alarm_time_max
    {269},  // manu_check_high_alarm_time_max
    {270},  // manu_check_limit_value
    {287},  // last_manu_mode
    {290},  // changed_by_user
    {421},  // dummy
    {425},  // pv_lower_limit
    {426},  // pv_upper_limit
    {427},  // temp_lower_limit
    {428},  // temp_upper_limit
    {464},  // var_QL_Device_Matrix_v3_ref
    {467},  // var_QL_Device_Matrix_v4_ref
    {472},  // var_alarm_error_ref
    {147},  // phys_blk_profile_rev
    {152},  // phys_st_rev
    {141},  // phys_blk_object
    {142},  // phys_blk_parent_class
    {143},  // phys_blk_class
    {144},  // phys_blk_dd_reference
    {145},  // phys_blk_dd_rev
    {146},  // phys_blk_profile
    {157},  // phys_actual_mode
    {127},  // phys_software_rev_numeric
    {128},  // phys_software_rev_000
    {129},  // phys_software_rev_001
    {130},  // phys_software_rev_002
    {131},  // phys_software_rev_003
    {132},  // phys_software_rev_004
    {133},  // phys_software_rev_005
    {134},  // phys_software_rev_006
    {135},  // phys_software_rev_rest
    {140},  // phys_blk_reserve
    {148},  // phys_blk_execution_time
    {149},  // phys_blk_highest_rel_offset
    {150},  // phys_blk_index_view_1
    {151},  // phys_blk_num_view_lists
    {154},  // phys_strategy
    {155},  // phys_alert_key
    {156},  // phys_target_mode
    {158},  // phys_permitted_mode
    {159},  // phys_normal_mode
    {160},  // phys_current_state_alarm_sum
    {161},  // phys_unacknowledged_state_alarm_sum
    {162},  // phys_unreported_state_alarm_sum
    {163},  // phys_disabled_state_alarm_sum
    {19},  // manu_transmitter_type
    {21},  // manu_relay_PID_basic_load
    {29},  // manu_current_input_enabled
    {30},  // manu_serial_num
    {31},  // manu_pressure_state
    {32},  // last_manu_unit_display
    {555},  // manu_mode_local
    {556},  // manu_mode_diagnostic
    {563},  // manu_alarm_enable_code_DIAGNOSTIC
    {562},  // manu_alarm_enable_code_BACKUP
    {566},  // __KSB__FDTLogingLocation
    {1},  // __KSB__phys_device_man_id
    {3},  // __KSB__device_man_id
    {4},  // __KSB__phys_device_id
    {6},  // __KSB__DD_device_id
    {7},  // __KSB__phys_software_rev
    {9},  // __KSB__software_rev
    {10},  // __KSB__dummy__8bit
    {11},  // __KSB__dummy__16bit
    {12},  // __KSB__dummy__32bit
    {13},  // __KSB__phys_profile_rev
    {15},  // __KSB__profile_rev
    {16},  // __KSB__ident_number
    {567},  // _KSBGSD_SIFlag
    {568},  // _KSBGSD_SlaveType
    {569},  // _KSBGSD_OctetReserved
    {570},  // _KSBGSD_AddTab
    {571},  // _KSBGSD_SlaveUserData
    {572},  // _KSBGSD_ParamFlags
    {573},  // _KSBGSD_WatchDogZeit
    {574},  // _KSBGSD_minTsdr
    {575},  // _KSBGSD_groupIdent
    {576},  // _KSBGSD_userPrm
    {577},  // _KSBGSD_identNumber
    {578},  // _KSBGSD_Modular_Station
    {579},  // _KSBGSD_MaxModule
    {580},  // _KSBGSD_ChannelSetup01
    {581},  // _KSBGSD_ChannelProtectionSlot01
    {582},  // _KSBGSD_ChannelSetup02
    {583},  // _KSBGSD_ChannelProtectionSlot02
};
// clang-format on

}  // namespace

void CAttributeCalculation::RegisterDependencySets() {
  IItemRepository* items = repository();
  if (items == nullptr) return;
  for (const DependencySet& dependencies : kDependencySets) {
    const auto set = std::make_unique<CDDDefinitionSet>();
    if (dependencies.relation != 0) set->Insert(*m_definitions[dependencies.relation]);
    items->putDependencySet(*m_definitions[dependencies.variable], set.get());
  }
}
