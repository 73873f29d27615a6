// Values the host alone keeps for the device description: the mode memory
// of the mode-change methods, the limits of the bar displays, the pointers
// to the menus where a configuration is made, and the logging location.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"

namespace {

// Each byte value is an integer of size 1 with no range and default 0. No handling call is made.
CDDObject* byteValue(VariableTemplate& v, std::string_view label) {
  v.label(label);
  v.classFlags();
  v.integer(1, kNoRange, 0);
  return v.done();
}

CDDObject* displayLimit(VariableTemplate& v, std::string_view label, double defaultValue) {
  v.label(label);
  v.classFlags();
  // floating() takes no size, only the range, which is always kNoRange, and the caller's default.
  // Lower limits here are 0.0 and -10.0, and the temperature upper limit is 60.0.
  v.floating(kNoRange, defaultValue);
  return v.done();
}

// A read-only enumeration whose one entry names the menu path where the
// configuration is made.
CDDObject* menuPointer(VariableTemplate& v, std::string_view menuPath) {
  // The label and the menu path both carry a second text after the "|de|" marker. Each pointer
  // therefore shows one string per language.
  v.label("Configuration is in menu:  |de|Konfiguration folgt in Menü:"_t);
  v.help(""_t);
  v.classFlags();
  v.enumerated(1, 0, 0);
  // The single entry has value 0, so the path text is the only thing the variable can show.
  v.enumerator(0, menuPath);
  // Read-only handling keeps the host from changing the pointer's value.
  v.handlingR();
  return v.done();
}

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes_last_manu_mode(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return byteValue(v, "last_units"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_changed_by_user(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return byteValue(v, "changed_by_user"_t);
}

// an enumeration without entries
CDDObject* CAttributeCalculation::CalcAttributes_dummy(std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(""_t);
  v.classFlags();
  // The call matches menuPointer's enumerated(1, 0, 0), but no enumerator follows it.
  v.enumerated(1, 0, 0);
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_pv_lower_limit(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return displayLimit(v, "PV lower limit"_t, 0.0);
}

// meth_set_pv_upper_limit sets it by the measuring mode before an edit
CDDObject* CAttributeCalculation::CalcAttributes_pv_upper_limit(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label("PV upper limit"_t);
  v.classFlags();
  v.floating(kNoRange, 600.0);
  // The default 600.0 applies until this pre-edit action runs. The other three limits come from
  // displayLimit and have no pre-edit action.
  v.preEditActions({ItemId::meth_set_pv_upper_limit});
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_temp_lower_limit(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return displayLimit(v, "Temperature lower limit"_t, -10.0);
}

CDDObject* CAttributeCalculation::CalcAttributes_temp_upper_limit(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return displayLimit(v, "Temperature upper limit"_t, 60.0);
}

CDDObject* CAttributeCalculation::CalcAttributes_var_QL_Device_Matrix_v3_ref(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The two adjacent literals are joined before the _t suffix applies, so the suffix covers the
  // whole two-language path.
  return menuPointer(v,
                     "Device -> Contact output -> Relay function"
                     "  |de|Gerät -> Kontakt Ausgang -> Kontaktfunktion"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_var_QL_Device_Matrix_v4_ref(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return menuPointer(v,
                     "Device -> Contact output -> Function settings"
                     "  |de|Gerät -> Kontakt Ausgang -> Einstellungen"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_var_alarm_error_ref(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return menuPointer(v, "Device -> Alarm relays  |de|Gerät -> Alarm Relais"_t);
}

// class and handling come before the type
CDDObject* CAttributeCalculation::CalcAttributes___KSB__FDTLogingLocation(std::int32_t context,
                                                                          CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Unlike the other host values, this one uses noLabel. Its text of size 32 gets no default
  // string.
  v.noLabel();
  v.classFlags();
  v.handlingRW();
  v.text(32);
  return v.done();
}
