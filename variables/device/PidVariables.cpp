// The PID controller a relay can work as: setpoint, gain, reset and rate
// times, direction, output mode, pulse period and frequency, start pulse
// width, in id order.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DeviceParameterForms.h"
#include "variables/device/ProcessValueLimits.h"

namespace {

// The reset time Tn and the rate time Tv, in minutes.
CDDObject* controllerTime(VariableTemplate&& v, std::string_view text) {
  // Shared by Tn and Tv, which differ only by their text. Label and help both take that text, and
  // the value runs from 0.0 to 999.9 minutes with default 0.0.
  v.label(text);
  v.help(text);
  v.classFlags();
  v.unit("min"_t);
  v.floating(FloatRange{0.0, 999.9}, 0.0, "3.1f");
  v.handlingWE();
  return v.done();
}

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_nominal_value(std::int32_t context,
                                                                              CDDObject* object) {
  // The setpoint is built entirely in ProcessValueLimits: default from kSetpointDefaults, minimum
  // 0.0 and maximum from kMeasuringRangeEnds. In mode %SAT it defaults to 50, with maximum 200 in
  // range 0 and 600 in any other range. In mode mg/l with unit ppb it defaults to 5000, with
  // maximum 20000 or 60000.
  return processValueUpToRangeEnd(VariableTemplate(*this, context, object),
                                  "V4H0   Setpoint  "
                                  "|de|V4H0   Sollwert  "
                                  "|fr|V4H0   Valeur consigne"_t,
                                  kSetpointDefaults);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_Kp(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V4H1   Kp  "
               "|de|V4H1   Kp  "
               "|fr|V4H1   Kp  "
               "|it|V4H1   Kp"_t);
  v.classFlags();
  // Kp runs from 0.01 to 20.0 with default 1.0, so 0 lies outside its range.
  v.floating(FloatRange{0.01, 20.0}, 1.0, ".2f");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_Tn(std::int32_t context,
                                                                   CDDObject* object) {
  // Tn and Tv share the helper; only the matrix position, V4H2 or V4H3, and the name differ.
  return controllerTime(VariableTemplate(*this, context, object),
                        "V4H2   Time Tn  "
                        "|de|V4H2   Zeit Tn  "
                        "|fr|V4H2   Temps Tn  "
                        "|it|V4H2   Tempo Tn"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_Tv(std::int32_t context,
                                                                   CDDObject* object) {
  return controllerTime(VariableTemplate(*this, context, object),
                        "V4H3   Time Tv  "
                        "|de|V4H3   Zeit Tv  "
                        "|fr|V4H3   Temps Tv  "
                        "|it|V4H3   Tempo Tv"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_charac(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V4H4   Direction  "
               "|de|V4H4   Richtung  "
               "|fr|V4H4   Sens  "
               "|it|V4H4   Direzione"_t);
  v.classFlags();
  // The direction is the one enumeration in this file whose last argument is 1, matching
  // enumerator 1, Direct. The operating mode below passes 0.
  v.enumerated(1, 0, 1);
  v.enumerator(0, "Inverse  |de|Invers  |fr|Mode inverse  |it|Azione inversa"_t);
  v.enumerator(1, "Direct  |de|Direkt  |fr|Mode directe  |it|Azione diretta"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_mode(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V4H5   Operating mode  "
               "|de|V4H5   Betriebsart  "
               "|fr|V4H5   Mode de fonctionnement  "
               "|it|V4H5   Modo operativo"_t);
  v.classFlags();
  // Two modes, 0 for pulse length and 1 for pulse frequency, with last argument 0.
  v.enumerated(1, 0, 0);
  v.enumerator(0, "Pulse length  |de|Impulslänge  |fr|Long. Impulsion  |it|Longh."_t);
  v.enumerator(1, "Pulse frequency  |de|Impulsfrequenz  |fr|Freq. Impulsion  |it|Frequen."_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_pulse_period(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V4H6   Pulse period  "
               "|de|V4H6   Impulsperiode  "
               "|fr|V4H6   Periode  "
               "|it|V4H6   Periodo Impulso"_t);
  v.classFlags();
  v.unit("s"_t);
  // Pulse period from 0.5 to 999.9 s with default 10.0, shown with one decimal.
  v.floating(FloatRange{0.5, 999.9}, 10.0, ".1f");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_pulse_freq(std::int32_t context,
                                                                           CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V4H7   Max. pulse frequency  "
               "|de|V4H7   Max. Impulsfrequenz  "
               "|fr|V4H7   Freq. imp. max.  "
               "|it|V4H7   Ritardo off"_t);
  v.classFlags();
  v.unit("1/min"_t);
  // Whole pulses per minute from 60 to 180 with default 120; three digits hold the maximum.
  v.integer(2, IntRange{60, 180}, 120, "3u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_switch_on_min(std::int32_t context,
                                                                              CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V4H8   Start pulse width  "
               "|de|V4H8   Impulsbreite min.  "
               "|fr|V4H8   Largeur imp. min.  "
               "|it|V4H8   Largh. Imp. min."_t);
  v.classFlags();
  v.unit("s"_t);
  // Start pulse width from 0.1 to 5.0 s with default 0.3.
  v.floating(FloatRange{0.1, 5.0}, 0.3, "1.1f");
  v.handlingWE();
  return v.done();
}
