// The diagnostic codes with their titles and, where the device manual gives
// them, the cause and the remedy, in English and German.
#include "variables/device/DiagnosticCodes.h"

#include <cstdio>
#include <string_view>

#include "core/Text.h"

namespace {

// One language's part of a code: its title, and its cause and remedy lines
// where the code has them (null where not).
struct CodeText {
  // block appends the title without a null check, so every entry needs one; cause and remedy may
  // be kNone, and block then leaves that line out.
  const char* title;
  const char* cause;
  const char* remedy;
};

// One row of kCodes: the numeric code, which becomes both the enumerator value and the three-digit
// tag, and its English and German texts, which are built into two blocks under that same tag.
struct DiagnosticCode {
  std::int32_t value;
  CodeText english;
  CodeText german;
};

// Marks a missing cause or remedy; block compares against nullptr, so such a line appears neither
// in the enumerator help nor in the general help.
constexpr const char* kNone = nullptr;

// The help text explains the codes up to E157; the controller and
// current-input codes after it are explained by their enumerators alone.
constexpr std::int32_t kLastCodeInHelp = 157;

// Kept in ascending value because buildTexts pushes enumerators in table order and the header
// declares them ascending; values must also stay unique, as each one becomes its own enumerator.
// Codes above kLastCodeInHelp, here 162 and 171 to 174, get enumerators but are left out of the
// general help.
constexpr DiagnosticCode kCodes[] = {
    {0,
     {"No system error present"_t, kNone, kNone},
     {"Kein Systemfehler vorhanden."_t, kNone, kNone}},
    {1, {"EEPROM memory error"_t, kNone, kNone}, {"EEPROM-Speicherfehler"_t, kNone, kNone}},
    {2,
     {"Invalid data"_t, "Data in the device memory invalid or inconsistent"_t, kNone},
     {"Ungültige Daten"_t, "Daten im Gerätespeicher ungültig oder widersprüchlich"_t, kNone}},
    {3,
     {"Download error"_t, "Transfer of the configuration to the device interrupted or incomplete"_t,
      kNone},
     {"Downloadfehler"_t,
      "Übertragung der Konfiguration zum Gerät unterbrochen oder unvollständig"_t, kNone}},
    {4,
     {"Hardware and software incompatible"_t,
      "Software version does not match the hardware version of the device"_t, kNone},
     {"Hardware und Software nicht kompatibel"_t,
      "Softwarestand passt nicht zur Hardwareversion des Geräts"_t, kNone}},
    {7,
     {"Transmitter error"_t, "Internal fault of the transmitter electronics"_t, kNone},
     {"Transmitterfehler"_t, "Interner Fehler der Transmitterelektronik"_t, kNone}},
    {8, {"Sensor error"_t, kNone, kNone}, {"Sensorfehler"_t, kNone, kNone}},
    {10,
     {"Temperature sensor defective"_t, kNone,
      "Check temperature sensor and its connection, replace sensor if necessary"_t},
     {"Temperaturfühler defekt"_t, kNone,
      "Temperaturfühler und Anschluss prüfen, Sensor ggf. tauschen"_t}},
    {17,
     {"Sensor electrode section defective"_t, kNone, "Replace electrode section of the sensor"_t},
     {"Elektrodenteil des Sensors defekt"_t, kNone, "Elektrodenteil des Sensors tauschen"_t}},
    {18,
     {"Sensor membrane error"_t,
      "Sensor membrane damaged (not sealed) or membrane cap not completely screwed on"_t,
      "Replace membrane cap or completely screw on membrane cap"_t},
     {"Fehler der Membran des Sensors"_t,
      "Membran des Sensors beschädigt (undicht) oder Membrankappe nicht vollständig aufgeschraubt"_t,
      "Membrankappe tauschen oder Membrankappe vollständig zuschrauben"_t}},
    {20,
     {"Signal range of sensor undershot"_t, kNone, "Check sensor and sensor cable, recalibrate"_t},
     {"Signalbereich des Sensors unterschritten"_t, kNone,
      "Sensor und Sensorkabel prüfen, neu kalibrieren"_t}},
    {22,
     {"Signal range of sensor exceeded"_t, kNone, "Check sensor and sensor cable, recalibrate"_t},
     {"Signalbereich des Sensors überschritten"_t, kNone,
      "Sensor und Sensorkabel prüfen, neu kalibrieren"_t}},
    {32,
     {"Signal outside permitted slope range"_t,
      "Sensor aged, electrolyte used up or membrane soiled"_t, "Check sensor and recalibrate"_t},
     {"Signal außerhalb des zulässigen Steilheitsbereichs"_t,
      "Sensor gealtert, Elektrolyt verbraucht oder Membran verschmutzt"_t,
      "Sensor prüfen und neu kalibrieren"_t}},
    {44,
     {"Signal not stable"_t,
      "Calibration started before the polarisation time had passed or the signal had settled"_t,
      "Wait for the polarisation time to pass, then repeat the calibration"_t},
     {"Signal nicht stabil"_t,
      "Kalibrierung vor Ablauf der Polarisationszeit oder vor Beruhigung des Signals gestartet"_t,
      "Polarisationszeit abwarten, dann Kalibrierung wiederholen"_t}},
    {57,
     {"Main parameter above measuring range"_t, kNone,
      "Check process and selected measuring range"_t},
     {"Hauptmessgröße oberhalb des Messbereichs"_t, kNone,
      "Prozess und gewählten Messbereich prüfen"_t}},
    {59,
     {"Temperature below measuring range"_t, kNone,
      "Check process temperature and temperature sensor"_t},
     {"Temperatur unterhalb des Messbereichs"_t, kNone,
      "Prozesstemperatur und Temperaturfühler prüfen"_t}},
    {61,
     {"Temperature above measuring range"_t, kNone,
      "Check process temperature and temperature sensor"_t},
     {"Temperatur oberhalb des Messbereichs"_t, kNone,
      "Prozesstemperatur und Temperaturfühler prüfen"_t}},
    {63,
     {"Current output 1: range undershot"_t, kNone,
      "Check measured value and range assignment of current output 1"_t},
     {"Stromausgang 1: Bereich unterschritten"_t, kNone,
      "Messwert und Bereichszuordnung von Stromausgang 1 prüfen"_t}},
    {64,
     {"Current output 1: range exceeded"_t, kNone,
      "Check measured value and range assignment of current output 1"_t},
     {"Stromausgang 1: Bereich überschritten"_t, kNone,
      "Messwert und Bereichszuordnung von Stromausgang 1 prüfen"_t}},
    {65,
     {"Current output 2: range undershot"_t, kNone,
      "Check measured value and range assignment of current output 2"_t},
     {"Stromausgang 2: Bereich unterschritten"_t, kNone,
      "Messwert und Bereichszuordnung von Stromausgang 2 prüfen"_t}},
    {66,
     {"Current output 2: range exceeded"_t, kNone,
      "Check measured value and range assignment of current output 2"_t},
     {"Stromausgang 2: Bereich überschritten"_t, kNone,
      "Messwert und Bereichszuordnung von Stromausgang 2 prüfen"_t}},
    {67,
     {"Alarm threshold limit contactor 1 exceeded"_t, kNone,
      "Check process and alarm threshold of limit contactor 1"_t},
     {"Alarmschwelle Grenzwertgeber 1 überschritten"_t, kNone,
      "Prozess und Alarmschwelle von Grenzwertgeber 1 prüfen"_t}},
    {68,
     {"Alarm threshold limit contactor 2 exceeded"_t, kNone,
      "Check process and alarm threshold of limit contactor 2"_t},
     {"Alarmschwelle Grenzwertgeber 2 überschritten"_t, kNone,
      "Prozess und Alarmschwelle von Grenzwertgeber 2 prüfen"_t}},
    {69,
     {"Alarm threshold limit contactor 3 exceeded"_t, kNone,
      "Check process and alarm threshold of limit contactor 3"_t},
     {"Alarmschwelle Grenzwertgeber 3 überschritten"_t, kNone,
      "Prozess und Alarmschwelle von Grenzwertgeber 3 prüfen"_t}},
    {70,
     {"Alarm threshold limit contactor 4 exceeded"_t, kNone,
      "Check process and alarm threshold of limit contactor 4"_t},
     {"Alarmschwelle Grenzwertgeber 4 überschritten"_t, kNone,
      "Prozess und Alarmschwelle von Grenzwertgeber 4 prüfen"_t}},
    {80,
     {"Current output 1 span too small"_t,
      "Values for 0/4 mA and 20 mA of current output 1 lie too close together"_t,
      "Increase the span of current output 1"_t},
     {"Spanne Stromausgang 1 zu klein"_t,
      "Werte für 0/4 mA und 20 mA von Stromausgang 1 liegen zu dicht beieinander"_t,
      "Spanne von Stromausgang 1 vergrößern"_t}},
    {81,
     {"Current output 2 span too small"_t,
      "Values for 0/4 mA and 20 mA of current output 2 lie too close together"_t,
      "Increase the span of current output 2"_t},
     {"Spanne Stromausgang 2 zu klein"_t,
      "Werte für 0/4 mA und 20 mA von Stromausgang 2 liegen zu dicht beieinander"_t,
      "Spanne von Stromausgang 2 vergrößern"_t}},
    {82,
     {"Air pressure range undershot"_t,
      "Air pressure below the range of the pressure sensor or altitude set too high"_t,
      "Check pressure sensor and altitude setting"_t},
     {"Luftdruckbereich unterschritten"_t,
      "Luftdruck unterhalb des Bereichs des Drucksensors oder Ortshöhe zu hoch eingestellt"_t,
      "Drucksensor und eingestellte Ortshöhe prüfen"_t}},
    {83,
     {"Air pressure range exceeded"_t,
      "Air pressure above the range of the pressure sensor or altitude set too low"_t,
      "Check pressure sensor and altitude setting"_t},
     {"Luftdruckbereich überschritten"_t,
      "Luftdruck oberhalb des Bereichs des Drucksensors oder Ortshöhe zu niedrig eingestellt"_t,
      "Drucksensor und eingestellte Ortshöhe prüfen"_t}},
    {100, {"Current simulation active"_t, kNone, kNone}, {"Stromsimulation aktiv"_t, kNone, kNone}},
    {101,
     {"Service function active"_t, kNone, "Switch off the service function"_t},
     {"Servicefunktion aktiv"_t, kNone, "Servicefunktion ausschalten"_t}},
    {102, {"Manual mode active"_t, kNone, kNone}, {"Handbetrieb aktiv"_t, kNone, kNone}},
    {106,
     {"Download active"_t, kNone, "Wait until the download has finished"_t},
     {"Download aktiv"_t, kNone, "Ende des Downloads abwarten"_t}},
    {116,
     {"Download error"_t, kNone, "Repeat the download"_t},
     {"Downloadfehler"_t, kNone, "Download wiederholen"_t}},
    {152,
     {"Measuring signal delayed or frozen"_t,
      "Measured value unchanged for longer than the set alarm time"_t,
      "Check sensor, sensor cable and flow to the sensor; clean the sensor"_t},
     {"Messsignal verzögert oder eingefroren"_t,
      "Messwert länger als die eingestellte Alarmzeit unverändert"_t,
      "Sensor, Sensorkabel und Anströmung prüfen, Sensor reinigen"_t}},
    {154,
     {"Lower alarm threshold undershot"_t,
      "Measured value below the lower alarm threshold for longer than the set alarm time"_t,
      "Check process, sensor and the settings of the process monitoring"_t},
     {"Untere Alarmschwelle unterschritten"_t,
      "Messwert länger als die eingestellte Alarmzeit unterhalb der unteren Alarmschwelle"_t,
      "Prozess, Sensor und Einstellungen der Prozessüberwachung prüfen"_t}},
    {155,
     {"Upper alarm threshold exceeded"_t,
      "Measured value above the upper alarm threshold for longer than the set alarm time"_t,
      "Check process, sensor and the settings of the process monitoring"_t},
     {"Obere Alarmschwelle überschritten"_t,
      "Messwert länger als die eingestellte Alarmzeit oberhalb der oberen Alarmschwelle"_t,
      "Prozess, Sensor und Einstellungen der Prozessüberwachung prüfen"_t}},
    {156,
     {"Actual value undershoots reference value"_t,
      "Controlled value below the set point for longer than the monitoring time"_t,
      "Check controller, actuator and dosing"_t},
     {"Istwert unterschreitet Sollwert"_t,
      "Regelgröße länger als die Überwachungszeit unterhalb des Sollwerts"_t,
      "Regler, Stellglied und Dosierung prüfen"_t}},
    {157,
     {"Actual value exceeds reference value"_t,
      "Controlled value above the set point for longer than the monitoring time"_t,
      "Check controller, actuator and dosing"_t},
     {"Istwert überschreitet Sollwert"_t,
      "Regelgröße länger als die Überwachungszeit oberhalb des Sollwerts"_t,
      "Regler, Stellglied und Dosierung prüfen"_t}},
    {162,
     {"Controller (dosing) switches off"_t,
      "Signal at the current input beyond the switch-off value (control stop)"_t,
      "Check flow in the main stream and the signal at the current input"_t},
     {"Regler (Dosierung) schaltet ab"_t,
      "Signal am Stromeingang jenseits des Ausschaltpunkts (Reglerabschaltung)"_t,
      "Durchfluss im Hauptstrom und Signal am Stromeingang prüfen"_t}},
    {171,
     {"Flow in main stream too low or zero"_t, kNone, "Check flow in the main stream"_t},
     {"Durchfluss im Hauptstrom zu gering oder null"_t, kNone,
      "Durchfluss im Hauptstrom prüfen"_t}},
    {172,
     {"Switch-off limit for current input exceeded"_t, kNone,
      "Check the signal at the current input and the switch-off value"_t},
     {"Ausschaltgrenze des Stromeingangs überschritten"_t, kNone,
      "Signal am Stromeingang und Ausschaltpunkt prüfen"_t}},
    {173,
     {"Current input < 4 mA"_t, kNone, "Check signal source and wiring of the current input"_t},
     {"Stromeingang < 4 mA"_t, kNone, "Signalquelle und Verdrahtung des Stromeingangs prüfen"_t}},
    {174,
     {"Current input > 20 mA"_t, kNone, "Check signal source of the current input"_t},
     {"Stromeingang > 20 mA"_t, kNone, "Signalquelle des Stromeingangs prüfen"_t}},
};

// The words that open the cause and remedy lines in one language.
struct LineWords {
  // Both words start with two spaces and follow a line feed, so each cause or remedy line of a
  // block is indented under its title line.
  std::string_view cause;
  std::string_view remedy;
};
// buildTexts picks these per language, so an English block only uses the English words and a
// German block only the German ones.
constexpr LineWords kEnglishWords{"  Cause: ", "  Remedy: "};
constexpr LineWords kGermanWords{"  Ursache: ", "  Behebung: "};

// "E018: "
std::string codeTag(std::int32_t value) {
  // Sixteen bytes hold the longest possible result: E, up to eleven characters for a negative
  // 32-bit value, the colon and space, and the terminator make fifteen. Every value in kCodes has
  // at most three digits, so %03d pads to exactly three: 7 gives E007: and 162 gives E162: .
  char tag[16];
  std::snprintf(tag, sizeof tag, "E%03d: ", static_cast<int>(value));
  return tag;
}

// The title line, the cause and remedy lines where present, and a closing
// line feed.
std::string block(const std::string& tag, const CodeText& text, const LineWords& words) {
  // Worked example for code 10 in English: E010: Temperature sensor defective and a line feed,
  // then the indented Remedy line and a line feed, with no Cause line since its cause is kNone;
  // the extra line feed returned below leaves an empty line after the block.
  std::string out = tag + text.title + "\n";
  if (text.cause != nullptr) out.append(words.cause).append(text.cause).append("\n");
  if (text.remedy != nullptr) out.append(words.remedy).append(text.remedy).append("\n");
  return out + "\n";
}

// Walks kCodes once, making an enumerator for every code and, for codes up to kLastCodeInHelp, a
// share of the general help. The English and German help are gathered separately and joined only
// at the end, so the German part follows all English blocks instead of alternating with them.
DiagnosticTexts buildTexts() {
  DiagnosticTexts texts;
  std::string englishHelp;
  std::string germanHelp;
  for (const DiagnosticCode& code : kCodes) {
    // One tag opens both language blocks and both halves of the description, so a code shows the
    // same number in either language.
    const std::string tag = codeTag(code.value);
    const std::string english = block(tag, code.english, kEnglishWords);
    const std::string german = block(tag, code.german, kGermanWords);
    // The description for code 8, for example, becomes E008: Sensor error  |de|E008: Sensorfehler,
    // the same marker form the literal texts use; the help joins the full English and German
    // blocks the same way.
    texts.enumerators.push_back({code.value,
                                 tag + code.english.title + "  |de|" + tag + code.german.title,
                                 english + "  |de|" + german});
    // The enumerator is pushed before this test, so codes 162 to 174 still reach the enumeration;
    // moving the test above push_back would drop them there too.
    if (code.value > kLastCodeInHelp) continue;
    // Two spaces go between blocks but not before the first, code 0; every block is non-empty, so
    // checking the English text alone decides for both languages.
    if (!englishHelp.empty()) {
      englishHelp += "  ";
      germanHelp += "  ";
    }
    englishHelp += english;
    germanHelp += german;
  }
  // One marker separates all English blocks from all German ones; if no code were at or below
  // kLastCodeInHelp, the result would be the marker alone.
  texts.help = englishHelp + "  |de|" + germanHelp;
  return texts;
}

}  // namespace

// constinit requires this object itself to be initialised before any code runs; the texts inside
// it come only from the build call in diagnosticTexts.
constinit LoadTimeObject<DiagnosticTexts> builtDiagnosticTexts;

const DiagnosticTexts& diagnosticTexts() {
  // A function-local static reference: its initialiser, and so buildTexts, runs only on the first
  // call, and concurrent first callers wait for that one initialisation to finish; later calls
  // return the same reference without rebuilding.
  static const DiagnosticTexts& texts = builtDiagnosticTexts.build(buildTexts());
  return texts;
}
