// The measured unit and range of the main value, two contact values and the
// current-input settings, the serial number, and the read-only device flags
// beside them.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DeviceParameterForms.h"

CDDObject* CAttributeCalculation::CalcAttributes_manu_unit_display(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V0H3   Measured unit"
               "  |de|V0H3   Messeinheit"
               "  |fr|V0H3   Unité de mesure"
               "  |it|V0H3   Unita di mesura"_t);
  v.classFlags();
  // Default 0 is mg/l; last_manu_unit_display, which keeps the previous choice, is declared as a
  // plain integer with the same default 0.
  v.enumerated(1, 0, 0);
  v.enumerator(0, "mg/l"_t);
  v.enumerator(1, "ppm"_t);
  v.enumerator(2, "ppb"_t);
  v.handlingWE();
  return v.done();
}

// The two ranges the device offers follow the operating mode; a mode it
// does not know offers none.
CDDObject* CAttributeCalculation::CalcAttributes_manu_measuring_range(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, "V0H6   Measuring range  |de|V0H6   Messbereich"_t);
  v.classFlags();
  // Default 0 is the lower range of whichever pair is offered, for example 0..200 %SAT in
  // percent-saturation mode; with an unknown mode the default 0 is still declared although no
  // enumerator exists.
  v.enumerated(1, 0, 0);
  // The mode comes from v.select at this call, and the if-initialiser keeps it in scope for the
  // whole else-if chain; a new OperatingMode needs its own branch here.
  if (const auto mode = v.select(ItemId::manu_mode); mode.is(OperatingMode::MgPerLitre)) {
    v.enumerator(0, "0..20 mg/l"_t);
    v.enumerator(1, "0..60 mg/l"_t);
  } else if (mode.is(OperatingMode::PercentSaturation)) {
    v.enumerator(0, "0..200 %SAT"_t);
    v.enumerator(1, "0..600 %SAT"_t);
  } else if (mode.is(OperatingMode::Hectopascal)) {
    v.enumerator(0, "0..400 hPa"_t);
    v.enumerator(1, "0..1200 hPa"_t);
  }
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_transmitter_type(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Empty label and help with kNoDefault instead of a number, read only through handlingR, like
  // manu_pressure_state.
  labelAndHelp(v, ""_t);
  v.classFlags();
  v.integer(1, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_limit_switch_state(std::int32_t context,
                                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, "V4H5   Limit switch state  |de|V4H5   Grenzwertstatus"_t);
  v.classFlags();
  // Values are 0, 10 and 11, not 0 to 2; the default 0 is nothing.
  v.enumerated(1, 0, 0);
  v.enumerator(0, "nothing  |de|nichts"_t);
  v.enumerator(10, "MIN  |de|MIN"_t);
  v.enumerator(11, "MAX  |de|MAX"_t);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_PID_basic_load(std::int32_t context,
                                                                           CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, "V4H9   Basic load  |de|V4H9   Grundlast"_t);
  v.classFlags();
  v.unit("%"_t);
  // Percent from 0 to 40 with default 0.
  v.integer(1, IntRange{0, 40}, 0, "3u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_control_stop(std::int32_t context,
                                                                           CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V5H0   Control stop"
               "  |de|V5H0   Reglerabschaltung"
               "  |fr|V5H0   Arret regulation"
               "  |it|V5H0   Stop regolazione"_t);
  v.classFlags();
  // The default 0 selects Off, the shared kOffText; 1 selects the external input.
  v.enumerated(1, 0, 0);
  v.enumerator(0, kOffText);
  v.enumerator(1, "External input  |de|Stromeingang  |fr|Entree signal  |it|Corr. di ingres"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_switch_off_delay(std::int32_t context,
                                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V5H1   Switch off delay"
               "  |de|V5H1   Ausschaltverzögerung"
               "  |fr|V5H1   Temporisation off"
               "  |it|V5H1   Ritardo off"_t);
  v.classFlags();
  v.unit("s"_t);
  // Same form as delayUpTo2000 with unit s and default 0: 0 to 2000 seconds.
  v.integer(2, IntRange{0, 2000}, 0, "4u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_switch_on_delay(std::int32_t context,
                                                                              CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V5H2   Switch on delay"
               "  |de|V5H2   Einschaltverzögerung"
               "  |fr|V5H2   Temporisation on"
               "  |it|V5H2   Ritardo on"_t);
  v.classFlags();
  v.unit("s"_t);
  // Identical to the switch-off delay except for its label.
  v.integer(2, IntRange{0, 2000}, 0, "4u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_switch_off_value(std::int32_t context,
                                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V5H3   Switch off value"
               "  |de|V5H3   Ausschaltpunkt"
               "  |fr|V5H3   Valeur off"
               "  |it|V5H3   Valore off"_t);
  v.classFlags();
  v.unit("%"_t);
  // Percent from 0 to 100, with the midpoint 50 as default.
  v.integer(1, IntRange{0, 100}, 50, "3u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_switch_off_direction(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V5H4   Stop direction"
               "  |de|V5H4   Abschaltrichtung"
               "  |fr|V5H4   Sens arret"
               "  |it|V5H4   Posizione di stop"_t);
  v.classFlags();
  // Default 0 is Just low.
  v.enumerated(1, 0, 0);
  v.enumerator(0, "Just low  |de|Nur unten  |fr|Basse  |it|Bassa"_t);
  v.enumerator(1, "Just high  |de|Nur oben  |fr|Haute  |it|Alta"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_PID_influence(std::int32_t context,
                                                                            CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V5H5   PID influence"
               "  |de|V5H5   Störaufschaltung"
               "  |fr|V5H5   Influence du PID"
               "  |it|V5H5   Disturbo PID"_t);
  v.classFlags();
  v.enumerated(1, 0, 0);
  // The default 0 is Off, the shared kOffText; 1 selects linear influence.
  v.enumerator(0, kOffText);
  v.enumerator(1, "Linear  |de|Linear  |fr|Lineaire  |it|Lineare"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_k_influence(std::int32_t context,
                                                                          CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V5H6   K influence"
               "  |de|V5H6   Verstärkung"
               "  |fr|V5H6   Gain influence"
               "  |it|V5H6   K guadagno"_t);
  v.classFlags();
  v.unit("%"_t);
  // Same range and default as the switch-off value: 0 to 100 % with default 50.
  v.integer(1, IntRange{0, 100}, 50, "3u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_current_input_enabled(std::int32_t context,
                                                                            CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The label is the item name; default 1, and read only, unlike the writable current-input
  // settings above it.
  labelAndHelp(v, "manu_current_input_enabled"_t);
  v.classFlags();
  v.integer(1, kNoRange, 1);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_serial_num(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, "VAH3   Serial number  |de|VAH3   Seriennummer"_t);
  v.classFlags();
  // The default is a space and ten dashes, eleven characters, the same number as the first
  // argument.
  v.text(11, " ----------"_t);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_pressure_state(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Only a label and no help, unlike the variables built with labelAndHelp; empty and with
  // kNoDefault, like the transmitter type.
  v.label(""_t);
  v.classFlags();
  v.integer(1, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// The unit before its last change, kept by the host for the unit-change
// methods; it has no handling of its own.
CDDObject* CAttributeCalculation::CalcAttributes_last_manu_unit_display(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The label is the name of manu_unit_display, but this is a plain integer rather than that
  // variable's enumeration; its default 0 is the value that stands for mg/l there.
  v.label("manu_unit_display"_t);
  v.classFlags();
  v.integer(1, kNoRange, 0);
  return v.done();
}
