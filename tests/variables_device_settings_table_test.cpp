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

namespace variables_device_settings_table_test {
namespace {

using ::testing::Each;
using ::testing::IsEmpty;
using variable_test::EnableState;
using variable_test::kContext;
using variable_test::kDisabled;
using variable_test::kEnabled;
using variable_test::VariableRow;

// Short names for the class masks the table rows expect.
constexpr std::uint32_t kDynamic = VariableClass::DynamicDeviceParameter;
constexpr std::uint32_t kLocal = VariableClass::Local;
constexpr std::uint32_t kDiagnostic = VariableClass::Diagnostic;

// The state every table request is made in: mode 1, measured temperature
// 25.0 and no temperature offset.
constexpr std::int32_t kMode = 1;
// The fixture sets this as the measured temperature, so the process entry row expects default
// 25.0, minimum 20.0 and maximum 30.0.
constexpr double kTemperature = 25.0;

// Built once on first call and shared by every test. The order of rows also sets the order of
// requests in each loop.
const std::vector<VariableRow>& rows() {
  // clang-format off
  static const std::vector<VariableRow> table = {
      {.name = "manu_unit_display", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
       .enumeratorCount = 3, .maxIndex = 0},
      {.name = "manu_measuring_range", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
       .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_transmitter_type", .type = DDType_Unsigned, .size = 1, .handling = "R",
       .labelText = false, .help = "", .displayFormat = "%u", .editFormat = "%u", .maxRangeNo = -1},
      {.name = "manu_relay_limit_switch_state", .type = DDType_Enumerated, .size = 1,
       .handling = "R", .defaultValue = 0, .enumeratorCount = 3, .maxIndex = 0},
      {.name = "manu_relay_PID_basic_load", .type = DDType_Unsigned, .size = 1, .unit = "%",
       .displayFormat = "3u", .editFormat = "3u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
       .max = 40},
      {.name = "manu_current_control_stop", .type = DDType_Enumerated, .size = 1,
       .defaultValue = 0, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_current_switch_off_delay", .type = DDType_Unsigned, .size = 2, .unit = "s",
       .displayFormat = "4u", .editFormat = "4u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
       .max = 2000},
      {.name = "manu_current_switch_on_delay", .type = DDType_Unsigned, .size = 2, .unit = "s",
       .displayFormat = "4u", .editFormat = "4u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
       .max = 2000},
      {.name = "manu_current_switch_off_value", .type = DDType_Unsigned, .size = 1, .unit = "%",
       .displayFormat = "3u", .editFormat = "3u", .defaultValue = 50, .maxRangeNo = 0, .min = 0,
       .max = 100},
      {.name = "manu_current_switch_off_direction", .type = DDType_Enumerated, .size = 1,
       .defaultValue = 0, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_current_PID_influence", .type = DDType_Enumerated, .size = 1,
       .defaultValue = 0, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_current_k_influence", .type = DDType_Unsigned, .size = 1, .unit = "%",
       .displayFormat = "3u", .editFormat = "3u", .defaultValue = 50, .maxRangeNo = 0, .min = 0,
       .max = 100},
      {.name = "manu_current_input_enabled", .type = DDType_Unsigned, .size = 1, .handling = "R",
       .displayFormat = "%u", .editFormat = "%u", .defaultValue = 1, .maxRangeNo = -1},
      {.name = "manu_serial_num", .type = DDType_Text, .size = 11, .handling = "R",
       .defaultValue = " ----------"},
      {.name = "manu_pressure_state", .type = DDType_Unsigned, .size = 1, .handling = "R",
       .labelText = false, .help = nullptr, .displayFormat = "%u", .editFormat = "%u",
       .maxRangeNo = -1},
      {.name = "last_manu_unit_display", .type = DDType_Unsigned, .size = 1, .classMask = kLocal,
       .handling = "none", .help = nullptr, .displayFormat = "%u", .editFormat = "%u",
       .defaultValue = 0, .maxRangeNo = -1},
      {.name = "phys_actual_error_code", .type = DDType_Enumerated, .size = 2,
       .classMask = kDynamic, .handling = "R", .defaultValue = 0, .enumeratorCount = 44,
       .maxIndex = 0},
      {.name = "phys_device_bus_address", .type = DDType_Unsigned, .size = 1, .handling = "R",
       .displayFormat = "%u", .editFormat = "%u", .defaultValue = 0, .maxRangeNo = -1},
      {.name = "phys_device_software_number", .type = DDType_Unsigned, .size = 2, .handling = "R",
       .displayFormat = "%u", .editFormat = "%u", .defaultValue = 0, .maxRangeNo = -1},
      {.name = "manu_meas_value_main", .type = DDType_Float, .classMask = kDynamic,
       .handling = "R", .displayFormat = ".2f", .editFormat = "%G", .defaultValue = 0.0,
       .maxRangeNo = -1},
      {.name = "manu_meas_value_temperature", .type = DDType_Float, .classMask = kDynamic,
       .handling = "R", .unit = "°C"_t, .displayFormat = ".1f", .editFormat = "%G",
       .defaultValue = 0.0, .maxRangeNo = -1},
      {.name = "manu_mode", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
       .enumeratorCount = 3, .maxIndex = 0},
      {.name = "manu_pressure_compensation", .type = DDType_Enumerated, .size = 1,
       .defaultValue = 0, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_altitude", .type = DDType_Unsigned, .size = 2, .unit = "m",
       .displayFormat = "4u", .editFormat = "4u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
       .max = 4000},
      {.name = "manu_damping_measure_value", .type = DDType_Unsigned, .size = 1,
       .displayFormat = "2u", .editFormat = "2u", .defaultValue = 1, .maxRangeNo = 0, .min = 1,
       .max = 60},
      {.name = "manu_analog_value", .type = DDType_Float, .classMask = kDynamic, .handling = "R",
       .unit = "nA", .displayFormat = "4.1f", .editFormat = "%G", .defaultValue = 0.0,
       .maxRangeNo = -1},
      {.name = "manu_salinity", .type = DDType_Float, .unit = "%", .displayFormat = "1.1f",
       .editFormat = "%G", .defaultValue = 0.0, .maxRangeNo = 0, .min = 0.0, .max = 4.0},
      {.name = "manu_temperature_process_entry", .type = DDType_Float, .unit = "°C"_t,
       .displayFormat = "2.1f", .editFormat = "%G", .defaultValue = kTemperature, .maxRangeNo = 0,
       .min = kTemperature - 5, .max = kTemperature + 5},
      {.name = "manu_temperature_offset", .type = DDType_Float, .unit = "°C"_t,
       .displayFormat = "1.1f", .editFormat = "%G", .defaultValue = 0.0, .maxRangeNo = 0,
       .min = -5.0, .max = 5.0},
      {.name = "manu_temperature_process_entry_ref", .type = DDType_Enumerated, .size = 1,
       .classMask = kLocal, .handling = "R", .defaultValue = 0, .enumeratorCount = 1,
       .maxIndex = 0},
      {.name = "manu_temperature_offset_ref", .type = DDType_Enumerated, .size = 1,
       .classMask = kLocal, .handling = "R", .defaultValue = 0, .enumeratorCount = 1,
       .maxIndex = 0},
      {.name = "manu_alarm_contact_type", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
       .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_alarm_delay_unit", .type = DDType_Enumerated, .size = 1, .defaultValue = 1,
       .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_alarm_delay", .type = DDType_Unsigned, .size = 2, .displayFormat = "4u",
       .editFormat = "4u", .defaultValue = 0, .maxRangeNo = 0, .min = 0, .max = 2000},
      {.name = "manu_alarm_error_code_select", .type = DDType_Unsigned, .size = 1,
       .displayFormat = "3u", .editFormat = "3u", .defaultValue = 1, .maxRangeNo = -1},
      {.name = "manu_alarm_error_state", .type = DDType_Enumerated, .size = 1, .handling = "R",
       .defaultValue = 0, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_alarm_contact_enabled", .type = DDType_Enumerated, .size = 1,
       .defaultValue = 1, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_alarm_cleaning_trigger", .type = DDType_Enumerated, .size = 1,
       .defaultValue = 0, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_alarm_enable_code", .type = DDType_Unsigned, .size = 2, .handling = "RW",
       .displayFormat = "%u", .editFormat = "%u", .defaultValue = kWriteEnableCode,
       .maxRangeNo = 0, .min = 0, .max = 9998},
      {.name = "manu_hold_configuration", .type = DDType_Enumerated, .size = 1, .defaultValue = 3,
       .enumeratorCount = 4, .maxIndex = 0},
      {.name = "manu_hold_time", .type = DDType_Unsigned, .size = 2, .unit = "s",
       .displayFormat = "3u", .editFormat = "3u", .defaultValue = 10, .maxRangeNo = 0, .min = 0,
       .max = 999},
      {.name = "manu_s_version_enabled", .type = DDType_Enumerated, .size = 1, .handling = "R",
       .defaultValue = 1, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_cleaning_function_enabled", .type = DDType_Enumerated, .size = 1,
       .handling = "R", .defaultValue = 1, .enumeratorCount = 2, .maxIndex = 0},
      {.name = "manu_reset_device", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
       .enumeratorCount = 3, .maxIndex = 0},
      {.name = "manu_reset_device_ref", .type = DDType_Enumerated, .size = 1, .classMask = kLocal,
       .handling = "R", .defaultValue = 0, .enumeratorCount = 1, .maxIndex = 0},
      {.name = "manu_SW_version", .type = DDType_Unsigned, .size = 2, .handling = "R",
       .displayFormat = "%u", .editFormat = "%u", .defaultValue = 221, .maxRangeNo = -1},
      {.name = "manu_relay_number", .type = DDType_Unsigned, .size = 1, .handling = "R",
       .displayFormat = "%u", .editFormat = "%u", .defaultValue = 4, .maxRangeNo = -1},
      {.name = "manu_mode_local", .type = DDType_Enumerated, .size = 1, .classMask = kLocal,
       .defaultValue = 0, .enumeratorCount = 3, .maxIndex = 0},
      {.name = "manu_mode_diagnostic", .type = DDType_Enumerated, .size = 1,
       .classMask = kDiagnostic, .defaultValue = 0, .enumeratorCount = 3, .maxIndex = 0},
      {.name = "manu_alarm_enable_code_BACKUP", .type = DDType_Unsigned, .size = 2,
       .classMask = kLocal, .handling = "RW", .displayFormat = "%u", .editFormat = "%u",
       .defaultValue = kWriteEnableCode, .maxRangeNo = 0, .min = 0, .max = 9998},
      {.name = "manu_alarm_enable_code_DIAGNOSTIC", .type = DDType_Unsigned, .size = 2,
       .classMask = kDiagnostic, .handling = "RW", .displayFormat = "%u", .editFormat = "%u",
       .defaultValue = kWriteEnableCode, .maxRangeNo = 0, .min = 0, .max = 9998},
  };
  // clang-format on
  return table;
}

// Looks up a catalogue id by name. It returns 0 when nothing matches, so callers must pass names
// the catalogue has.
std::int32_t idNamed(std::string_view name) {
  for (const std::int32_t id : variable_test::variableIds()) {
    if (name == kCatalogue[id].name()) return id;
  }
  return 0;
}

// These three variants are the only rows expected to carry pre- and post-edit actions.
bool isModeVariable(std::string_view name) {
  return name == "manu_mode" || name == "manu_mode_local" || name == "manu_mode_diagnostic";
}

// The variables each request reads, in order, in the table's state.
std::vector<std::string> readsOf(const VariableRow& row) {
  // An empty result means the request is expected to make no host calls at all.
  std::vector<std::string> reads;
  const std::string_view name = row.name;
  // The measuring range's attributes depend on the operating mode, which is its only read.
  if (name == "manu_measuring_range") reads = {"manu_mode"};
  // Nine reads alternating between the measured temperature and the offset, starting and ending
  // with the temperature.
  if (name == "manu_temperature_process_entry") {
    // The default, then each unclamped bound: its comparison and its value.
    reads = {"manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature", "manu_temperature_offset",
             "manu_meas_value_temperature"};
  }
  // Appended last, so the handling's read of the enable code follows any reads made for the other
  // attributes.
  if (std::string_view(row.handling) == "WE") reads.push_back("manu_alarm_enable_code");
  return reads;
}

class DeviceSettings : public variable_test::VariableRequests {
 protected:
  void SetUp() override {
    VariableRequests::SetUp();
    // These three values set the table's state. The mode decides mode-dependent rows, and
    // temperature with zero offset fixes the process entry's default and bounds.
    m_host.setValue(kContext, "manu_mode", CDDCommonVariant(kMode));
    m_host.setValue(kContext, "manu_meas_value_temperature", CDDCommonVariant(kTemperature));
    m_host.setValue(kContext, "manu_temperature_offset", CDDCommonVariant(0.0));
  }
};

// The same row is checked with writing enabled and disabled, so rowMismatches is handed the state
// to judge handling by.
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
    // Each row is reduced to its pair of handling terms, for example "RW/R", and the pairs are
    // then counted.
    const std::string enabled = variable_test::handlingTerm(*request(row.name, kEnabled));
    const std::string disabled = variable_test::handlingTerm(*request(row.name, kDisabled));
    ++kinds[enabled + "/" + disabled];
  }
  // 28 + 19 + 3 + 1 = 51, one for every row of the table.
  const std::map<std::string, int> expected = {
      {"RW/R", 28}, {"R/R", 19}, {"RW/RW", 3}, {"none/none", 1}};
  EXPECT_EQ(kinds, expected);
}

TEST_F(DeviceSettings, EachRequestReadsWhatItNeedsOnceInOrderAndNothingElse) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    for (const VariableRow& row : rows()) {
      std::vector<std::string> expected;
      for (const std::string& read : readsOf(row)) {
        // Each expected value read is preceded by a repository call, so the expected list is twice
        // as long as readsOf.
        expected.push_back("getRepository");
        expected.push_back("getVariableValue " + read);
      }
      EXPECT_EQ(callsOfRequest(row.name, state), expected)
          << row.name << ", " << variable_test::describe(state);
      // Every value read must use the fixture's context, whatever variable it asks for.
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
    // A low number, the highest allowed number and a text value show that neither the value nor
    // its type changes the handling.
    for (const CDDCommonVariant& code :
         {CDDCommonVariant(0), CDDCommonVariant(9998), CDDCommonVariant("locked")}) {
      m_host.setValue(kContext, name, code);
      // The call log is cleared only after the value is set, so it holds only what the request
      // itself does.
      m_host.clearCalls();
      auto variable = requestFresh(idNamed(name));
      EXPECT_EQ(variable_test::handlingTerm(*variable), "RW") << name;
      // An empty log proves the handling was decided without reading any value, including the
      // variable's own.
      EXPECT_TRUE(m_host.calls().empty()) << name;
      EXPECT_TRUE(sameVariant(*variable->getTypeInfo()->getDefaultValue(),
                              CDDCommonVariant(kWriteEnableCode)))
          << name;
    }
  }
  // The code's own default enables writing.
  const auto code = request("manu_alarm_enable_code", kDisabled);
  // The code is set to its own default. manu_hold_time is then requested fresh and must come out
  // writable.
  m_host.setValue(kContext, "manu_alarm_enable_code", *code->getTypeInfo()->getDefaultValue());
  EXPECT_EQ(variable_test::handlingTerm(*requestFresh(idOf(ItemId::manu_hold_time))), "RW");
}

// Every language part of a label starts with the same matrix position, and
// the help repeats the label but where the device description says not.
TEST_F(DeviceSettings, LabelsCarryOneMatrixPositionAndHelpsRepeatThem) {
  // Rows whose help differs from their label. An empty entry means the help is not compared; the
  // others give the position that replaces the label's own.
  const std::map<std::string_view, std::string_view> ownHelp = {
      {"phys_actual_error_code", ""},
      {"manu_damping_measure_value", "V0H6"},
      {"manu_analog_value", "V0H7"},
  };
  for (const VariableRow& row : rows()) {
    auto variable = request(row.name, kEnabled);
    const std::string label = variable->getLabel()->str();
    // Matches labels of the form "V8H0   Diagnostic code": V at 0, H at 2 and three blanks at 4 to
    // 6. The seven-character prefix is the position.
    const bool positioned =
        label.size() > 7 && label[0] == 'V' && label[2] == 'H' && label.compare(4, 3, "   ") == 0;
    if (positioned) {
      const std::string position = label.substr(0, 7);
      // Each language marker such as "|de|" is four characters long. The text at at + 4 must
      // repeat the position, and the next search starts there to pass the closing bar.
      for (std::size_t at = label.find('|', 0); at != std::string::npos;
           at = label.find('|', at + 4)) {
        EXPECT_EQ(label.compare(at + 4, 7, position), 0) << row.name << ": " << label;
      }
    }
    const CStrPP* help = variable->getHelp();
    // Rows without help are skipped, so only present helps are compared.
    if (help == nullptr) continue;
    const auto own = ownHelp.find(row.name);
    if (own == ownHelp.end()) {
      EXPECT_EQ(help->str(), label) << row.name;
    } else if (!own->second.empty()) {
      std::string moved = label;
      // Every occurrence of the label's first four characters, in all languages, is replaced by
      // the row's own position before the comparison.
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
    // The mode is changed before each pass, because some texts may depend on it. The fixture's
    // mode 1 is overwritten only within this test.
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
      // Both -1 values are expected for the single remember method, before and after an edit
      // alike.
      EXPECT_EQ(entry.first, -1);
      EXPECT_EQ(entry.second, -1);
    }
  }
  // The three are the same but for their class.
  auto mode = request("manu_mode", kEnabled);
  for (const char* copy : {"manu_mode_local", "manu_mode_diagnostic"}) {
    auto other = request(copy, kEnabled);
    // The copy's own class bits are cleared and the device-parameter bit is set, so that any
    // difference left in the type info or label is not the class.
    other->getClass()->putClassInfo(DDClass_Diagnostic, false);
    other->getClass()->putClassInfo(DDClass_Local, false);
    other->getClass()->putClassInfo(DDClass_DeviceParameter, true);
    EXPECT_TRUE(*mode->getTypeInfo() == *other->getTypeInfo()) << copy;
    EXPECT_EQ(other->getLabel()->str(), mode->getLabel()->str()) << copy;
  }
}

// A second request on the same object starts afresh.
TEST_F(DeviceSettings, ARepeatedRequestOnTheSameObjectGivesTheSameAttributes) {
  for (const VariableRow& row : rows()) {
    auto first = request(row.name, kEnabled);
    // The clone carries the first result's attributes. Calculating again must reproduce them
    // instead of building on what is already there.
    std::unique_ptr<CDDObject> again(first->clone());
    m_host.calculation().CalculateAttributes1(kContext, again.get());
    EXPECT_TRUE(*again == *first) << row.name;
  }
}

// A host fault at any of its calls leaves the request and leaks nothing.
TEST_F(DeviceSettings, HostFaultsPassThroughEveryRead) {
  for (const VariableRow& row : rows()) {
    // Rows that read nothing give the sweep no call to fail, so they are skipped.
    if (readsOf(row).empty()) continue;
    const ddhost::FaultSweep sweep = ddhost::sweepFaults(
        m_host, ddhost::Operation::GetVariableValue, ddhost::FailureKind::RuntimeError,
        [&] { request(row.name, kEnabled); });
    // The sweep's fault-free run must make exactly as many value reads as readsOf lists for the
    // row.
    EXPECT_EQ(sweep.callsWithoutFault, static_cast<std::int64_t>(readsOf(row).size())) << row.name;
    // A fault injected at any one of those reads must reach the caller, not be absorbed by the
    // request.
    EXPECT_THAT(sweep.outcomes, Each(ddhost::FaultOutcome::ReachedCaller)) << row.name;
  }
}

}  // namespace
}  // namespace variables_device_settings_table_test
