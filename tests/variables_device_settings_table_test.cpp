// The device parameters of the measuring, status, operating-mode, alarm and
// hold groups: every attribute against one table in both write-enable
// states, which variables follow the enable code, the host reads each
// request makes, the labels' matrix positions and the edit actions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemId.h"
#include "core/Text.h"
#include "host/FaultSweep.h"
#include "tests/VariableTestSupport.h"

namespace {

using ::testing::Each;
using ::testing::IsEmpty;
using variable_test::EnableState;
using variable_test::kContext;
using variable_test::kDisabled;
using variable_test::kEnabled;
using variable_test::VariableRow;

const std::optional<CDDCommonVariant> kNone;
constexpr std::uint32_t kParameter = 0x4000;  // flag 14
constexpr std::uint32_t kDynamic = 0x4200;    // flags 9 and 14
constexpr std::uint32_t kLocal = 0x1000;      // flag 12
constexpr std::uint32_t kDiagnostic = 0x400;  // flag 10

// The state every table request is made in: mode 1, measured temperature
// 25.0 and no temperature offset.
constexpr std::int32_t kMode = 1;
constexpr double kTemperature = 25.0;

VariableRow enumerated(const char* name, std::int32_t size, std::uint32_t classMask,
                       const char* handling, std::int32_t defaultValue, std::size_t enumerators) {
  return VariableRow{name,
                     DDType_Enumerated,
                     size,
                     classMask,
                     handling,
                     true,
                     "text",
                     nullptr,
                     nullptr,
                     nullptr,
                     CDDCommonVariant(defaultValue),
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     enumerators,
                     0};
}

struct IntLimits {
  std::int32_t lo;
  std::int32_t hi;
};

VariableRow unsignedInt(const char* name, std::int32_t size, std::uint32_t classMask,
                        const char* unit, const char* format, std::optional<IntLimits> range,
                        std::optional<std::int32_t> defaultValue, const char* handling) {
  const char* shown = format != nullptr ? format : "%u";
  return VariableRow{name,
                     DDType_Unsigned,
                     size,
                     classMask,
                     handling,
                     true,
                     "text",
                     unit,
                     shown,
                     shown,
                     defaultValue ? std::optional(CDDCommonVariant(*defaultValue)) : kNone,
                     range ? 0 : -1,
                     range ? std::optional(CDDCommonVariant(range->lo)) : kNone,
                     range ? std::optional(CDDCommonVariant(range->hi)) : kNone,
                     0,
                     std::nullopt};
}

VariableRow floating(const char* name, std::uint32_t classMask, const char* unit,
                     const char* format, std::optional<CDDCommonVariant> min,
                     std::optional<CDDCommonVariant> max, CDDCommonVariant defaultValue,
                     const char* handling) {
  return VariableRow{name, DDType_Float, std::nullopt, classMask,    handling,     true, "text",
                     unit, format,       "%G",         defaultValue, min ? 0 : -1, min,  max,
                     0,    std::nullopt};
}

// An item that differs from its row maker in a field or two.
VariableRow with(VariableRow row, bool labelText, const char* help) {
  row.labelText = labelText;
  row.help = help;
  return row;
}

const std::vector<VariableRow>& rows() {
  static const std::vector<VariableRow> table = {
      enumerated("manu_unit_display", 1, kParameter, "WE", 0, 3),
      enumerated("manu_measuring_range", 1, kParameter, "WE", 0, 2),
      with(unsignedInt("manu_transmitter_type", 1, kParameter, nullptr, nullptr, std::nullopt,
                       std::nullopt, "R"),
           false, ""),
      enumerated("manu_relay_limit_switch_state", 1, kParameter, "R", 0, 3),
      unsignedInt("manu_relay_PID_basic_load", 1, kParameter, "%", "3u", IntLimits{0, 40}, 0, "WE"),
      enumerated("manu_current_control_stop", 1, kParameter, "WE", 0, 2),
      unsignedInt("manu_current_switch_off_delay", 2, kParameter, "s", "4u", IntLimits{0, 2000}, 0,
                  "WE"),
      unsignedInt("manu_current_switch_on_delay", 2, kParameter, "s", "4u", IntLimits{0, 2000}, 0,
                  "WE"),
      unsignedInt("manu_current_switch_off_value", 1, kParameter, "%", "3u", IntLimits{0, 100}, 50,
                  "WE"),
      enumerated("manu_current_switch_off_direction", 1, kParameter, "WE", 0, 2),
      enumerated("manu_current_PID_influence", 1, kParameter, "WE", 0, 2),
      unsignedInt("manu_current_k_influence", 1, kParameter, "%", "3u", IntLimits{0, 100}, 50,
                  "WE"),
      unsignedInt("manu_current_input_enabled", 1, kParameter, nullptr, nullptr, std::nullopt, 1,
                  "R"),
      VariableRow{"manu_serial_num", DDType_Text, 11, kParameter, "R", true, "text", nullptr,
                  nullptr, nullptr, CDDCommonVariant(" ----------"), std::nullopt, kNone, kNone, 0,
                  std::nullopt},
      with(unsignedInt("manu_pressure_state", 1, kParameter, nullptr, nullptr, std::nullopt,
                       std::nullopt, "R"),
           false, nullptr),
      with(unsignedInt("last_manu_unit_display", 1, kLocal, nullptr, nullptr, std::nullopt, 0,
                       "none"),
           true, nullptr),
      enumerated("phys_actual_error_code", 2, kDynamic, "R", 0, 44),
      unsignedInt("phys_device_bus_address", 1, kParameter, nullptr, nullptr, std::nullopt, 0, "R"),
      unsignedInt("phys_device_software_number", 2, kParameter, nullptr, nullptr, std::nullopt, 0,
                  "R"),
      floating("manu_meas_value_main", kDynamic, nullptr, ".2f", kNone, kNone, 0.0, "R"),
      floating("manu_meas_value_temperature", kDynamic, "°C"_t, ".1f", kNone, kNone, 0.0, "R"),
      enumerated("manu_mode", 1, kParameter, "WE", 0, 3),
      enumerated("manu_pressure_compensation", 1, kParameter, "WE", 0, 2),
      unsignedInt("manu_altitude", 2, kParameter, "m", "4u", IntLimits{0, 4000}, 0, "WE"),
      unsignedInt("manu_damping_measure_value", 1, kParameter, nullptr, "2u", IntLimits{1, 60}, 1,
                  "WE"),
      floating("manu_analog_value", kDynamic, "nA", "4.1f", kNone, kNone, 0.0, "R"),
      floating("manu_salinity", kParameter, "%", "1.1f", 0.0, 4.0, 0.0, "WE"),
      floating("manu_temperature_process_entry", kParameter, "°C"_t, "2.1f", kTemperature - 5,
               kTemperature + 5, kTemperature, "WE"),
      floating("manu_temperature_offset", kParameter, "°C"_t, "1.1f", -5.0, 5.0, 0.0, "WE"),
      enumerated("manu_temperature_process_entry_ref", 1, kLocal, "R", 0, 1),
      enumerated("manu_temperature_offset_ref", 1, kLocal, "R", 0, 1),
      enumerated("manu_alarm_contact_type", 1, kParameter, "WE", 0, 2),
      enumerated("manu_alarm_delay_unit", 1, kParameter, "WE", 1, 2),
      unsignedInt("manu_alarm_delay", 2, kParameter, nullptr, "4u", IntLimits{0, 2000}, 0, "WE"),
      unsignedInt("manu_alarm_error_code_select", 1, kParameter, nullptr, "3u", std::nullopt, 1,
                  "WE"),
      enumerated("manu_alarm_error_state", 1, kParameter, "R", 0, 2),
      enumerated("manu_alarm_contact_enabled", 1, kParameter, "WE", 1, 2),
      enumerated("manu_alarm_cleaning_trigger", 1, kParameter, "WE", 0, 2),
      unsignedInt("manu_alarm_enable_code", 2, kParameter, nullptr, nullptr, IntLimits{0, 9998},
                  kWriteEnableCode, "RW"),
      enumerated("manu_hold_configuration", 1, kParameter, "WE", 3, 4),
      unsignedInt("manu_hold_time", 2, kParameter, "s", "3u", IntLimits{0, 999}, 10, "WE"),
      enumerated("manu_s_version_enabled", 1, kParameter, "R", 1, 2),
      enumerated("manu_cleaning_function_enabled", 1, kParameter, "R", 1, 2),
      enumerated("manu_reset_device", 1, kParameter, "WE", 0, 3),
      enumerated("manu_reset_device_ref", 1, kLocal, "R", 0, 1),
      unsignedInt("manu_SW_version", 2, kParameter, nullptr, nullptr, std::nullopt, 221, "R"),
      unsignedInt("manu_relay_number", 1, kParameter, nullptr, nullptr, std::nullopt, 4, "R"),
      enumerated("manu_mode_local", 1, kLocal, "WE", 0, 3),
      enumerated("manu_mode_diagnostic", 1, kDiagnostic, "WE", 0, 3),
      unsignedInt("manu_alarm_enable_code_BACKUP", 2, kLocal, nullptr, nullptr, IntLimits{0, 9998},
                  kWriteEnableCode, "RW"),
      unsignedInt("manu_alarm_enable_code_DIAGNOSTIC", 2, kDiagnostic, nullptr, nullptr,
                  IntLimits{0, 9998}, kWriteEnableCode, "RW"),
  };
  return table;
}

std::int32_t idNamed(std::string_view name) {
  for (const std::int32_t id : variable_test::variableIds()) {
    if (name == kCatalogue[id].name) return id;
  }
  return 0;
}

bool isModeVariable(std::string_view name) {
  return name == "manu_mode" || name == "manu_mode_local" || name == "manu_mode_diagnostic";
}

// The variables each request reads, in order, in the table's state.
std::vector<std::string> readsOf(const VariableRow& row) {
  std::vector<std::string> reads;
  const std::string_view name = row.name;
  if (name == "manu_measuring_range") reads = {"manu_mode"};
  if (name == "manu_temperature_process_entry") {
    // The default, then each unclamped bound: its comparison and its value.
    reads = {"manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature"};
  }
  if (std::string_view(row.handling) == "WE") reads.push_back("manu_alarm_enable_code");
  return reads;
}

class DeviceSettings : public variable_test::VariableRequests {
 protected:
  void SetUp() override {
    VariableRequests::SetUp();
    m_host.setValue(kContext, "manu_mode", CDDCommonVariant(kMode));
    m_host.setValue(kContext, "manu_meas_value_temperature", CDDCommonVariant(kTemperature));
    m_host.setValue(kContext, "manu_temperature_offset", CDDCommonVariant(0.0));
  }
};

TEST_F(DeviceSettings, EveryAttributeMatchesItsRowInBothEnableStates) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    for (const VariableRow& row : rows()) {
      auto variable = request(row.name, state);
      ASSERT_NE(variable, nullptr);
      EXPECT_THAT(variable_test::rowMismatches(*variable, row, state), IsEmpty())
          << row.name << ", " << variable_test::describe(state);
    }
  }
}

// 28 follow the enable code; 19 are read only and 3 read and write in both
// states; one has no handling at all.
TEST_F(DeviceSettings, ExactlyTheWriteEnabledVariablesFlip) {
  std::map<std::string, int> kinds;
  for (const VariableRow& row : rows()) {
    const std::string enabled = variable_test::handlingTerm(*request(row.name, kEnabled));
    const std::string disabled = variable_test::handlingTerm(*request(row.name, kDisabled));
    ++kinds[enabled + "/" + disabled];
  }
  const std::map<std::string, int> expected = {
      {"RW/R", 28}, {"R/R", 19}, {"RW/RW", 3}, {"none/none", 1}};
  EXPECT_EQ(kinds, expected);
}

TEST_F(DeviceSettings, EachRequestReadsWhatItNeedsOnceInOrderAndNothingElse) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    for (const VariableRow& row : rows()) {
      std::vector<std::string> expected;
      for (const std::string& read : readsOf(row)) {
        expected.push_back("getRepository");
        expected.push_back("getVariableValue " + read);
      }
      EXPECT_EQ(callsOfRequest(row.name, state), expected)
          << row.name << ", " << variable_test::describe(state);
      for (const ddhost::HostCall& call : m_host.calls()) {
        if (call.operation != ddhost::Operation::GetVariableValue) continue;
        EXPECT_EQ(call.context, kContext) << row.name;
      }
    }
  }
}

// The code variables can always be written and never look at a value, not
// even their own: a device locked with any code can be unlocked.
TEST_F(DeviceSettings, TheCodeVariablesAreWritableWhateverAnyValue) {
  for (const char* name : {"manu_alarm_enable_code", "manu_alarm_enable_code_BACKUP",
                           "manu_alarm_enable_code_DIAGNOSTIC"}) {
    for (const CDDCommonVariant& code :
         {CDDCommonVariant(0), CDDCommonVariant(9998), CDDCommonVariant("locked")}) {
      m_host.setValue(kContext, name, code);
      m_host.clearCalls();
      auto variable = requestFresh(idNamed(name));
      EXPECT_EQ(variable_test::handlingTerm(*variable), "RW") << name;
      EXPECT_TRUE(m_host.calls().empty()) << name;
      EXPECT_TRUE(sameVariant(*variable->getTypeInfo()->getDefaultValue(),
                              CDDCommonVariant(kWriteEnableCode)))
          << name;
    }
  }
  // The code's own default enables writing.
  const auto code = request("manu_alarm_enable_code", kDisabled);
  m_host.setValue(kContext, "manu_alarm_enable_code", *code->getTypeInfo()->getDefaultValue());
  EXPECT_EQ(variable_test::handlingTerm(*requestFresh(idOf(ItemId::manu_hold_time))), "RW");
}

// Every language part of a label starts with the same matrix position, and
// the help repeats the label but where the device description says not.
TEST_F(DeviceSettings, LabelsCarryOneMatrixPositionAndHelpsRepeatThem) {
  const std::map<std::string_view, std::string_view> ownHelp = {
      {"phys_actual_error_code", ""},
      {"manu_damping_measure_value", "V0H6"},
      {"manu_analog_value", "V0H7"},
  };
  for (const VariableRow& row : rows()) {
    auto variable = request(row.name, kEnabled);
    const std::string label = variable->getLabel()->str();
    const bool positioned =
        label.size() > 7 && label[0] == 'V' && label[2] == 'H' && label.compare(4, 3, "   ") == 0;
    if (positioned) {
      const std::string position = label.substr(0, 7);
      for (std::size_t at = label.find('|', 0); at != std::string::npos;
           at = label.find('|', at + 4)) {
        EXPECT_EQ(label.compare(at + 4, 7, position), 0) << row.name << ": " << label;
      }
    }
    const CStrPP* help = variable->getHelp();
    if (help == nullptr) continue;
    const auto own = ownHelp.find(row.name);
    if (own == ownHelp.end()) {
      EXPECT_EQ(help->str(), label) << row.name;
    } else if (!own->second.empty()) {
      std::string moved = label;
      for (std::size_t at = moved.find(label.substr(0, 4)); at != std::string::npos;
           at = moved.find(label.substr(0, 4), at + 4)) {
        moved.replace(at, 4, own->second);
      }
      EXPECT_EQ(help->str(), moved) << row.name;
    }
  }
}

// Every text keeps the multi-language format (two blanks before each
// marker, the languages in order), in every operating mode.
TEST_F(DeviceSettings, EveryTextKeepsTheMultiLanguageFormat) {
  for (const std::int32_t mode : {0, 1, 2}) {
    m_host.setValue(kContext, "manu_mode", CDDCommonVariant(mode));
    for (const VariableRow& row : rows()) {
      auto variable = request(row.name, kEnabled);
      for (const variable_test::PlacedText& t : variable_test::textsOf(*variable)) {
        EXPECT_THAT(variable_test::formatFaults(t.text), IsEmpty())
            << row.name << " " << t.place << " (manu_mode " << mode << "): \"" << t.text << "\"";
      }
    }
  }
}

TEST_F(DeviceSettings, OnlyTheModeVariablesRememberTheModeAroundAnEdit) {
  for (const VariableRow& row : rows()) {
    auto variable = request(row.name, kEnabled);
    for (const CDDDefinitionList* actions :
         {variable->getPreEditActions(), variable->getPostEditActions()}) {
      if (!isModeVariable(row.name)) {
        EXPECT_EQ(actions, nullptr) << row.name;
        continue;
      }
      ASSERT_NE(actions, nullptr) << row.name;
      ASSERT_EQ(actions->entries().size(), 1u) << row.name;
      const CDDDefinitionListEntry& entry = actions->entries()[0];
      EXPECT_EQ(entry.definition.getName().str(), "method_manu_mode_remember");
      EXPECT_EQ(entry.first, -1);
      EXPECT_EQ(entry.second, -1);
    }
  }
  // The three are the same but for their class.
  auto mode = request("manu_mode", kEnabled);
  for (const char* copy : {"manu_mode_local", "manu_mode_diagnostic"}) {
    auto other = request(copy, kEnabled);
    other->getClass()->putClassInfo(10, false);
    other->getClass()->putClassInfo(12, false);
    other->getClass()->putClassInfo(14, true);
    EXPECT_TRUE(*mode->getTypeInfo() == *other->getTypeInfo()) << copy;
    EXPECT_EQ(other->getLabel()->str(), mode->getLabel()->str()) << copy;
  }
}

// A second request on the same object starts afresh.
TEST_F(DeviceSettings, ARepeatedRequestOnTheSameObjectGivesTheSameAttributes) {
  for (const VariableRow& row : rows()) {
    auto first = request(row.name, kEnabled);
    std::unique_ptr<CDDObject> again(first->clone());
    m_host.calculation().CalculateAttributes1(kContext, again.get());
    EXPECT_TRUE(*again == *first) << row.name;
  }
}

// A host fault at any of its calls leaves the request and leaks nothing.
TEST_F(DeviceSettings, HostFaultsPassThroughEveryRead) {
  for (const VariableRow& row : rows()) {
    if (readsOf(row).empty()) continue;
    const ddhost::FaultSweep sweep = ddhost::sweepFaults(
        m_host, ddhost::Operation::GetVariableValue, ddhost::FailureKind::RuntimeError,
        [&] { request(row.name, kEnabled); });
    EXPECT_EQ(sweep.callsWithoutFault, static_cast<std::int64_t>(readsOf(row).size())) << row.name;
    EXPECT_THAT(sweep.outcomes, Each(ddhost::FaultOutcome::ReachedCaller)) << row.name;
  }
}

}  // namespace
