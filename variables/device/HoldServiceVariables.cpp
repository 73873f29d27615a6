// The hold function, the options the device is fitted with, the reset
// request, the software version and the number of relays.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DeviceParameterForms.h"

namespace {

// Shared by the reset variable and its read-only pointer so that both show the same label.
constexpr const char* kResetLabel =
    "V9H4   Default values"
    "  |de|V9H4   Werkswerte"
    "  |fr|V9H4   Val. par default"
    "  |it|V9H4   Valori iniziali"_t;

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes_manu_hold_configuration(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V9H0   Hold function"
               "  |de|V9H0   Hold-Funktion"
               "  |fr|V9H0   Fonction hold"
               "  |it|V9H0   Funzione hold"_t);
  v.classFlags();
  // Values run 0 to 3 and the default is 3, the last enumerator, Setup + Calib.
  v.enumerated(1, 0, 3);
  v.enumerator(0, kOffText);
  v.enumerator(1, "Setup  |de|Setup  |fr|Configuration  |it|Setup"_t);
  v.enumerator(2, "Calibration  |de|Kalibrierung  |fr|Etalonnage  |it|Cal"_t);
  v.enumerator(3, "Setup + Calib.  |de|Setup+Kalibr.  |fr|Config+Etalon.  |it|S+C"_t);
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_hold_time(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "V9H1   Hold cont. time"
               "  |de|V9H1   Hold-Nachwirkzeit"
               "  |fr|V9H1   Tps suppl. hold"
               "  |it|V9H1   Tempo rit. hold"_t);
  v.classFlags();
  v.unit("s"_t);
  // Seconds from 0 to 999 with a default of 10, a narrower range than the 0 to 2000 of
  // delayUpTo2000.
  v.integer(2, IntRange{0, 999}, 10, "3u");
  v.handlingWE();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_s_version_enabled(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Default 1 is Yes; noYesSetting sets no handling, so handlingR after it decides that this flag
  // is read only.
  noYesSetting(v,
               "V9H2   With S-Version"
               "  |de|V9H2   Mit S-Ausführung"
               "  |fr|V9H2   Avec S-version"
               "  |it|V9H2   Con S-versione"_t,
               1);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_cleaning_function_enabled(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Same form as the S-version flag: default Yes and read only.
  noYesSetting(v,
               "V9H3   With cleaning function"
               "  |de|V9H3   Mit Reinigungsfunktion"
               "  |fr|V9H3   Fonction nettoy."
               "  |it|V9H3   Puliz. funzione"_t,
               1);
  v.handlingR();
  return v.done();
}

// Writing 1 resets the sensor data, 2 the whole device; the reset methods
// write it.
CDDObject* CAttributeCalculation::CalcAttributes_manu_reset_device(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, kResetLabel);
  v.classFlags();
  // Default 0 is No reset; values 1 and 2 are the ones the reset methods write, so these numbers
  // must stay in step with those methods.
  v.enumerated(1, 0, 0);
  v.enumerator(0, "No reset  |de|Kein Reset  |fr|Pas de reset  |it|No reset"_t);
  v.enumerator(1, "Sensor reset  |de|Sensor reset  |fr|Reset capteur  |it|Reset sensore"_t);
  v.enumerator(2, "General reset  |de|Totalreset  |fr|Reset general  |it|Ripristino totale"_t);
  v.handlingWE();
  return v.done();
}

// Points the user to the reset menu instead.
CDDObject* CAttributeCalculation::CalcAttributes_manu_reset_device_ref(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, kResetLabel);
  v.classFlags();
  v.enumerated(1, 0, 0);
  // Only value 0 exists, so this variable can show nothing but the pointer to the reset menu;
  // unlike the reset variable it has no French or Italian text.
  v.enumerator(0, "see Menu Device -> Reset  |de|s. Menü Gerät -> Rücksetzen"_t);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_SW_version(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "VAH2   Software version"
               "  |de|VAH2   Software Version"
               "  |fr|VAH2   Version software"
               "  |it|VAH2   Versione-software"_t);
  v.classFlags();
  // No range and a fixed default of 221, read only through handlingR.
  v.integer(2, kNoRange, 221);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_manu_relay_number(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Label and help are the item name itself, not a translated text; default 4, read only through
  // handlingR.
  labelAndHelp(v, "manu_relay_number"_t);
  v.classFlags();
  v.integer(1, kNoRange, 4);
  v.handlingR();
  return v.done();
}
