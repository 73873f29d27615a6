// The device-matrix tables of the lines V3 to VA, for the Specialist
// (Tab_s_) and the Maintenance (Tab_m_) set, offline and as online twins, in
// id order. Each line's entry list is kept once; the tables differ in their
// read-only marks (and the Specialist V3 table also carries line V4).
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "menus/MenuTemplate.h"
#include "menus/SharedMenuBodies.h"

namespace {

// The Specialist V3 label carries no output number; both Maintenance V3 tables use
// kV3MaintenanceLabel, numbered 1, which pairs with kV4Label, numbered 2.
constexpr const char* kV3SpecialistLabel =
    "V3 Contact output  |de|V3 Kontakt Ausgang  |fr|V3 Sortie contact  |it|V3 Uscita contatti"_t;
constexpr const char* kV3MaintenanceLabel =
    "V3 Contact output 1  |de|V3 Kontakt Ausgang 1  |fr|V3 Sortie contact 1  "
    "|it|V3 Uscita contatti 1"_t;
// Shared by the Specialist and Maintenance V4 tables, offline and online.
constexpr const char* kV4Label =
    "V4 Contact output 2  |de|V4 Kontakt Ausgang 2  |fr|V4 Sortie contact 2  "
    "|it|V4 Uscita contatti 2"_t;
// The V7 to VA labels each serve both sets, offline and online; only V3 has a separate label per
// set.
constexpr const char* kV7Label = "V7 Check  |de|V7 Check  |fr|V7 Controle  |it|V7 Verifica"_t;
constexpr const char* kV8Label = "V8 Alarm  |de|V8 Alarm  |fr|V8 Alarme  |it|V8 Allarmi"_t;
constexpr const char* kV9Label =
    "V9 Service/Simulation  |de|V9 Service/Simulation  |fr|V9 Service/Simulation  "
    "|it|V9 Service/Simulazione"_t;
constexpr const char* kVALabel =
    "VA User information  |de|VA Benutzerinformation  |fr|VA Info. utilisateur  "
    "|it|VA Informazione utente"_t;

// Lines V3 (the relay, its function and its switch) and V4 (the parameters
// of each relay function: limit contact, PID controller, timer, cleaning).
constexpr ItemId kContactOutputs[] = {ItemId::manu_relay_select_relay,
                                      ItemId::manu_relay_function,
                                      ItemId::manu_relay_enabled,
                                      ItemId::manu_relay_pv_switch_on,
                                      ItemId::manu_relay_temp_switch_on,
                                      ItemId::manu_relay_pv_switch_off,
                                      ItemId::manu_relay_temp_switch_off,
                                      ItemId::manu_relay_switch_on_delay,
                                      ItemId::manu_relay_switch_off_delay,
                                      ItemId::manu_relay_pv_alarm_threshold,
                                      ItemId::manu_relay_temp_alarm_threshold,
                                      ItemId::manu_relay_limit_switch_state,
                                      ItemId::manu_relay_PID_nominal_value,
                                      ItemId::manu_relay_PID_Kp,
                                      ItemId::manu_relay_PID_Tn,
                                      ItemId::manu_relay_PID_Tv,
                                      ItemId::manu_relay_PID_charac,
                                      ItemId::manu_relay_PID_mode,
                                      ItemId::manu_relay_PID_pulse_period,
                                      ItemId::manu_relay_PID_switch_on_min,
                                      ItemId::manu_relay_PID_pulse_freq,
                                      ItemId::manu_relay_PID_basic_load,
                                      ItemId::manu_relay_timer_clean_time,
                                      ItemId::manu_relay_timer_pause_time,
                                      ItemId::manu_relay_timer_pause_time_min,
                                      ItemId::manu_relay_clean_start_pulse,
                                      ItemId::manu_relay_clean_start_time,
                                      ItemId::manu_relay_clean_time,
                                      ItemId::manu_relay_clean_after_time,
                                      ItemId::manu_relay_clean_cycles,
                                      ItemId::manu_relay_clean_time_pause,
                                      ItemId::manu_relay_clean_time_pause_min,
                                      ItemId::manu_relay_clean_economy};
// kLineV3 and kLineV4 are views into kContactOutputs, so reordering that array moves entries
// between lines: of its 33 entries, V3 gets indices 0 to 2 (select, function, enabled) and V4 the
// 30 from manu_relay_pv_switch_on on.
constexpr auto kLineV3 = std::span(kContactOutputs).first(3);
constexpr auto kLineV4 = std::span(kContactOutputs).subspan(3);

// The seven V5 entries; every table that shows them goes through currentInput, so only the marks
// vary.
constexpr ItemId kCurrentInput[] = {
    ItemId::manu_current_control_stop,         ItemId::manu_current_switch_off_delay,
    ItemId::manu_current_switch_on_delay,      ItemId::manu_current_switch_off_value,
    ItemId::manu_current_switch_off_direction, ItemId::manu_current_PID_influence,
    ItemId::manu_current_k_influence};

// The eight V7 entries; the Specialist V7 tables pass kNoneReadOnly and the Maintenance ones
// kAllReadOnly, offline and online alike.
constexpr ItemId kCheck[] = {
    ItemId::manu_check_threshold_enabled,   ItemId::manu_check_error_delay,
    ItemId::manu_check_threshold_low,       ItemId::manu_check_threshold_high,
    ItemId::manu_check_monitoring_enabled,  ItemId::manu_check_low_alarm_time_max,
    ItemId::manu_check_high_alarm_time_max, ItemId::manu_check_limit_value};

// The access code stands last, so the Maintenance online table can leave it
// editable by marking the first eight.
constexpr ItemId kAlarm[] = {
    ItemId::phys_actual_error_code,       ItemId::manu_alarm_contact_type,
    ItemId::manu_alarm_delay_unit,        ItemId::manu_alarm_delay,
    ItemId::manu_alarm_error_code_select, ItemId::manu_alarm_error_state,
    ItemId::manu_alarm_contact_enabled,   ItemId::manu_alarm_cleaning_trigger,
    ItemId::manu_alarm_enable_code};
// The diagnostic-code selection and the three settings read again with it.
constexpr auto kAlarmStatus = std::span(kAlarm).subspan(4, 4);
// first(8) depends on the access code staying at index 8: inserting an entry before it would push
// manu_alarm_cleaning_trigger out of this slice, and kAlarmStatus would shift by one as well.
constexpr auto kAlarmButAccessCode = std::span(kAlarm).first(8);

// Only the Specialist online table shows the device reset as well.
constexpr ItemId kServiceWithReset[] = {
    ItemId::manu_hold_configuration, ItemId::manu_hold_time, ItemId::manu_s_version_enabled,
    ItemId::manu_cleaning_function_enabled, ItemId::manu_reset_device};
// The four entries without the trailing manu_reset_device, shown by every V9 table except the
// Specialist online one.
constexpr auto kService = std::span(kServiceWithReset).first(4);
// Indices 2 and 3, manu_s_version_enabled and manu_cleaning_function_enabled; used only as marks,
// never as entries.
constexpr auto kDeviceVariant = std::span(kServiceWithReset).subspan(2, 2);

// The four VA entries; kDisplayValues below skips index 0, phys_tag_desc.
constexpr ItemId kUserInformation[] = {ItemId::phys_tag_desc, ItemId::phys_device_bus_address,
                                       ItemId::manu_SW_version, ItemId::manu_serial_num};
// Indices 1 to 3 (bus address, software version, serial number), used as the Specialist VA marks,
// so the tag description is the one entry not listed.
constexpr auto kDisplayValues = std::span(kUserInformation).subspan(1);

// Builds one matrix line as access, label, entries. kOffline is always passed, but a template in
// the online-twin view puts kOnline instead and swaps each entry for its _ONLINE twin where one
// exists.
void matrixLine(MenuTemplate& m, const char* label, std::span<const ItemId> entries, Marks marks) {
  m.access(kOffline);
  m.label(label);
  // Entries keep the span's order; the marks are matched against these offline ids before any twin
  // swap.
  m.entries(entries, marks);
}

// The current-input tables put their access after the label.
void currentInput(MenuTemplate& m, Marks marks) {
  // Unlike matrixLine this takes no label or entry list: V5 has one label and one list for both
  // sets, and only the marks differ.
  m.label("V5 Current input  |de|V5 Stromeingang  |fr|V5 Entree courant  |it|V5 Corr. ingresso"_t);
  m.access(kOffline);
  m.entries(kCurrentInput, marks);
}

}  // namespace

// Specialist V3 offline shows the whole kContactOutputs list, all 33 entries, so the V4 parameters
// also appear under the V3 label, here with kAllReadOnly marks.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v3(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV3SpecialistLabel, kContactOutputs, kAllReadOnly);
  return m.done();
}

// Maintenance V3 offline shows only kLineV3, the three entries relay select, function and enabled;
// the parameters sit in its own V4 table.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v3(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV3MaintenanceLabel, kLineV3, kAllReadOnly);
  return m.done();
}

// Specialist V4 offline repeats the parameters already in its V3 table, with the same label, slice
// and marks as the Maintenance V4 table below.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v4(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV4Label, kLineV4, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v4(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV4Label, kLineV4, kAllReadOnly);
  return m.done();
}

// Specialist V7 passes kNoneReadOnly, while the Maintenance V7 tables pass kAllReadOnly.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v7(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV7Label, kCheck, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v7(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV7Label, kCheck, kAllReadOnly);
  return m.done();
}

// The marks list kAlarmStatus, indices 4 to 7: error-code selection, error state, contact enabled
// and cleaning trigger. The actual error code, contact type, delay unit, delay and access code are
// not listed.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v8(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV8Label, kAlarm, readOnlyOf(kAlarmStatus));
  return m.done();
}

// Maintenance V8 offline covers all nine entries, the access code included, with kAllReadOnly.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v8(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV8Label, kAlarm, kAllReadOnly);
  return m.done();
}

// Specialist V9 offline shows the four kService entries without the device reset, which only its
// online twin adds.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v9(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV9Label, kService, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v9(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kV9Label, kService, kAllReadOnly);
  return m.done();
}

// Specialist VA lists kDisplayValues as marks, offline and online alike; of the four entries only
// phys_tag_desc is left out of them.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_vA(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kVALabel, kUserInformation, readOnlyOf(kDisplayValues));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_vA(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  matrixLine(m, kVALabel, kUserInformation, kAllReadOnly);
  return m.done();
}

// Both V5 sets share currentInput; the Specialist tables pass kNoneReadOnly and the Maintenance
// tables kAllReadOnly, offline and online.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v5(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  currentInput(m, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v5(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  currentInput(m, kAllReadOnly);
  return m.done();
}

// Online the Specialist contact outputs leave every setting editable; only
// the measured switch state stays read-only.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v3_ONLINE(
    std::int32_t context, CDDObject* object) {
  // In the online-twin view, matrixLine's kOffline access becomes kOnline and each entry id is
  // replaced by its _ONLINE twin when the item list has one; the marks still name offline ids.
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  matrixLine(m, kV3SpecialistLabel, kContactOutputs, readOnlyOf(kLimitSwitchState));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v3_ONLINE(
    std::int32_t context, CDDObject* object) {
  // Maintenance V3 online matches its offline table except for the view: same label, three entries
  // and kAllReadOnly marks.
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  matrixLine(m, kV3MaintenanceLabel, kLineV3, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v4_ONLINE(
    std::int32_t context, CDDObject* object) {
  // manu_relay_limit_switch_state sits at index 8 of kLineV4 (index 11 of the full list), so the
  // same marks as Specialist V3 online reach it here too.
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  matrixLine(m, kV4Label, kLineV4, readOnlyOf(kLimitSwitchState));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v4_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  matrixLine(m, kV4Label, kLineV4, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v5_ONLINE(
    std::int32_t context, CDDObject* object) {
  // The V5 online twins differ from the offline tables only in the view, which puts kOnline access
  // whatever currentInput passes.
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  currentInput(m, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v5_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  currentInput(m, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v7_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  matrixLine(m, kV7Label, kCheck, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v7_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  matrixLine(m, kV7Label, kCheck, kAllReadOnly);
  return m.done();
}

// Online the Specialist alarm table leaves the status settings editable.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v8_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Offline this table lists the four status entries as marks; here kNoneReadOnly is passed, so
  // none of the nine entries is listed.
  matrixLine(m, kV8Label, kAlarm, kNoneReadOnly);
  return m.done();
}

// Online the access code stays editable, so the device can be unlocked here.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v8_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // With nine entries shown and eight listed, entries() marks indices 0 to 7 of kAlarm;
  // manu_alarm_enable_code at index 8 is not in the list.
  matrixLine(m, kV8Label, kAlarm, readOnlyOf(kAlarmButAccessCode));
  return m.done();
}

// Online the Specialist set shows the device variant read-only and offers
// the device reset.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v9_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // All five kServiceWithReset entries are shown; the marks list indices 2 and 3 only, so hold
  // configuration, hold time and the reset at index 4 are not listed.
  matrixLine(m, kV9Label, kServiceWithReset, readOnlyOf(kDeviceVariant));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v9_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Maintenance V9 online stays on the four kService entries, so no Maintenance matrix table here
  // offers the device reset.
  matrixLine(m, kV9Label, kService, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_vA_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Each VA online table repeats its offline counterpart in entries and marks; only the view
  // differs.
  matrixLine(m, kVALabel, kUserInformation, readOnlyOf(kDisplayValues));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_vA_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  matrixLine(m, kVALabel, kUserInformation, kAllReadOnly);
  return m.done();
}
