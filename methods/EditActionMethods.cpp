// Edit actions: the pre-edit methods remember the display unit or the
// operating mode, the changed methods preset the limits that depend on it
// when it has changed; the _ONLINE twins do the same for the online views.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "methods/MethodFrame.h"

namespace {

// The defaults of the seven settings that depend on the display unit and
// the operating mode, in the order they are assigned.
struct PresetRow {
  // Each field maps one to one onto the setting that assignPresets gives it.
  float switchOn;
  float switchOff;
  float alarmThreshold;
  float pidNominalValue;
  // This is 0 in every row, so each preset resets the low check threshold.
  float checkThresholdLow;
  float checkThresholdHigh;
  // This is the one field in which the unit rows and the mg/l mode rows differ: 0.5 against 5, and
  // 500 against 5000.
  float checkLimitValue;
};
// Used for display units 0 and 1 alike.
constexpr PresetRow kUnitMgOrPpm{20, 20, 20, 5, 0, 20, 0.5f};
// For unit 2, each value is the matching mg row's value times 1000; for example, 0.5 becomes 500
// and 5 becomes 5000.
constexpr PresetRow kUnitPpb{20000, 20000, 20000, 5000, 0, 20000, 500};
constexpr PresetRow kModeMgUnitMgOrPpm{20, 20, 20, 5, 0, 20, 5};
constexpr PresetRow kModeMgUnitPpb{20000, 20000, 20000, 5000, 0, 20000, 5000};
// The saturation and pressure rows do not depend on the display unit.
constexpr PresetRow kModeSaturation{200, 200, 200, 0, 0, 200, 50};
constexpr PresetRow kModePressure{400, 400, 400, 200, 0, 400, 200};

// Makes seven assignFloat calls in a fixed order, each reaching the context by item name.
void assignPresets(MethodFrame& m, const PresetRow& row) {
  m.assignFloat(ItemId::manu_relay_pv_switch_on, row.switchOn);
  m.assignFloat(ItemId::manu_relay_pv_switch_off, row.switchOff);
  m.assignFloat(ItemId::manu_relay_pv_alarm_threshold, row.alarmThreshold);
  m.assignFloat(ItemId::manu_relay_PID_nominal_value, row.pidNominalValue);
  m.assignFloat(ItemId::manu_check_threshold_low, row.checkThresholdLow);
  m.assignFloat(ItemId::manu_check_threshold_high, row.checkThresholdHigh);
  m.assignFloat(ItemId::manu_check_limit_value, row.checkLimitValue);
}

// Must run before the matching changed method, which compares against the value stored here.
void rememberUnitDisplay(MethodFrame& m) {
  m.assign(ItemId::last_manu_unit_display, m.value(ItemId::manu_unit_display));
}

void presetForChangedUnit(MethodFrame& m) {
  const std::int32_t unit = m.value(ItemId::manu_unit_display);
  // An unchanged unit returns at once, so limits the user has set are kept. For example, with last
  // 1 and new 1, nothing is assigned.
  if (unit == m.value(ItemId::last_manu_unit_display)) return;
  switch (unit) {
    case 0:
    case 1:
      assignPresets(m, kUnitMgOrPpm);
      break;
    case 2:
      assignPresets(m, kUnitPpb);
      break;
    // Any unit other than 0, 1 or 2 leaves all seven settings as they are.
    default:
      break;
  }
}

void rememberMode(MethodFrame& m) { m.assign(ItemId::last_manu_mode, m.value(ItemId::manu_mode)); }

// Unlike the unit case, this also reads the display unit, because the mg/l presets depend on it.
void presetForChangedMode(MethodFrame& m) {
  const std::int32_t mode = m.value(ItemId::manu_mode);
  const std::int32_t unit = m.value(ItemId::manu_unit_display);
  // The mode is compared with last_manu_mode, which rememberMode stores in the pre-edit method.
  if (m.value(ItemId::last_manu_mode) == mode) return;
  switch (mode) {
    case OperatingMode::MgPerLitre:
      // With mg/l and a unit other than 0, 1 or 2, nothing is assigned.
      if (unit == 0 || unit == 1) {
        assignPresets(m, kModeMgUnitMgOrPpm);
      } else if (unit == 2) {
        assignPresets(m, kModeMgUnitPpb);
      }
      break;
    case OperatingMode::PercentSaturation:
      assignPresets(m, kModeSaturation);
      break;
    case OperatingMode::Hectopascal:
      assignPresets(m, kModePressure);
      break;
    // Any other mode leaves the settings unchanged.
    default:
      break;
  }
}

// Runs without a change check and writes the limit every time: 60 for MgPerLitre and 600 for every
// other mode.
void setPvUpperLimit(MethodFrame& m) {
  m.assignFloat(ItemId::pv_upper_limit,
                m.value(ItemId::manu_mode) == OperatingMode::MgPerLitre ? 60.0f : 600.0f);
}

}  // namespace

// Puts offline access; the _ONLINE twin below passes no access.
CDDObject* CAttributeCalculation::CalcAttributes_meth_pre_edit_manu_unit_display(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = "meth_pre_edit_units"_t, .access = DDAccess_Offline});
}

void MethodStatements_meth_pre_edit_manu_unit_display(MethodFrame& m) { rememberUnitDisplay(m); }

// Uses the same label as the offline version; only the access differs.
CDDObject* CAttributeCalculation::CalcAttributes_meth_pre_edit_manu_unit_display_ONLINE(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_pre_edit_units"_t});
}

void MethodStatements_meth_pre_edit_manu_unit_display_ONLINE(MethodFrame& m) {
  rememberUnitDisplay(m);
}

CDDObject* CAttributeCalculation::CalcAttributes_meth_changed_manu_unit_display_ORV(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = "meth_changed_units"_t, .access = DDAccess_Offline});
}

void MethodStatements_meth_changed_manu_unit_display_ORV(MethodFrame& m) {
  presetForChangedUnit(m);
}

CDDObject* CAttributeCalculation::CalcAttributes_meth_changed_manu_unit_display_ORV_ONLINE(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_changed_units"_t});
}

void MethodStatements_meth_changed_manu_unit_display_ORV_ONLINE(MethodFrame& m) {
  presetForChangedUnit(m);
}

// The mode pre-edit shares the label meth_pre_edit_units with the unit pre-edit.
CDDObject* CAttributeCalculation::CalcAttributes_meth_pre_edit_manu_mode_ORV_ONLINE(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_pre_edit_units"_t});
}

void MethodStatements_meth_pre_edit_manu_mode_ORV_ONLINE(MethodFrame& m) { rememberMode(m); }

// Shares the label meth_changed_units with the unit-changed methods.
CDDObject* CAttributeCalculation::CalcAttributes_meth_changed_manu_mode_ORV_ONLINE(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_changed_units"_t});
}

void MethodStatements_meth_changed_manu_mode_ORV_ONLINE(MethodFrame& m) { presetForChangedMode(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_set_pv_upper_limit_ONLINE(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "Set PV upper limit"_t});
}

void MethodStatements_meth_set_pv_upper_limit_ONLINE(MethodFrame& m) { setPvUpperLimit(m); }

// The offline twin of the mode pre-edit; its statements are the same.
CDDObject* CAttributeCalculation::CalcAttributes_meth_pre_edit_manu_mode_ORV(std::int32_t context,
                                                                             CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = "meth_pre_edit_units"_t, .access = DDAccess_Offline});
}

void MethodStatements_meth_pre_edit_manu_mode_ORV(MethodFrame& m) { rememberMode(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_changed_manu_mode_ORV(std::int32_t context,
                                                                            CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = "meth_changed_units"_t, .access = DDAccess_Offline});
}

void MethodStatements_meth_changed_manu_mode_ORV(MethodFrame& m) { presetForChangedMode(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_changed_manu_temperature_process_entry(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = "meth_changed_manu_temperature_process_entry"_t});
}

// Only reads: the offset first, then the process entry. An abort pending after the first read
// stops the method before the second.
void MethodStatements_meth_changed_manu_temperature_process_entry(MethodFrame& m) {
  m.read(ItemId::read_manu_temperature_offset);
  m.read(ItemId::read_manu_temperature_process_entry);
}

CDDObject* CAttributeCalculation::CalcAttributes_meth_set_pv_upper_limit(std::int32_t context,
                                                                         CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = "Set PV upper limit"_t, .access = DDAccess_Offline});
}

void MethodStatements_meth_set_pv_upper_limit(MethodFrame& m) { setPvUpperLimit(m); }

CDDObject* CAttributeCalculation::CalcAttributes_method_manu_mode_remember(std::int32_t context,
                                                                           CDDObject* object) {
  // Uses an empty label and puts offline access before the class info.
  return putMethodAttributes(context, object,
                             {.label = ""_t, .access = DDAccess_Offline, .accessFirst = true});
}

// Copies the mode into manu_mode_local, a different variable from the last_manu_mode used by
// rememberMode, and then calls the context's endAction.
void MethodStatements_method_manu_mode_remember(MethodFrame& m) {
  m.assign(ItemId::manu_mode_local, m.value(ItemId::manu_mode));
  m.endAction();
}
