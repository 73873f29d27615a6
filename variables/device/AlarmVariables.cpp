// The alarm relay, how the device treats one selected diagnostic code, and
// the security-locking code that decides whether the device parameters may
// be written.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "core/WriteEnableCode.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DeviceParameterForms.h"

namespace {

// The code and its two copies differ only by their class flag. They can
// always be written, so that a locked device can be unlocked; their default
// unlocks it.
CDDObject* securityLockingCode(VariableTemplate& v) {
  labelAndHelp(v,
               "V8H9   Security locking"
               "  |de|V8H9   Verriegelung"
               "  |fr|V8H9   Verrouillage"
               "  |it|V8H9   Blocco sicurezza"_t);
  v.classFlags();
  v.integer(2, IntRange{0, 9998}, kWriteEnableCode);
  v.handlingRW();
  return v.done();
}

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_contact_type(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V8H1   Contact type"
               "  |de|V8H1   Kontakt Typ"
               "  |fr|V8H1   Type de contact"
               "  |it|V8H1   Tipo di contatto"_t);
  v.classFlags();
  v.enumerated(1, 0, 0);
  v.enumerator(0, "Steady  |de|Dauerkontakt  |fr|Permanent  |it|Perm."_t);
  v.enumerator(1, "Fleeting  |de|Wischkontakt  |fr|Fugitif  |it|Flott."_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_delay_unit(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V8H2   Time unit"
               "  |de|V8H2   Zeiteinheit"
               "  |fr|V8H2   Unité de temps"
               "  |it|V8H2   Unita di tempo"_t);
  v.classFlags();
  v.enumerated(1, 0, 1);
  v.enumerator(0, "s"_t, "Seconds  |de|Sekunden  |fr|Secondes  |it|Secondi"_t);
  v.enumerator(1, "min"_t, "Minutes  |de|Minuten  |fr|Minutes  |it|Minuti"_t);
  v.handlingWE();
  return v.done();
}

// Its unit is the time unit above, through the delay's unit relation.
CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_delay(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V8H3   Alarm delay"
               "  |de|V8H3   Alarmverzögerung"
               "  |fr|V8H3   Temporisation alarme"
               "  |it|V8H3   Rit. allarme"_t);
  v.classFlags();
  v.integer(2, IntRange{0, 2000}, 0, "4u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_error_code_select(std::int32_t context,
                                                                              CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V8H4   Diagnose code select"
               "  |de|V8H4   Diagnose Code Auswahl"
               "  |fr|V8H4   Sélection code diag."
               "  |it|V8H4   Selez. cod. diagn."_t);
  v.classFlags();
  v.integer(1, kNoRange, 1, "3u");
  v.handlingWE();
  return v.done();
}

// The device reports the alarm status; no one sets it.
CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_error_state(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  noYesSetting(v,
               "V8H5   Alarm status"
               "  |de|V8H5   Alarmstatus"
               "  |fr|V8H5   Etat alarme"
               "  |it|V8H5   Stato di allarme"_t,
               0);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_contact_enabled(std::int32_t context,
                                                                            CDDObject* object) {
  VariableTemplate v(*this, context, object);
  noYesSetting(v,
               "V8H6   Relay assignment"
               "  |de|V8H6   Alarmrelais aktiv"
               "  |fr|V8H6   Attrib. relais"
               "  |it|V8H6   Assegn. rele"_t,
               1);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_cleaning_trigger(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  noYesSetting(v,
               "V8H8   Cleaning trigger"
               "  |de|V8H8   Reinigungsstart"
               "  |fr|V8H8   Initier nettoyage"
               "  |it|V8H8   Pulizia autom."_t,
               0);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_enable_code(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return securityLockingCode(v);
}

// Kept by the host alone: the download saves the device's code here while
// it unlocks the device, and restores it afterwards.
CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_enable_code_BACKUP(std::int32_t context,
                                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return securityLockingCode(v);
}

// The code as the device reports it, read by a command of its own.
CDDObject* CAttributeCalculation::CalcAttributes_manu_alarm_enable_code_DIAGNOSTIC(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return securityLockingCode(v);
}
