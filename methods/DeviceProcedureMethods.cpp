// Small device procedures: the profile's factory resets and the device's
// own resets, the one-second delay, and the software revision as a number.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "core/WriteEnableCode.h"
#include "methods/MethodFrame.h"
#include "methods/MethodTexts.h"

namespace {

// These are the values the reset procedures write. kFactoryReset and kSensorReset are both 1 but
// go to different variables, phys_factory_reset and manu_reset_device.
constexpr std::int32_t kFactoryReset = 1;
constexpr std::int32_t kWarmStart = 2506;
constexpr std::int32_t kResetBusAddress = 2712;
constexpr std::int32_t kSensorReset = 1;
constexpr std::int32_t kGeneralReset = 2;

// An empty locals list still makes handOverLocals hand the context an empty collection before the
// one-second delay. An abort pending afterwards ends the method unless the frame's flag is set.
void delayOneSecond(MethodFrame& m) { m.delay(1, "1s"_t, {}); }

// The acknowledgment comes first: if an abort is pending after it, checkAbort throws and the code
// is neither assigned nor written. The write command is sent only after the value is assigned.
void acknowledgeAndReset(MethodFrame& m, const char* prompt, Locals locals, std::int32_t code) {
  m.acknowledge(prompt, locals);
  m.assign(ItemId::phys_factory_reset, code);
  m.write(ItemId::write_phys_factory_reset);
}

// The prompt goes through the text local sz, as the context sees in the
// locals collection.
void acknowledgeThroughTextLocal(MethodFrame& m, const char* prompt, std::int32_t code) {
  const IntegerLocal status{"status"};
  TextLocal sz{"sz"};
  IntegerLocal iLen{"iLen"};
  // The fixed 512 is handed to the context as iLen, while status is handed over without being set.
  iLen.value = 512;
  // The prompt is copied into sz, and the c_str of that copy is what acknowledge passes on. sz
  // lives until this function returns, which is past the whole acknowledge call.
  sz.value = prompt;
  acknowledgeAndReset(m, sz.value.c_str(), {status, sz, iLen}, code);
}

// Writes the reset only while the device's access code unlocks writing.
void resetUnderAccessCode(MethodFrame& m, std::int32_t code) {
  // The read command is sent before the code is tested; an abort pending after it ends the method
  // here.
  m.read(ItemId::read_manu_alarm_enable_code);
  // Any code other than kWriteEnableCode shows the no-access message and returns without assigning
  // or writing anything.
  if (m.value(ItemId::manu_alarm_enable_code) != kWriteEnableCode) {
    const IntegerLocal status{"status"};
    m.acknowledge(kNoAccessMessage, {status});
    return;
  }
  // Reached only with the enable code. The reset code is assigned and then written, and an abort
  // pending after the write ends the method.
  m.assign(ItemId::manu_reset_device, code);
  m.write(ItemId::write_manu_reset_device);
}

// The characters 2 to 6 of the software revision text, one code each.
constexpr ItemId kRevisionCharacters[] = {
    ItemId::phys_software_rev_001, ItemId::phys_software_rev_002, ItemId::phys_software_rev_003,
    ItemId::phys_software_rev_004, ItemId::phys_software_rev_005};

// True only for the codes of '0' to '9'.
constexpr bool isDigitCode(std::int32_t code) { return code >= '0' && code <= '9'; }

// The number the digits among the characters spell; other characters are
// skipped. Each test asks the context again, and a live device may answer
// differently each time: only a value that is itself a digit's code counts,
// so the number stays within five digits whatever the answers.
void numericSoftwareRevision(MethodFrame& m) {
  // Stays 0 when none of the five characters is a digit.
  std::int32_t number = 0;
  // The revision characters are read from the device before any of them is tested.
  m.read(ItemId::read_phys_software_rev_numeric);
  // Digits are added left to right: the characters '1', '.', '2', '3', '0' give 1, then 12, 123
  // and 1230, with the dot skipped.
  for (const ItemId character : kRevisionCharacters) {
    if (m.value(character) >= '0' && m.value(character) <= '9') {
      const std::int32_t code = m.value(character);
      if (isDigitCode(code)) number = number * 10 + (code - '0');
    }
  }
  // There are at most five digits, so the result is at most 99999.
  m.assign(ItemId::phys_software_rev_numeric, number);
}

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes_method_delay_1s_ONLINE(std::int32_t context,
                                                                        CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "method_delay_1s"_t});
}

// Runs the same statements as method_delay_1s.
void MethodStatements_method_delay_1s_ONLINE(MethodFrame& m) { delayOneSecond(m); }

CDDObject* CAttributeCalculation::CalcAttributes_method_phys_factory_reset_params(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro"_t,
       .accessFirst = true});
}

// Writes 1 to phys_factory_reset after the user acknowledges a prompt that repeats the method's
// label.
void MethodStatements_method_phys_factory_reset_params(MethodFrame& m) {
  const IntegerLocal status{"status"};
  acknowledgeAndReset(
      m,
      "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro"_t,
      {status}, kFactoryReset);
}

CDDObject* CAttributeCalculation::CalcAttributes_method_phys_factory_reset_warm(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Warm start  |de|Warmstart  |fr|Démarrage à chaud  |it|Avvio a caldo  |es|Arranque en caliente"_t});
}

void MethodStatements_method_phys_factory_reset_warm(MethodFrame& m) {
  // Writes kWarmStart to phys_factory_reset; the prompt is also handed to the context as the text
  // local sz.
  acknowledgeThroughTextLocal(m, "[phys_device_reset_cmd]"_t, kWarmStart);
}

CDDObject* CAttributeCalculation::CalcAttributes_method_phys_factory_reset_address(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Reset Address to '126'  |de|Rücksetzen der Adresse auf '126'  |fr|Remise de l'adresse à '126'  |it|Riportare l'indirizzo su '126'  |es|Reponer dirección a '126'"_t});
}

void MethodStatements_method_phys_factory_reset_address(MethodFrame& m) {
  // Takes the same path as the warm start, with kResetBusAddress as the written value.
  acknowledgeThroughTextLocal(m, "[factory_reset_ADDRESS]"_t, kResetBusAddress);
}

CDDObject* CAttributeCalculation::CalcAttributes_method_phys_factory_reset_device_specific(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Reset (device specific)  |de|Rücksetzen (Gerätespezifisch)  |fr|Remise à zéro (spécifique à l'appareil)  |it|Reset (specifico per il tipo di dispositivo)  |es|Reset (específ. aparato)"_t});
}

void MethodStatements_method_phys_factory_reset_device_specific(MethodFrame& m) {
  // What is written is what the user entered.
  const IntegerLocal status{"status"};
  // sz and iLen are handed over without values, unlike in acknowledgeThroughTextLocal.
  const TextLocal sz{"sz"};
  const IntegerLocal iLen{"iLen"};
  // If an abort is pending after editing and the frame's flag is not set, checkAbort throws and
  // the write below never runs.
  m.editDeviceVariable("Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset"_t,
                       ItemId::phys_factory_reset, {status, sz, iLen});
  // Nothing is assigned in between, so the write follows the edit directly.
  m.write(ItemId::write_phys_factory_reset);
}

CDDObject* CAttributeCalculation::CalcAttributes_GetNumericSoftwareRevision(std::int32_t context,
                                                                            CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "GetNumericSoftwareRevision"_t});
}

void MethodStatements_GetNumericSoftwareRevision(MethodFrame& m) { numericSoftwareRevision(m); }

CDDObject* CAttributeCalculation::CalcAttributes_method_delay_1s(std::int32_t context,
                                                                 CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "method_delay_1s"_t});
}

void MethodStatements_method_delay_1s(MethodFrame& m) { delayOneSecond(m); }

CDDObject* CAttributeCalculation::CalcAttributes_method_reset_sensor(std::int32_t context,
                                                                     CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label = "Sensor reset  |de|Sensor reset  |fr|Reset capteur  |it|Reset sensore"_t});
}

// Writes kSensorReset only when the write-enable code matches.
void MethodStatements_method_reset_sensor(MethodFrame& m) { resetUnderAccessCode(m, kSensorReset); }

CDDObject* CAttributeCalculation::CalcAttributes_method_reset_general(std::int32_t context,
                                                                      CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label = "General reset  |de|Totalreset  |fr|Reset general  |it|Ripristino totale"_t});
}

void MethodStatements_method_reset_general(MethodFrame& m) {
  // Uses the same access-code check as the sensor reset, but writes kGeneralReset instead.
  resetUnderAccessCode(m, kGeneralReset);
}
