// The actions the host runs around an upload (reading the values the
// upload menu's conditions test) and a download (unlocking the device,
// keeping the offline operating mode, and restoring the access code).
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "core/WriteEnableCode.h"
#include "methods/MethodFrame.h"
#include "methods/MethodTexts.h"

namespace {

constexpr const char* kModeMessage =
    "Operating mode of device and\noffline operating mode\nhave different values!\nsee Menu Device -> Operating mode\n  |de|Betriebsart des Gerät unterscheidet\nvon Betriebsart 'Offline'!\ns. Menü Gerät -> Betriebsart"_t;
// Given to abortWithMessage once the changed mode has been written.
constexpr const char* kReconnectMessage =
    "A parameter value controlling the operating mode was changed by the user.   Downloading this parameter value causes the device to abort the communication connection.   Please re-connect to the device and start the Download again.  |de|Ein Parameterwert der den Betriebsmodus des Gerätes beeinflusst wurde vom Benutzer geändert.   Das Schreiben (Download) dieses Parameterwertes führt zu einem Abbruch der Kommunikationsverbindung durch das Gerät.   Bitte stellen Sie erneut eine Verbindung zum Gerät her und starten Sie nochmals den Download-Vorgang."_t;

// What the upload menu's conditions test, and the access code.
void readDependenciesLevel1(MethodFrame& m) {
  // These values are only brought into the context here; readDependenciesLevel2 tests them, so
  // level 1 has to run before level 2.
  m.readAll({ItemId::read_manu_s_version_enabled, ItemId::read_manu_pressure_state,
             ItemId::read_manu_alarm_error_code_select, ItemId::read_manu_mode,
             ItemId::read_manu_cleaning_function_enabled, ItemId::read_manu_relay_number,
             ItemId::read_manu_relay_function, ItemId::read_manu_alarm_enable_code,
             ItemId::read_manu_check_monitoring_enabled, ItemId::read_manu_current_input_enabled});
}

// What the conditions test further, where the values level 1 brought make
// it matter.
void readDependenciesLevel2(MethodFrame& m) {
  // The tests ask the context for what level 1 read. Pressure compensation is read only for the S
  // version with a non-zero pressure state, the check threshold for every S version.
  if (m.value(ItemId::manu_s_version_enabled) == 1) {
    if (m.value(ItemId::manu_pressure_state) != 0) m.read(ItemId::read_manu_pressure_compensation);
    m.read(ItemId::read_manu_check_threshold_enabled);
  }
  // The PID mode is read only when the function is the PID controller and the device has relays;
  // with a count of 0 the function is not looked at further.
  if (m.value(ItemId::manu_relay_function) == RelayFunction::PidController &&
      m.value(ItemId::manu_relay_number) != 0) {
    m.read(ItemId::read_manu_relay_PID_mode);
  }
  if (m.value(ItemId::manu_current_input_enabled) == 1) {
    m.readAll({ItemId::read_manu_current_control_stop, ItemId::read_manu_current_PID_influence});
  }
}

// Warns about a held access code that does not unlock writing, and then
// writes it all the same.
void writeHeldAccessCode(MethodFrame& m) {
  // ret and i are never set and reach the host as 0; heldCode is the access code the context holds
  // before anything is read, so it is the held value and not the device's.
  const IntegerLocal ret{"ret"};
  const IntegerLocal i{"i"};
  IntegerLocal heldCode{"loc_manu_alarm_enable_code"};
  IntegerLocal sVersion{"i_manu_s_version_enabled"};
  heldCode.value = m.value(ItemId::manu_alarm_enable_code);
  // A held code other than kWriteEnableCode shows the no-access message with these four locals;
  // the statements then go on to write that code unless one of these calls ends them.
  if (heldCode.value != kWriteEnableCode) {
    m.acknowledge(kNoAccessMessage, {ret, i, heldCode, sVersion});
    m.endAction();
  }
  // Whatever code is held is written, unlocking or not, and the S-version flag read afterwards is
  // assigned back to its own variable through sVersion.
  m.assign(ItemId::manu_alarm_enable_code, heldCode.value);
  m.write(ItemId::write_manu_alarm_enable_code);
  m.read(ItemId::read_manu_s_version_enabled);
  sVersion.value = m.value(ItemId::manu_s_version_enabled);
  m.assign(ItemId::manu_s_version_enabled, sVersion.value);
  m.endAction();
}

// The held operating mode, not the device's, is the one downloaded.
void keepHeldMode(MethodFrame& m) {
  const IntegerLocal status{"status"};
  IntegerLocal heldMode{"loc_manu_mode"};
  // The held mode must be taken before the read below, which replaces manu_mode with the device's
  // value.
  heldMode.value = m.value(ItemId::manu_mode);
  m.read(ItemId::read_manu_mode);
  // When the modes differ, the held mode is put back so that it is what gets downloaded, the
  // message is acknowledged, and the version reads are skipped.
  if (m.value(ItemId::manu_mode) != heldMode.value) {
    m.assign(ItemId::manu_mode, heldMode.value);
    m.acknowledge(kModeMessage, {status, heldMode});
    return;
  }
  m.read(ItemId::read_manu_s_version_enabled);
  m.read(ItemId::read_manu_SW_version);
}

// Writing the operating mode drops the connection, so a changed mode is
// written alone and the download stops.
void writeChangedModeAlone(MethodFrame& m) {
  // The held value comes from manu_mode_local and the device's from manu_mode_diagnostic, not from
  // manu_mode; equal values let the download go on without any write.
  const std::int32_t localMode = m.value(ItemId::manu_mode_local);
  const std::int32_t deviceMode = m.value(ItemId::manu_mode_diagnostic);
  if (localMode != deviceMode) {
    // The mode is written before the abort because abortWithMessage never returns; the user then
    // has to reconnect and start the download again.
    m.callMethod(ItemId::method_write_manu_mode);
    m.abortWithMessage(kReconnectMessage);
  }
}

// Saves the device's access code and unlocks the device for the download.
void unlockForDownload(MethodFrame& m) {
  // The backup is taken from the diagnostic copy of the code; restoreAccessCode writes back
  // whatever the backup holds, so it relies on this method having run first.
  m.assign(ItemId::manu_alarm_enable_code_BACKUP,
           m.value(ItemId::manu_alarm_enable_code_DIAGNOSTIC));
  // The device is unlocked with kWriteEnableCode whatever code it had.
  m.assign(ItemId::manu_alarm_enable_code, kWriteEnableCode);
  m.write(ItemId::write_manu_alarm_enable_code);
  m.read(ItemId::read_manu_s_version_enabled);
  const std::int32_t sVersion = m.value(ItemId::manu_s_version_enabled);
  m.assign(ItemId::manu_s_version_enabled, sVersion);
  m.endAction();
}

// Gives the device back the access code it had before the download.
void restoreAccessCode(MethodFrame& m) {
  // Undoes unlockForDownload's write with the code saved in the backup.
  m.assign(ItemId::manu_alarm_enable_code, m.value(ItemId::manu_alarm_enable_code_BACKUP));
  m.write(ItemId::write_manu_alarm_enable_code);
  m.endAction();
}

}  // namespace

// This method, pre_write_upload_variables and pre_write_upload_variables_lock take class Flag2
// with access put right after label and help; the other methods here keep the defaults.
CDDObject* CAttributeCalculation::CalcAttributes_pre_read_download_variables(std::int32_t context,
                                                                             CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = " "_t, .classCode = DDClass_Flag2, .accessFirst = true});
}

CDDObject* CAttributeCalculation::CalcAttributes_pre_read_dependencies_level_1(std::int32_t context,
                                                                               CDDObject* object) {
  return putMethodAttributes(context, object, {.label = " "_t});
}

// Level 2 tests what level 1 brings, so its method is of use only after this one has run.
void MethodStatements_pre_read_dependencies_level_1(MethodFrame& m) { readDependenciesLevel1(m); }

CDDObject* CAttributeCalculation::CalcAttributes_pre_read_dependencies_level_2(std::int32_t context,
                                                                               CDDObject* object) {
  return putMethodAttributes(context, object, {.label = " "_t});
}

void MethodStatements_pre_read_dependencies_level_2(MethodFrame& m) { readDependenciesLevel2(m); }

CDDObject* CAttributeCalculation::CalcAttributes_pre_write_upload_variables(std::int32_t context,
                                                                            CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = " "_t, .classCode = DDClass_Flag2, .accessFirst = true});
}

void MethodStatements_pre_write_upload_variables(MethodFrame& m) { writeHeldAccessCode(m); }

CDDObject* CAttributeCalculation::CalcAttributes_pre_write_dependencies(std::int32_t context,
                                                                        CDDObject* object) {
  return putMethodAttributes(context, object, {.label = " "_t});
}

void MethodStatements_pre_write_dependencies(MethodFrame& m) { keepHeldMode(m); }

CDDObject* CAttributeCalculation::CalcAttributes_method_WriteToDevice_PRE_WRITE(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = ""_t});
}

void MethodStatements_method_WriteToDevice_PRE_WRITE(MethodFrame& m) { writeChangedModeAlone(m); }

CDDObject* CAttributeCalculation::CalcAttributes_pre_write_upload_variables_lock(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object,
                             {.label = " "_t, .classCode = DDClass_Flag2, .accessFirst = true});
}

void MethodStatements_pre_write_upload_variables_lock(MethodFrame& m) { unlockForDownload(m); }

CDDObject* CAttributeCalculation::CalcAttributes_post_write_upload_variables_lock(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = ""_t});
}

void MethodStatements_post_write_upload_variables_lock(MethodFrame& m) { restoreAccessCode(m); }
