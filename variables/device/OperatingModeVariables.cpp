// What the analyser measures and how: the measured values, the operating
// mode and its two copies, pressure compensation and altitude, signal
// damping, salinity and the temperature correction.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DeviceParameterForms.h"

namespace {

// The operating mode and its local and diagnostic copies differ only by
// their class flag. Before and after an edit the host runs the method that
// keeps the mode in its local copy.
CDDObject* operatingMode(VariableTemplate& v) {
  // Three attribute functions, for manu_mode and its local and diagnostic copies, build their
  // object through this one helper, so a change to the label, an enumerator or the edit actions
  // reaches all three at once.
  labelAndHelp(v,
               "V0H2   Operating mode"
               "  |de|V0H2   Betriebsart"
               "  |fr|V0H2   Mode de fonctionnement"
               "  |it|V0H2   Modo operativo"_t);
  v.classFlags();
  // The enumerator values 0, 1 and 2 below are the mode numbers ProcessValueLimits reads. Mode 0
  // picks the mg/l, ppm or ppb column by the display unit, mode 1 the saturation column and mode 2
  // the hectopascal column, and only mode 0 gets the "2.2f" display format. Renumbering them
  // therefore shifts the default, maximum and format of every value on the main value's scale.
  v.enumerated(1, 0, 0);
  v.enumerator(0, "mg/l"_t,
               "Milligram per liter"
               "  |de|Milligramm pro Liter"
               "  |it|Milligrammi per litro mg/l"_t);
  v.enumerator(1, "%SAT"_t);
  v.enumerator(2, "hPa"_t);
  v.handlingWE();
  v.preEditActions({ItemId::method_manu_mode_remember});
  v.postEditActions({ItemId::method_manu_mode_remember});
  return v.done();
}

// The two pointers to the temperature-correction menu show one fixed text.
CDDObject* temperatureMenuPointer(VariableTemplate& v, std::string_view label) {
  // Each caller passes the label of the entry the pointer refers to, kRealTemperatureLabel or
  // kTemperatureCorrectionLabel, so pointer and target show the same name and differ only in the
  // one enumerator text below.
  labelAndHelp(v, label);
  v.classFlags();
  v.enumerated(1, 0, 0);
  v.enumerator(0,
               "see Menu Device -> Temperature correction"
               "  |de|s. Menü Gerät -> Temperaturkorrektur"_t);
  // The pointer takes handlingR, as the measured values do, while both entries it points to take
  // handlingWE.
  v.handlingR();
  return v.done();
}

// The uncorrected temperature T - O; as in every difference here, the right
// operand is read first.
CDDCommonVariant uncorrected(VariableTemplate& v) {
  // Used once for each bound of the real temperature that is not clamped. With T = 20.0 and O =
  // 1.5 it gives 18.5.
  const CDDCommonVariant& offset = v.value(ItemId::manu_temperature_offset);
  return v.value(ItemId::manu_meas_value_temperature) - offset;
}

// This label and kTemperatureCorrectionLabel below are each shared by an entry and its menu
// pointer, so every pair shows one text.
constexpr const char* kRealTemperatureLabel =
    "V1H8   Real temperature"
    "  |de|V1H8   Aktuelle Temperatur"
    "  |fr|V1H8   Temp. actuelle"
    "  |it|V1H8   Temp. real"_t;
constexpr const char* kTemperatureCorrectionLabel =
    "V1H9   Temperature correction"
    "  |de|V1H9   Temperaturkorrektur"
    "  |fr|V1H9   Correction temp."
    "  |it|V1H9   Correzione Temp."_t;

}  // namespace

// The main value takes its unit from the unit relation of the operating mode.
CDDObject* CAttributeCalculation::CalcAttributes_manu_meas_value_main(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V0H0   Measured value"
               "  |de|V0H0   Messwert"
               "  |fr|V0H0   Mesure"
               "  |it|V0H0   Valore misurato"_t);
  v.classFlags();
  // Neither a range nor a unit is set here; only the ".2f" display format is fixed, whereas the
  // temperature below names °C itself.
  v.floating(kNoRange, 0.0, ".2f");
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_meas_value_temperature(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V0H1   Temperature"
               "  |de|V0H1   Temperatur"
               "  |fr|V0H1   Température"
               "  |it|V0H1   Temperatura"_t);
  v.classFlags();
  v.unit("°C"_t);
  v.floating(kNoRange, 0.0, ".1f");
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_mode(std::int32_t context,
                                                           CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return operatingMode(v);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_pressure_compensation(std::int32_t context,
                                                                            CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V0H4   Autom. pressure compensation"
               "  |de|V0H4   Aut. Druckkompensation"
               "  |fr|V0H4   Aut. compensation de press."
               "  |it|V0H4   Comp. autom. Press."_t);
  v.classFlags();
  v.enumerated(1, 0, 0);
  v.enumerator(0, kOffText);
  v.enumerator(1, "On  |de|Ein  |fr|Activé  |it|Attivato"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_altitude(std::int32_t context,
                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, "V0H5   Altitude  |de|V0H5   Ortshöhe  |it|V0H5   Altitudine"_t);
  v.classFlags();
  v.unit("m"_t);
  // Whole metres from 0 to 4000 with default 0; the "4u" format holds the four digits of 4000.
  v.integer(2, IntRange{0, 4000}, 0, "4u");
  v.handlingWE();
  return v.done();
}

// The device description gives the help an older matrix position.
CDDObject* CAttributeCalculation::CalcAttributes_manu_damping_measure_value(std::int32_t context,
                                                                            CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Label and help are set separately here, not through labelAndHelp, because their matrix
  // positions differ: V0H7 in the label, V0H6 in the help.
  v.label(
      "V0H7   Signal damping"
      "  |de|V0H7   Signal Dämpfung"
      "  |fr|V0H7   Amortis. signal"
      "  |it|V0H7   Smorzam. segnale"_t);
  v.help(
      "V0H6   Signal damping"
      "  |de|V0H6   Signal Dämpfung"
      "  |fr|V0H6   Amortis. signal"
      "  |it|V0H6   Smorzam. segnale"_t);
  v.classFlags();
  v.integer(1, IntRange{1, 60}, 1, "2u");
  v.handlingWE();
  return v.done();
}

// The device description gives the help an older matrix position.
CDDObject* CAttributeCalculation::CalcAttributes_manu_analog_value(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Same split as the signal damping: V0H8 in the label, V0H7 in the help.
  v.label(
      "V0H8   Raw value"
      "  |de|V0H8   Rohwert"
      "  |fr|V0H8   Valeur brute"
      "  |it|V0H8   Valore greggi"_t);
  v.help(
      "V0H7   Raw value"
      "  |de|V0H7   Rohwert"
      "  |fr|V0H7   Valeur brute"
      "  |it|V0H7   Valore greggi"_t);
  v.classFlags();
  v.unit("nA"_t);
  v.floating(kNoRange, 0.0, "4.1f");
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_salinity(std::int32_t context,
                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V1H0   Salinity"
               "  |de|V1H0   Salzgehalt"
               "  |fr|V1H0   Taux salinite"
               "  |it|V1H0   Concentr. salina"_t);
  v.classFlags();
  v.unit("%"_t);
  v.floating(FloatRange{0.0, 4.0}, 0.0, "1.1f");
  v.handlingWE();
  return v.done();
}

// The real process temperature the user enters lies within 5 °C of the
// uncorrected measurement T - O (measured temperature T, offset O), its
// bounds clamped to -10 °C and 60 °C. It starts at T.
CDDObject* CAttributeCalculation::CalcAttributes_manu_temperature_process_entry(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, kRealTemperatureLabel);
  v.classFlags();
  v.unit("°C"_t);
  // Type, default and both limits are set one by one instead of through floating(), because the
  // limits depend on the current temperature and offset.
  v.floatingType(true);
  // The offset stays within -5 to 5 (see the offset below), so whenever neither bound is clamped
  // the default T lies inside the window (T - O) ± 5. With T = 20 and O = 1.5 the window is 13.5
  // to 23.5, and it holds 20.
  v.defaultValue(v.value(ItemId::manu_meas_value_temperature));
  v.presetLimit();
  // T < O - 5 is the same test as (T - O) - 5 < -10, so the lower bound becomes -10 exactly when
  // the uncorrected bound would fall below it. With T = -8 and O = 0 the bound is -10, not -13.
  if (v.less(ItemId::manu_meas_value_temperature,
             v.value(ItemId::manu_temperature_offset) - CDDCommonVariant(5))) {
    v.setLimit(CDDCommonVariant(-10));
  } else {
    v.setLimit(uncorrected(v) - CDDCommonVariant(5));
  }
  // Each bound is built in its own presetLimit, setLimit and put sequence; the maximum repeats
  // that sequence below.
  v.putMinLimit();
  v.presetLimit();
  // T > O + 55 is the same test as (T - O) + 5 > 60. With T = 20 and O = 1.5 the test is false, so
  // the maximum is 18.5 + 5 = 23.5.
  if (v.greater(ItemId::manu_meas_value_temperature,
                v.value(ItemId::manu_temperature_offset) + CDDCommonVariant(55))) {
    v.setLimit(CDDCommonVariant(60));
  } else {
    v.setLimit(uncorrected(v) + CDDCommonVariant(5));
  }
  v.putMaxLimit();
  v.ownFormat("2.1f");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_temperature_offset(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, kTemperatureCorrectionLabel);
  v.classFlags();
  v.unit("°C"_t);
  // With the default offset 0.0 the real-temperature window is simply T ± 5.
  v.floating(FloatRange{-5.0, 5.0}, 0.0, "1.1f");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_temperature_process_entry_ref(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return temperatureMenuPointer(v, kRealTemperatureLabel);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_temperature_offset_ref(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return temperatureMenuPointer(v, kTemperatureCorrectionLabel);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_mode_local(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Identical to the manu_mode function. Across the three calls, only the context and object given
  // to the template differ.
  return operatingMode(v);
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_mode_diagnostic(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return operatingMode(v);
}
