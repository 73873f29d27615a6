// Check and process monitoring: which alarm thresholds are in force, the
// error delay, the low and high thresholds, the monitoring mode and its
// maximum alarm times, and the setpoint, in id order.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DelayParameters.h"
#include "variables/device/DeviceParameterForms.h"
#include "variables/device/ProcessValueLimits.h"

namespace {

// The low threshold stays below the range's upper end by one step of its
// unit: 1 mg/l or ppm, 1000 ppb, 10 %SAT, 20 hPa.
constexpr ByRange kLowThresholdMaxima{{19.0, 19.0, 19000.0, 190.0, 380.0},
                                      {59.0, 59.0, 59000.0, 590.0, 1180.0}};
// The high threshold's defaults are the smaller member of kMeasuringRangeEnds. The contact items
// pass this same member to processValueUpToRangeEnd for their process-value switch points and
// alarm threshold.
constexpr ByModeAndUnit kHighThresholdDefaults = kMeasuringRangeEnds.smaller;

}  // namespace

// Seven constant choices, 0 to 6. The last three repeat low, high, and low plus high, each with an
// added off. No enumerator depends on a current value.
CDDObject* CAttributeCalculation::CalcAttributes_manu_check_threshold_enabled(std::int32_t context,
                                                                              CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V7H0   Alarm threshold  "
               "|de|V7H0   Alarmschwelle  "
               "|fr|V7H0   Seuil d'alarme  "
               "|it|V7H0   Soglia di Allarme"_t);
  v.classFlags();
  // Size 1 and default 0, which is the off enumerator put just below.
  v.enumerated(1, 0, 0);
  v.enumerator(0, kOffText);
  v.enumerator(1, "Just low  |de|Nur unten  |fr|Basse  |it|Bassa"_t);
  v.enumerator(2, "Just high  |de|Nur oben  |fr|Haute  |it|Alta"_t);
  v.enumerator(3, "Low and high  |de|Unten und oben  |fr|Basse et haute  |it|Bassa e elta"_t);
  v.enumerator(4, "Low and off  |de|Nur unten + Absc  |fr|Bas!  |it|Bass senza reg"_t);
  v.enumerator(5, "High and off  |de|Nur oben + Absc  |fr|Haut!  |it|Alta senza reg"_t);
  v.enumerator(6,
               "Low + high + off  |de|Unten + oben + Absc  |fr|Bas et haut!  |it|B+a senza reg"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_check_error_delay(std::int32_t context,
                                                                        CDDObject* object) {
  // The template is a temporary handed straight to delayUpTo2000. It lives until the end of this
  // return statement, so it is destroyed only after delayUpTo2000 has returned the object.
  return delayUpTo2000(VariableTemplate(*this, context, object),
                       "V7H1   Error delay  "
                       "|de|V7H1   Alarmverzögerung  "
                       "|fr|V7H1   Tempo. alarme  "
                       "|it|V7H1   Rit. di Allarme"_t,
                       "s"_t, 0);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_check_threshold_low(std::int32_t context,
                                                                          CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V7H2   Low alarm threshold  "
               "|de|V7H2   Untere Alarmschwelle  "
               "|fr|V7H2   Alarme basse  "
               "|it|V7H2   Sog. Allarme bassa"_t);
  v.classFlags();
  // True announces a range, so the default, the minimum and the maximum follow in the order of the
  // type step. The low threshold's range starts at 0, and its default sits on that lower end.
  v.floatingType(true);
  v.defaultValue(0.0);
  v.minValue(0.0);
  // The maximum comes from kLowThresholdMaxima, two rows of five values. For example, in the first
  // row 19000 ppb lies 1000 below 20000, and 380 hPa lies 20 below 400.
  processValueMaximum(v, kLowThresholdMaxima);
  processValueDisplayFormat(v);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_check_threshold_high(std::int32_t context,
                                                                           CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V7H3   High alarm threshold  "
               "|de|V7H3   Obere Alarmschwelle  "
               "|fr|V7H3   Alarme haute  "
               "|it|V7H3   Allarme alto"_t);
  v.classFlags();
  v.floatingType(true);
  // The default comes from the kHighThresholdDefaults table, whereas the low threshold uses the
  // fixed default 0.0.
  processValueDefault(v, kHighThresholdDefaults);
  // The smallest high threshold: 1 in mode mg/l, 10 in the other modes.
  v.presetLimit();
  v.setLimit(v.equal(ItemId::manu_mode, OperatingMode::MgPerLitre) ? CDDCommonVariant(1.0)
                                                                   : CDDCommonVariant(10.0));
  // Both arms of the conditional call setLimit with a double, so the integer 1 left by presetLimit
  // never reaches putMinLimit here. The minimum is put before the helper below puts the maximum,
  // keeping the type step's order.
  v.putMinLimit();
  // The maximum uses the whole kMeasuringRangeEnds table, while the default above uses only its
  // smaller member.
  processValueMaximum(v, kMeasuringRangeEnds);
  processValueDisplayFormat(v);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_check_monitoring_enabled(std::int32_t context,
                                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V7H4   Process monitoring  "
               "|de|V7H4   Prozess Monitoring  "
               "|fr|V7H4   Surveil. process  "
               "|it|V7H4   Monit. proc."_t);
  v.classFlags();
  // Default 0 is the off enumerator; values 1 to 6 combine AC, CC and off.
  v.enumerated(1, 0, 0);
  v.enumerator(0, kOffText);
  v.enumerator(1, "AC"_t);
  v.enumerator(2, "AC + off"_t);
  v.enumerator(3, "CC"_t);
  v.enumerator(4, "CC + off"_t);
  v.enumerator(5, "AC + CC"_t);
  v.enumerator(6, "AC + CC + off"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_check_low_alarm_time_max(std::int32_t context,
                                                                               CDDObject* object) {
  // The default is 480 minutes, that is 8 hours. The high-alarm item below uses 240 minutes, that
  // is 4 hours.
  return delayUpTo2000(VariableTemplate(*this, context, object),
                       "V7H5   Max. time low alarm  "
                       "|de|V7H5   Max. Zeit Alarm unten  "
                       "|fr|V7H5   Tps max al. haute  "
                       "|it|V7H5   Tempo max. bassa"_t,
                       "min"_t, 480);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_check_high_alarm_time_max(
    std::int32_t context, CDDObject* object) {
  return delayUpTo2000(VariableTemplate(*this, context, object),
                       "V7H6   Max. time high alarm  "
                       "|de|V7H6   Max. Zeit Alarm oben  "
                       "|fr|V7H6   Tps max al. basse  "
                       "|it|V7H6   Tempo max. alto"_t,
                       "min"_t, 240);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_check_limit_value(std::int32_t context,
                                                                        CDDObject* object) {
  // The setpoint's label has no Italian part. Its defaults come from kSetpointDefaults rather than
  // from the measuring-range ends that the contact items pass in this place.
  return processValueUpToRangeEnd(VariableTemplate(*this, context, object),
                                  "V7H7   Setpoint  "
                                  "|de|V7H7   Sollwert  "
                                  "|fr|V7H7   Valeur consigne"_t,
                                  kSetpointDefaults);
}
