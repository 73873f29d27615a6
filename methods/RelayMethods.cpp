// The relays: reading the parameters of a relay function, choosing the
// relay and its function, the two messages shown when that is not
// possible, and writing the operating mode kept offline.
#include "core/AttributeCalculation.h"
#include "core/DeviceValues.h"
#include "core/Text.h"
#include "core/WriteEnableCode.h"
#include "methods/MethodFrame.h"
#include "methods/MethodTexts.h"

namespace {

constexpr const char* kRelayPrompt =
    "Select relay  |de|Relais Auswahl  |fr|Choix du relais  |it|Seleziona rele"_t;
// Which of these lists selectRelay offers depends on the relay count and on relay 3's function;
// the position the dialog answers is assigned as the selected relay as it stands, with no offset.
constexpr const char* kTwoRelays =
    "Relay 1 \n  Relay 2 \n  |de|Relais 1 \n  Relais 2 \n  |fr|Relais 1 \n  Relais 2 \n  |it|Rele' 1 \n  Rele' 2 \n"_t;
constexpr const char* kThreeRelays =
    "Relay 1 \n  Relay 2 \n  Relay 3  |de|Relais 1 \n  Relais 2 \n  Relais 3  |fr|Relais 1 \n  Relais 2 \n  Relais 3  |it|Rele' 1 \n  Rele' 2 \n  Rele' 3"_t;
constexpr const char* kFourRelays =
    "Relay 1 \n  Relay 2 \n  Relay 3 \n  Relay 4  |de|Relais 1 \n  Relais 2 \n  Relais 3 \n  Relais 4  |fr|Relais 1 \n  Relais 2 \n  Relais 3 \n  Relais 4  |it|Rele' 1 \n  Rele' 2 \n  Rele' 3 \n  Rele' 4"_t;
constexpr const char* kFunctionPrompt =
    "Select relay function  |de|Kontaktfunktion Auswahl  |fr|Choix du fonction du relais  |it|Seleziona tipo"_t;
// selectRelayFunction offers the five-entry list only for relay 3 with cleaning enabled; the
// answered position plus one becomes the relay function, so the fifth entry, position 4, stores 5.
constexpr const char* kFourFunctions =
    "LC PV \n  LC deg. C \n  PID controller \n  Timer  |de|GW PV \n  GW Grd. C \n  PID Regler \n  Timer  |fr|CL VP \n  CL deg. C \n  Regulateur PID \n  Timer  |it|LC PV \n  LC Grd. C \n  Regolatore PID \n  Timer"_t;
constexpr const char* kFiveFunctions =
    "LC PV \n  LC deg. C \n  PID controller \n  Timer \n  Clean  |de|GW PV \n  GW Grd. C \n  PID Regler \n  Timer \n  Reinigung  |fr|CL VP \n  CL deg. C \n  Regulateur PID \n  Timer \n  Nettoyage  |it|LC PV \n  LC Grd. C \n  Regolatore PID \n  Timer \n  Funz. di puliz."_t;
// Shown for two seconds both by selectRelay and by method_message_no_relays, which
// selectRelayFunction calls before it aborts.
constexpr const char* kNoRelaysMessage =
    "Relays are not accessible  |de|Relais sind nicht erreichbar"_t;

// The parameters of each relay function, and of the alarm.
void readLimitContactPv(MethodFrame& m) {
  m.readAll({ItemId::read_manu_relay_pv_switch_on, ItemId::read_manu_relay_pv_switch_off,
             ItemId::read_manu_relay_switch_on_delay, ItemId::read_manu_relay_switch_off_delay,
             ItemId::read_manu_relay_pv_alarm_threshold,
             ItemId::read_manu_relay_limit_switch_state});
}

void readLimitContactTemperature(MethodFrame& m) {
  m.readAll({ItemId::read_manu_relay_temp_switch_on, ItemId::read_manu_relay_temp_switch_off,
             ItemId::read_manu_relay_switch_on_delay, ItemId::read_manu_relay_switch_off_delay,
             ItemId::read_manu_relay_temp_alarm_threshold,
             ItemId::read_manu_relay_limit_switch_state});
}

// The output's parameters follow the PID mode the device has just sent.
void readPidController(MethodFrame& m) {
  m.readAll({ItemId::read_manu_relay_PID_nominal_value, ItemId::read_manu_relay_PID_Kp,
             ItemId::read_manu_relay_PID_Tn, ItemId::read_manu_relay_PID_Tv,
             ItemId::read_manu_relay_PID_charac, ItemId::read_manu_relay_PID_mode});
  // The mode is the last command of the list above, so this test sees the value the device has
  // just sent; testing before that read would branch on whatever the context held before. Pulse
  // length needs the period and the minimum switch-on time, every other mode the pulse frequency.
  if (m.value(ItemId::manu_relay_PID_mode) == PidMode::PulseLength) {
    m.readAll(
        {ItemId::read_manu_relay_PID_pulse_period, ItemId::read_manu_relay_PID_switch_on_min});
  } else {
    m.read(ItemId::read_manu_relay_PID_pulse_freq);
  }
  // The basic load is read in every mode.
  m.read(ItemId::read_manu_relay_PID_basic_load);
}

void readTimer(MethodFrame& m) {
  m.readAll({ItemId::read_manu_relay_timer_clean_time, ItemId::read_manu_relay_timer_pause_time,
             ItemId::read_manu_relay_timer_pause_time_min});
}

void readCleaning(MethodFrame& m) {
  m.readAll({ItemId::read_manu_relay_clean_start_pulse, ItemId::read_manu_relay_clean_start_time,
             ItemId::read_manu_relay_clean_time, ItemId::read_manu_relay_clean_after_time,
             ItemId::read_manu_relay_clean_cycles, ItemId::read_manu_relay_clean_time_pause,
             ItemId::read_manu_relay_clean_time_pause_min, ItemId::read_manu_relay_clean_economy});
}

void readAlarmStatus(MethodFrame& m) {
  m.readAll({ItemId::read_manu_alarm_error_state, ItemId::read_manu_alarm_contact_enabled,
             ItemId::read_manu_alarm_cleaning_trigger});
}

void readFunctionParameters(MethodFrame& m) {
  // The function is taken from the context as it stands, not read from the device first; a value
  // outside the five cases reads nothing, and the alarm parameters are never read here.
  switch (m.value(ItemId::manu_relay_function)) {
    case RelayFunction::LimitContactPv:
      readLimitContactPv(m);
      break;
    case RelayFunction::LimitContactTemperature:
      readLimitContactTemperature(m);
      break;
    case RelayFunction::PidController:
      readPidController(m);
      break;
    case RelayFunction::Timer:
      readTimer(m);
      break;
    case RelayFunction::Cleaning:
      readCleaning(m);
      break;
    default:
      break;
  }
}

// Position plus one, wrapping at 32 bits like the rest of the arithmetic
// (the host may answer any position).
std::int32_t functionOfPosition(std::int32_t position) {
  // The addition is done unsigned and converted back, so position 2 gives 3 and position
  // 2147483647 gives -2147483648 instead of overflowing.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(position) + 1u);
}

// Three tests of the relay number, each asking anew; none is the other's
// else branch.
void selectRelay(MethodFrame& m) {
  // status is never set and reaches the host as 0; result carries each dialog's answer, and is
  // handed over with 0 before the first one.
  const IntegerLocal status{"status"};
  IntegerLocal result{"result"};
  // The count is read once, but each of the three tests below asks the context again. A count of
  // 1, 3 or any value other than 0, 2 and 4 passes all three without a dialog, and a count of 0
  // only shows the message, as long as the answers stay the same.
  m.read(ItemId::read_manu_relay_number);
  if (m.value(ItemId::manu_relay_number) == 0) {
    m.delay(2, kNoRelaysMessage, {status, result});
  }
  if (m.value(ItemId::manu_relay_number) == 2) {
    result.value = m.select(kRelayPrompt, kTwoRelays, {status, result});
    m.assign(ItemId::manu_relay_select_relay, result.value);
    m.write(ItemId::write_manu_relay_select_relay);
  }
  if (m.value(ItemId::manu_relay_number) == 4) {
    // Relay 3 first: its function decides whether it is offered.
    m.assign(ItemId::manu_relay_select_relay, SelectedRelay::Relay3);
    m.write(ItemId::write_manu_relay_select_relay);
    // With relay 3 selected, the function read here is the one compared with Cleaning: Cleaning
    // offers the three-entry list, anything else all four.
    m.read(ItemId::read_manu_relay_function);
    const char* relays = m.value(ItemId::manu_relay_function) == RelayFunction::Cleaning
                             ? kThreeRelays
                             : kFourRelays;
    result.value = m.select(kRelayPrompt, relays, {status, result});
    m.assign(ItemId::manu_relay_select_relay, result.value);
    // The device is left on the answered relay, not on relay 3.
    m.write(ItemId::write_manu_relay_select_relay);
  }
}

void selectRelayFunction(MethodFrame& m) {
  const IntegerLocal status{"status"};
  IntegerLocal result{"result"};
  // A count of 0 shows the no-relays message through its own method and ends the statements;
  // abortWithoutMessage never returns, so nothing below runs in that case.
  m.read(ItemId::read_manu_relay_number);
  if (m.value(ItemId::manu_relay_number) == 0) {
    m.callMethod(ItemId::method_message_no_relays);
    m.abortWithoutMessage();
  }
  // The access code is read fresh; any value other than kWriteEnableCode shows the no-access
  // acknowledgement and ends the statements the same way.
  m.read(ItemId::read_manu_alarm_enable_code);
  if (m.value(ItemId::manu_alarm_enable_code) != kWriteEnableCode) {
    m.callMethod(ItemId::method_message_no_access);
    m.abortWithoutMessage();
  }
  // Only relay 3 can clean, and only where the device has the function.
  const char* functions = m.value(ItemId::manu_relay_select_relay) == SelectedRelay::Relay3 &&
                                  m.value(ItemId::manu_cleaning_function_enabled) != 0
                              ? kFiveFunctions
                              : kFourFunctions;
  // The relay test above asks the context, not the device, so it sees whatever selected relay the
  // last assignment or read left, such as selectRelay's. The answered position goes through
  // functionOfPosition: the first entry, position 0, stores function 1.
  result.value = m.select(kFunctionPrompt, functions, {status, result});
  m.assign(ItemId::manu_relay_function, functionOfPosition(result.value));
  m.write(ItemId::write_manu_relay_function);
}

}  // namespace

// Each method pairs an attribute function with a body named MethodStatements_ plus the item.
// Passing only a label keeps every default: no help call, online access, device-parameter class,
// access not put first.
CDDObject* CAttributeCalculation::CalcAttributes_meth_read_function_params(std::int32_t context,
                                                                           CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_read_function_params"_t});
}

void MethodStatements_meth_read_function_params(MethodFrame& m) { readFunctionParameters(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_read_function_params_1(std::int32_t context,
                                                                             CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_read_function_params_1"_t});
}

// The numbered and named readers each run one reader directly, whatever function the context
// holds, unlike meth_read_function_params.
void MethodStatements_meth_read_function_params_1(MethodFrame& m) { readLimitContactPv(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_read_function_params_2(std::int32_t context,
                                                                             CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_read_function_params_2"_t});
}

void MethodStatements_meth_read_function_params_2(MethodFrame& m) {
  readLimitContactTemperature(m);
}

CDDObject* CAttributeCalculation::CalcAttributes_meth_read_function_params_PID(std::int32_t context,
                                                                               CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_read_function_params_PID"_t});
}

void MethodStatements_meth_read_function_params_PID(MethodFrame& m) { readPidController(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_read_function_params_timer(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_read_function_params_timer"_t});
}

void MethodStatements_meth_read_function_params_timer(MethodFrame& m) { readTimer(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_read_function_params_clean(
    std::int32_t context, CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_read_function_params_clean"_t});
}

void MethodStatements_meth_read_function_params_clean(MethodFrame& m) { readCleaning(m); }

CDDObject* CAttributeCalculation::CalcAttributes_meth_read_alarm_status_params(std::int32_t context,
                                                                               CDDObject* object) {
  return putMethodAttributes(context, object, {.label = "meth_read_alarm_status_params"_t});
}

void MethodStatements_meth_read_alarm_status_params(MethodFrame& m) { readAlarmStatus(m); }

CDDObject* CAttributeCalculation::CalcAttributes_method_select_relay(std::int32_t context,
                                                                     CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label = "Select relay  |de|Relais Auswahl  |fr|Choix du relais  |it|Seleziona rele"_t});
}

void MethodStatements_method_select_relay(MethodFrame& m) { selectRelay(m); }

// Both message methods carry a single-space label and hand no locals to their dialog.
CDDObject* CAttributeCalculation::CalcAttributes_method_message_no_relays(std::int32_t context,
                                                                          CDDObject* object) {
  return putMethodAttributes(context, object, {.label = " "_t});
}

// Two seconds, the same delay selectRelay uses for this message.
void MethodStatements_method_message_no_relays(MethodFrame& m) { m.delay(2, kNoRelaysMessage, {}); }

CDDObject* CAttributeCalculation::CalcAttributes_method_message_no_access(std::int32_t context,
                                                                          CDDObject* object) {
  return putMethodAttributes(context, object, {.label = " "_t});
}

void MethodStatements_method_message_no_access(MethodFrame& m) {
  m.acknowledge(kNoAccessMessage, {});
}

CDDObject* CAttributeCalculation::CalcAttributes_method_select_relay_function(std::int32_t context,
                                                                              CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Select relay function  |de|Kontaktfunktion Auswahl  |fr|Choix du fonction du relais  |it|Seleziona tipo"_t});
}

void MethodStatements_method_select_relay_function(MethodFrame& m) { selectRelayFunction(m); }

CDDObject* CAttributeCalculation::CalcAttributes_method_write_manu_mode(std::int32_t context,
                                                                        CDDObject* object) {
  return putMethodAttributes(context, object, {.label = ""_t});
}

// The mode kept in manu_mode_local is copied into manu_mode before the write, so the device
// receives that value; writeChangedModeAlone calls this method just before it aborts the download.
void MethodStatements_method_write_manu_mode(MethodFrame& m) {
  m.assign(ItemId::manu_mode, m.value(ItemId::manu_mode_local));
  m.write(ItemId::write_manu_mode);
}
