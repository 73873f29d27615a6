// The two time-driven relay functions: the timer (cleaning period, pause
// time, minimum pause time) and the cleaning (trigger, rinse and cleaning
// times, repetitions, pause times, economy cleaning), in id order.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DeviceParameterForms.h"

namespace {

// A time in seconds of up to 999.
CDDObject* secondsSetting(VariableTemplate&& v, std::string_view text, std::int32_t defaultValue) {
  // Shared by the timer's cleaning period and by the cleaning's pre-rinse, cleaning and post-rinse
  // times. They differ only in text and default (30, 20, 10 and 20 s), and all run from 0 to 999 s
  // in three digits.
  v.label(text);
  v.help(text);
  v.classFlags();
  v.unit("s"_t);
  v.integer(2, IntRange{0, 999}, defaultValue, "3u");
  v.handlingWE();
  return v.done();
}

// The pause between two runs, in minutes.
CDDObject* pauseTime(VariableTemplate&& v, std::string_view text) {
  // Shared by the timer's and the cleaning's pause time: 1 to 7200 minutes with default 360, where
  // "4u" holds the four digits of 7200.
  v.label(text);
  v.help(text);
  v.classFlags();
  v.unit("min"_t);
  v.integer(2, IntRange{1, 7200}, 360, "4u");
  v.handlingWE();
  return v.done();
}

// The minimum pause time may not exceed its pause time: while its relay
// function is in force the maximum is the pause time's current value, as
// the host gives it, otherwise 120.
CDDObject* minimumPauseTime(VariableTemplate&& v, std::string_view text,
                            bool (*functionInForce)(VariableTemplate& v), ItemId pause) {
  // The predicate parameter is a plain function pointer, so only lambdas without captures convert
  // to it; both callers pass such lambdas.
  v.label(text);
  v.help(text);
  v.classFlags();
  v.unit("min"_t);
  // Type, default, minimum and maximum are set one by one instead of through integer(), because
  // the maximum is not fixed.
  v.integerType(2, true);
  v.defaultValue(120);
  v.minValue(1);
  v.presetLimit();
  // With the relay function in force and a pause time of 360, the maximum is 360. With it not in
  // force the maximum is 120, whatever the pause time.
  if (functionInForce(v)) {
    v.setLimit(v.value(pause));
  } else {
    v.setLimit(CDDCommonVariant(120));
  }
  v.putMaxLimit();
  v.ownFormat("4u");
  v.handlingWE();
  return v.done();
}

// A small count without unit, from 0 up to `maximum`.
CDDObject* smallCount(VariableTemplate&& v, std::string_view text, std::int32_t maximum) {
  v.label(text);
  v.help(text);
  v.classFlags();
  // Default 0 in one digit; both callers' maxima, 5 and 9, fit that digit.
  v.integer(1, IntRange{0, maximum}, 0, "1u");
  v.handlingWE();
  return v.done();
}

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_timer_clean_time(std::int32_t context,
                                                                             CDDObject* object) {
  return secondsSetting(VariableTemplate(*this, context, object),
                        "V4H0   Cleaning period  "
                        "|de|V4H0   Reinigungszeit  "
                        "|fr|V4H0   Temps nettoyage  "
                        "|it|V4H0   Tempo di Lavaggio"_t,
                        30);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_timer_pause_time(std::int32_t context,
                                                                             CDDObject* object) {
  return pauseTime(VariableTemplate(*this, context, object),
                   "V4H1   Pause time  "
                   "|de|V4H1   Pausenzeit  "
                   "|fr|V4H1   Temps de pause  "
                   "|it|V4H1   Tempo Pausa"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_timer_pause_time_min(
    std::int32_t context, CDDObject* object) {
  // Paired with manu_relay_timer_pause_time, whose value becomes the maximum while the timer
  // predicate holds.
  return minimumPauseTime(
      VariableTemplate(*this, context, object),
      "V4H2   Min. pause time  "
      "|de|V4H2   Min. Pausenzeit  "
      "|fr|V4H2   Pause mini  "
      "|it|V4H2   Tempo min. Pausa"_t,
      [](VariableTemplate& v) {
        // Both tests must hold: relay function Timer and a relay number other than 0. && stops at
        // the first false test, so the relay number is only read when the function is Timer.
        return v.equal(ItemId::manu_relay_function, RelayFunction::Timer) &&
               v.notEqual(ItemId::manu_relay_number, 0);
      },
      ItemId::manu_relay_timer_pause_time);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_start_pulse(std::int32_t context,
                                                                              CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V4H0   Cleaning trigger  "
               "|de|V4H0   Reinigungsstart  "
               "|fr|V4H0   Activ. nettoyage  "
               "|it|V4H0   Inizio Pulizia"_t);
  v.classFlags();
  // Four cleaning triggers, numbered 0 to 3.
  v.enumerated(1, 0, 0);
  v.enumerator(0, "Internal timer  |de|Interner Zeitablauf  |fr|Timer int.  |it|Contat. int."_t);
  v.enumerator(1,
               "External timer  |de|Externer Zeitablauf  |fr|Entrée digit. 2  |it|Cont. ester 2"_t);
  v.enumerator(
      2, "Internal + external  |de|Intern + extern  |fr|Int + Entrée 2  |it|Cont in + est 2"_t);
  v.enumerator(3, "Intern + stp  |de|Intern + Stp  |fr|Int + Entrée 2  |it|Int + stp"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_start_time(std::int32_t context,
                                                                             CDDObject* object) {
  return secondsSetting(VariableTemplate(*this, context, object),
                        "V4H1   Pre rinse time  "
                        "|de|V4H1   Vorspülzeit  "
                        "|fr|V4H1   Temps de prerinc.  "
                        "|it|V4H1   Tempo Pre-Rila."_t,
                        20);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_time(std::int32_t context,
                                                                       CDDObject* object) {
  return secondsSetting(VariableTemplate(*this, context, object),
                        "V4H2   Cleaning time  "
                        "|de|V4H2   Reinigungszeit  "
                        "|fr|V4H2   Temps de nett.  "
                        "|it|V4H2   Tempo Pulizia"_t,
                        10);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_after_time(std::int32_t context,
                                                                             CDDObject* object) {
  return secondsSetting(VariableTemplate(*this, context, object),
                        "V4H3   Post rinse time  "
                        "|de|V4H3   Nachspülzeit  "
                        "|fr|V4H3   Temps de postrinc.  "
                        "|it|V4H3   Tempo Post-Risc."_t,
                        20);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_cycles(std::int32_t context,
                                                                         CDDObject* object) {
  // Repetitions from 0 to 5.
  return smallCount(VariableTemplate(*this, context, object),
                    "V4H4   Repetition rate  "
                    "|de|V4H4   Wiederholrate  "
                    "|fr|V4H4   Taux de repet.  "
                    "|it|V4H4   Freq. Ripetizione"_t,
                    5);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_time_pause(std::int32_t context,
                                                                             CDDObject* object) {
  // Same helper as the timer's pause time, at its own matrix position, V4H5.
  return pauseTime(VariableTemplate(*this, context, object),
                   "V4H5   Pause time  "
                   "|de|V4H5   Pausenzeit  "
                   "|fr|V4H5   Temps de pause  "
                   "|it|V4H5   Tempo Pausa"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_time_pause_min(
    std::int32_t context, CDDObject* object) {
  // Paired with manu_relay_clean_time_pause, whose value becomes the maximum while the cleaning
  // predicate holds.
  return minimumPauseTime(
      VariableTemplate(*this, context, object),
      "V4H6   Min. pause time  "
      "|de|V4H6   Min. Pausenzeit  "
      "|fr|V4H6   Pause mini  "
      "|it|V4H6   Tempo min. Pausa"_t,
      [](VariableTemplate& v) {
        // All four tests must hold: relay 3 selected, relay function Cleaning, the cleaning
        // function enabled (equal to 1) and a relay number other than 0. With any other relay
        // selected, the maximum falls back to 120 even when cleaning is enabled.
        return v.equal(ItemId::manu_relay_select_relay, SelectedRelay::Relay3) &&
               v.equal(ItemId::manu_relay_function, RelayFunction::Cleaning) &&
               v.equal(ItemId::manu_cleaning_function_enabled, 1) &&
               v.notEqual(ItemId::manu_relay_number, 0);
      },
      ItemId::manu_relay_clean_time_pause);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_clean_economy(std::int32_t context,
                                                                          CDDObject* object) {
  // Economy cleaning from 0 to 9, the largest count the one-digit format holds.
  return smallCount(VariableTemplate(*this, context, object),
                    "V4H7   Economy cleaning  "
                    "|de|V4H7   Rein. ohne Reinmittel  "
                    "|fr|V4H7   Nett. economique  "
                    "|it|V4H7   Pulizia Econom"_t,
                    9);
}
