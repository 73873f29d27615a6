// Contacts: which relay is configured, its function and whether it is on,
// then the limit-contact settings (switch-on and switch-off values on the
// measured value and on the temperature, the delays, the alarm threshold),
// in id order.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DelayParameters.h"
#include "variables/device/DeviceParameterForms.h"
#include "variables/device/ProcessValueLimits.h"

namespace {

// Each of these three texts serves two items, a process-value one and a temperature one, so both
// items show the same label.
constexpr const char* kSwitchOnText =
    "V4H0   Switch on value  "
    "|de|V4H0   Einschaltpunkt  "
    "|fr|V4H0   Valeur on  "
    "|it|V4H0   Valore on"_t;
constexpr const char* kSwitchOffText =
    "V4H1   Switch off value  "
    "|de|V4H1   Ausschaltpunkt  "
    "|fr|V4H1   Valeur off  "
    "|it|V4H1   Valore off"_t;
constexpr const char* kAlarmThresholdText =
    "V4H4   Alarm threshold  "
    "|de|V4H4   Alarmschwelle  "
    "|fr|V4H4   Seuil d'Alarme  "
    "|it|V4H4   Soglia di Allarme"_t;

// A limit on the temperature, fixed in degrees Celsius.
CDDObject* temperatureLimit(VariableTemplate&& v, std::string_view text) {
  // The one text serves as both label and help. Callers pass a temporary template, which lives
  // until the end of the caller's return statement.
  v.label(text);
  v.help(text);
  v.classFlags();
  v.unit("°C"_t);
  // A constant range of -10 to 60 °C, with the default 60 at its upper end, shown with format
  // 2.1f.
  v.floating(FloatRange{-10.0, 60.0}, 60.0, "2.1f");
  v.handlingWE();
  return v.done();
}

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_select_relay(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V3H0   Select relay  "
               "|de|V3H0   Relais auswahl  "
               "|fr|V3H0   Choix du relais  "
               "|it|V3H0   Seleziona rele"_t);
  v.classFlags();
  v.enumerated(1, 0, 0);
  v.enumerator(0, "Relay 1  |de|Relais 1  |fr|Relais 1  |it|Rele' 1"_t);
  v.enumerator(1, "Relay 2  |de|Relais 2  |fr|Relais 2  |it|Rele' 2"_t);
  // Relays 3 and 4 exist only on a four-relay device, and relay 4 is not
  // offered while the function is cleaning.
  if (v.equal(ItemId::manu_relay_number, 4)) {
    // Relay 3 is offered whenever manu_relay_number reads 4. With any other count, only relays 1
    // and 2 remain.
    v.enumerator(2, "Relay 3  |de|Relais 3  |fr|Relais 3  |it|Rele' 3"_t);
    // This check is reached only on a four-relay device. For example, four relays with function
    // Cleaning give enumerators 0, 1 and 2, while four relays with function Timer give 0 to 3.
    if (v.notEqual(ItemId::manu_relay_function, RelayFunction::Cleaning)) {
      v.enumerator(3, "Relay 4  |de|Relais 4  |fr|Relais 4  |it|Rele' 4"_t);
    }
  }
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_function(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V3H1   Relay function  "
               "|de|V3H1   Kontaktfunktion  "
               "|fr|V3H1   Fonction du relais  "
               "|it|V3H1   Seleziona tipo"_t);
  v.classFlags();
  // Default 1 is the first enumerator put, since this set has no value 0.
  v.enumerated(1, 0, 1);
  v.enumerator(1, "LC PV  |de|GW PV  |fr|CL VP  |it|LC PV"_t);
  v.enumerator(2, "LC deg. C  |de|GW Grd. C  |fr|CL deg. C  |it|LC Grd. C"_t);
  v.enumerator(3, "PID controller  |de|PID Regler  |fr|Regulateur PID  |it|Regolatore PID"_t);
  v.enumerator(4, "Timer  |de|Timer  |fr|Timer  |it|Timer"_t);
  // Cleaning runs on relay 3 only, and only where the device has it.
  if (v.equal(ItemId::manu_relay_select_relay, SelectedRelay::Relay3) &&
      v.equal(ItemId::manu_cleaning_function_enabled, 1)) {
    // The && stops after the first comparison, so manu_cleaning_function_enabled is read only
    // while relay 3 is selected. Together with the select-relay item, this ties the two items to
    // each other's current value: Cleaning is offered on relay 3, and relay 4 is hidden while the
    // function is Cleaning.
    v.enumerator(5, "Clean  |de|Reinigung  |fr|Nettoyage  |it|Funz. di puliz."_t);
  }
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_enabled(std::int32_t context,
                                                                    CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // This label has only English and German parts.
  labelAndHelp(v,
               "V3H2   Relay switch on or off  "
               "|de|V3H2   Kontakt an- oder ausschalten"_t);
  v.classFlags();
  // Default 0 is the off enumerator.
  v.enumerated(1, 0, 0);
  v.enumerator(0, kOffText);
  v.enumerator(1, "On  |de|Ein  |fr|Activé  |it|Attivato"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_pv_switch_on(std::int32_t context,
                                                                         CDDObject* object) {
  // kMeasuringRangeEnds.smaller goes where the setpoint passes kSetpointDefaults. The switch-on
  // value therefore shares its table with the high threshold's defaults.
  return processValueUpToRangeEnd(VariableTemplate(*this, context, object), kSwitchOnText,
                                  kMeasuringRangeEnds.smaller);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_temp_switch_on(std::int32_t context,
                                                                           CDDObject* object) {
  // The temperature switch-on, switch-off and alarm items differ only in their text.
  return temperatureLimit(VariableTemplate(*this, context, object), kSwitchOnText);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_pv_switch_off(std::int32_t context,
                                                                          CDDObject* object) {
  // Same form as the switch-on value; only the text differs.
  return processValueUpToRangeEnd(VariableTemplate(*this, context, object), kSwitchOffText,
                                  kMeasuringRangeEnds.smaller);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_temp_switch_off(std::int32_t context,
                                                                            CDDObject* object) {
  return temperatureLimit(VariableTemplate(*this, context, object), kSwitchOffText);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_switch_on_delay(std::int32_t context,
                                                                            CDDObject* object) {
  // Unit seconds, default 0. The off delay below is the same except for its text.
  return delayUpTo2000(VariableTemplate(*this, context, object),
                       "V4H2   Switch on delay  "
                       "|de|V4H2   Einschaltverzögerung  "
                       "|fr|V4H2   Temporisation on  "
                       "|it|V4H2   Ritardo on"_t,
                       "s"_t, 0);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_switch_off_delay(std::int32_t context,
                                                                             CDDObject* object) {
  return delayUpTo2000(VariableTemplate(*this, context, object),
                       "V4H3   Switch off delay  "
                       "|de|V4H3   Ausschaltverzögerung  "
                       "|fr|V4H3   Temporisation off  "
                       "|it|V4H3   Ritardo off"_t,
                       "s"_t, 0);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_pv_alarm_threshold(std::int32_t context,
                                                                               CDDObject* object) {
  // The alarm threshold on the process value passes the same table as both process-value switch
  // points.
  return processValueUpToRangeEnd(VariableTemplate(*this, context, object), kAlarmThresholdText,
                                  kMeasuringRangeEnds.smaller);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_temp_alarm_threshold(
    std::int32_t context, CDDObject* object) {
  // Shares kAlarmThresholdText with the process-value alarm threshold above, so both appear under
  // the same label.
  return temperatureLimit(VariableTemplate(*this, context, object), kAlarmThresholdText);
}
