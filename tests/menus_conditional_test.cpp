// The menus whose entries follow current values: the function-parameter
// dialog, the upload menu (item download_variables) and the download menu
// (item upload_variables). Each case is a state, the entries it gives and
// the values the request reads, in order; the action lists hold in every
// state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/DeviceValues.h"
#include "tests/MenuTestSupport.h"
#include "tests/core_test_support.h"

namespace menus_conditional_test {
namespace {

using menu_test::entriesOf;
using menu_test::list;
using menu_test::namesOf;
using ::testing::ElementsAreArray;

using MenuState = std::vector<std::pair<const char*, std::int32_t>>;

// Holds what one menu request produced: the menu, its entries as entriesOf writes them, the
// variables read in call order, and how many getRepository calls came with them.
struct Outcome {
  std::unique_ptr<CDDMenu> menu;
  std::vector<std::string> entries;
  std::vector<std::string> reads;  // the variables read, in order
  int repositoryFetches = 0;
};

// Menu requests with values set per state. All runs share one host, so each run takes a context
// value of its own.
class ConditionalMenus : public menu_test::MenuRequests {
 protected:
  // Each state in a context of its own, so that values never set read as 0.
  Outcome run(const char* menu, const MenuState& state) {
    // Context values start at 101 and rise by one each run, so nothing set in an earlier run is
    // visible here.
    const std::int32_t context = ++m_lastContext;
    for (const auto& [variable, value] : state) {
      // Each integer is stored as a variant for this run's context only.
      m_host.setValue(context, variable, CDDCommonVariant(value));
    }
    // Clearing after setting leaves only the request's own calls in the log, so reads and fetches
    // count that request alone.
    m_host.clearCalls();
    Outcome outcome;
    outcome.menu = request(menu, context);
    outcome.entries = entriesOf(*outcome.menu);
    // GetVariableValue calls are kept in order with one entry per call, so a variable read twice
    // shows up twice.
    for (const ddhost::HostCall& call : m_host.calls()) {
      if (call.operation == ddhost::Operation::GetVariableValue) outcome.reads.push_back(call.item);
      if (call.operation == ddhost::Operation::GetRepository) ++outcome.repositoryFetches;
    }
    return outcome;
  }

  std::int32_t m_lastContext = 100;
};

// {{"manu_mode", 1}, {"manu_relay_number", 0}} gives "manu_mode=1, manu_relay_number=0", and an
// empty state gives "all values 0".
std::string describe(const MenuState& state) {
  std::string text;
  for (const auto& [variable, value] : state) {
    text += std::string(text.empty() ? "" : ", ") + variable + "=" + std::to_string(value);
  }
  return text.empty() ? "all values 0" : text;
}

bool contains(const std::vector<std::string>& entries, const std::string& entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Counts the reads of one variable, giving zero when it was never read.
int readsOf(const Outcome& outcome, const std::string& variable) {
  return static_cast<int>(std::count(outcome.reads.begin(), outcome.reads.end(), variable));
}

// The relay's function selects the parameters; one read, whatever the value.
TEST_F(ConditionalMenus, FunctionParameterDialogShowsTheSelectedFunctionsParameters) {
  // The three entries every state of the dialog shows, written in entriesOf's notation.
  const std::string kBase = "*manu_relay_select_relay,*manu_relay_function,manu_relay_enabled";
  const struct {
    std::int32_t function;
    std::string entries;
  } kCases[] = {
      {0, kBase},
      {1, kBase + ",manu_relay_pv_switch_on,manu_relay_pv_switch_off,manu_relay_switch_on_delay,"
                  "manu_relay_switch_off_delay,manu_relay_pv_alarm_threshold,"
                  "*manu_relay_limit_switch_state"},
      {2, kBase + ",manu_relay_temp_switch_on,manu_relay_temp_switch_off,"
                  "manu_relay_switch_on_delay,manu_relay_switch_off_delay,"
                  "manu_relay_temp_alarm_threshold,*manu_relay_limit_switch_state"},
      {3, kBase + ",manu_relay_PID_nominal_value,manu_relay_PID_Kp,manu_relay_PID_Tn,"
                  "manu_relay_PID_Tv,manu_relay_PID_charac,manu_relay_PID_mode,"
                  "manu_relay_PID_pulse_period,manu_relay_PID_pulse_freq,"
                  "manu_relay_PID_switch_on_min,manu_relay_PID_basic_load"},
      {4, kBase + ",manu_relay_timer_clean_time,manu_relay_timer_pause_time,"
                  "manu_relay_timer_pause_time_min"},
      {5, kBase + ",manu_relay_clean_start_pulse,manu_relay_clean_start_time,"
                  "manu_relay_clean_time,manu_relay_clean_after_time,manu_relay_clean_cycles,"
                  "manu_relay_clean_time_pause,manu_relay_clean_time_pause_min,"
                  "manu_relay_clean_economy"},
      {6, kBase},
      {-1, kBase},
  };
  // manu_relay_PID_mode is set in every case, yet the expected reads hold only
  // manu_relay_function. For function 3 the dialog lists every PID entry whatever the mode, and
  // functions 6 and -1 give just the base three.
  for (const auto& c : kCases) {
    const Outcome o = run(
        "OnlineDialog_set_function_param",
        {{"manu_relay_function", c.function}, {"manu_relay_PID_mode", PidMode::PulseFrequency}});
    EXPECT_THAT(o.entries, ElementsAreArray(list(c.entries))) << "function " << c.function;
    EXPECT_EQ(o.reads, list("manu_relay_function")) << "function " << c.function;
    // One read comes with exactly one getRepository.
    EXPECT_EQ(o.repositoryFetches, 1) << "function " << c.function;
    // Online access must hold for every function value, not only for the ones that add entries.
    EXPECT_EQ(o.menu->getAccess(), std::optional(DDAccess_Online));
  }
}

// A state of the upload menu that leaves every optional group out: 30
// entries from 7 reads.
const MenuState kUploadBase = {{"manu_cleaning_function_enabled", 0},
                           {"manu_mode", 1},
                           {"manu_pressure_state", 1},
                           {"manu_pressure_compensation", 1},
                           {"manu_current_input_enabled", 0},
                           {"manu_s_version_enabled", 0},
                           {"manu_relay_number", 0}};

// Returns a copy of state with the changes applied. A name already present gets its new value in
// place, and an unknown name is appended at the end.
MenuState with(MenuState state, const MenuState& changes) {
  for (const auto& change : changes) {
    auto it = std::find_if(state.begin(), state.end(),
                           [&](const auto& s) { return std::string(s.first) == change.first; });
    if (it != state.end()) {
      it->second = change.second;
    } else {
      state.push_back(change);
    }
  }
  return state;
}

// Every optional group on: 55 entries with the cleaning relay.
const MenuState kUploadAll = {{"manu_cleaning_function_enabled", 1},
                          {"manu_alarm_error_code_select", 57},
                          {"manu_mode", 0},
                          {"manu_pressure_state", 1},
                          {"manu_pressure_compensation", 0},
                          {"manu_current_input_enabled", 1},
                          {"manu_current_control_stop", 1},
                          {"manu_current_PID_influence", 1},
                          {"manu_s_version_enabled", 1},
                          {"manu_check_threshold_enabled", 3},
                          {"manu_check_monitoring_enabled", 2},
                          {"manu_relay_number", 2},
                          {"manu_relay_function", RelayFunction::Cleaning},
                          {"manu_relay_PID_mode", PidMode::PulseLength}};

// One case of a transfer menu, used for both menus. A count left at -1 or an empty list skips that
// check.
struct UploadCase {
  const char* what;
  MenuState state;
  int entries = -1;                           // -1: not checked
  int reads = -1;                             // -1: not checked
  std::vector<std::string> present = {};      // entries that must be there
  std::vector<std::string> absent = {};       // entries that must not
  std::map<std::string, int> readCount = {};  // reads of single variables
};

void checkCase(const UploadCase& c, const Outcome& o) {
  // Failure messages carry the case name and its values as describe writes them.
  const std::string where = std::string(c.what) + " (" + describe(c.state) + ")";
  if (c.entries >= 0) {
    EXPECT_EQ(static_cast<int>(o.entries.size()), c.entries) << where;
  }
  if (c.reads >= 0) {
    EXPECT_EQ(static_cast<int>(o.reads.size()), c.reads) << where;
  }
  // Checked in every case: each read comes with exactly one getRepository.
  EXPECT_EQ(o.repositoryFetches, static_cast<int>(o.reads.size())) << where;
  for (const std::string& e : c.present) EXPECT_TRUE(contains(o.entries, e)) << e << ": " << where;
  for (const std::string& e : c.absent) EXPECT_FALSE(contains(o.entries, e)) << e << ": " << where;
  for (const auto& [variable, count] : c.readCount) {
    EXPECT_EQ(readsOf(o, variable), count) << variable << ": " << where;
  }
}

// Base reads are 7 plus the reads of manu_alarm_error_code_select. Code 57 matches at the first
// comparison (7 + 1 = 8), 157 at the fifteenth (7 + 15 = 22), and 154 runs all 15 without a match.
// With cleaning off the code is never read. Without a pressure sensor, manu_pressure_compensation
// goes unread, so 6 reads.
TEST_F(ConditionalMenus, UploadMenuEntriesAndReadsFollowTheConfiguration) {
  // clang-format off
  const std::vector<UploadCase> kCases = {
      {.what = "no optional group", .state = kUploadBase, .entries = 30, .reads = 7,
       .absent = {"manu_altitude"}},
      {.what = "every group, cleaning relay", .state = kUploadAll, .entries = 55},
      {.what = "every group, PID pulse length",
       .state = with(kUploadAll, {{"manu_relay_function", RelayFunction::PidController}, {"manu_relay_PID_mode", PidMode::PulseLength}}),
       .entries = 55, .present = {"manu_relay_PID_pulse_period", "manu_relay_PID_switch_on_min"},
       .absent = {"manu_relay_PID_pulse_freq"}, .readCount = {{"manu_relay_PID_mode", PidMode::PulseFrequency}}},
      {.what = "every group, PID pulse frequency",
       .state = with(kUploadAll, {{"manu_relay_function", RelayFunction::PidController}, {"manu_relay_PID_mode", PidMode::PulseFrequency}}),
       .entries = 54, .present = {"manu_relay_PID_pulse_freq"},
       .absent = {"manu_relay_PID_pulse_period", "manu_relay_PID_switch_on_min"}},
      {.what = "every group, PV limit", .state = with(kUploadAll, {{"manu_relay_function", RelayFunction::LimitContactPv}}),
       .entries = 53, .present = {"manu_relay_pv_switch_on"},
       .absent = {"manu_relay_temp_switch_on"}, .readCount = {{"manu_relay_PID_mode", PidMode::PulseLength}}},
      {.what = "every group, temperature limit",
       .state = with(kUploadAll, {{"manu_relay_function", RelayFunction::LimitContactTemperature}}), .entries = 53,
       .present = {"manu_relay_temp_switch_on"}, .absent = {"manu_relay_pv_switch_on"}},
      {.what = "every group, timer", .state = with(kUploadAll, {{"manu_relay_function", RelayFunction::Timer}}),
       .entries = 50, .present = {"manu_relay_timer_clean_time"}},
      {.what = "every group, no relay function",
       .state = with(kUploadAll, {{"manu_relay_function", 6}}), .entries = 47,
       .present = {"manu_relay_enabled"}, .readCount = {{"manu_relay_function", RelayFunction::LimitContactPv}}},
      // The diagnostic codes: each comparison reads anew and the first
      // match ends the chain.
      {.what = "cleaning code 57",
       .state = with(kUploadBase, {{"manu_cleaning_function_enabled", 1},
                                   {"manu_alarm_error_code_select", 57}}),
       .entries = 31, .reads = 8, .present = {"manu_alarm_cleaning_trigger"},
       .readCount = {{"manu_alarm_error_code_select", 1}}},
      {.what = "cleaning code 157",
       .state = with(kUploadBase, {{"manu_cleaning_function_enabled", 1},
                                   {"manu_alarm_error_code_select", 157}}),
       .entries = 31, .reads = 22, .present = {"manu_alarm_cleaning_trigger"},
       .readCount = {{"manu_alarm_error_code_select", 15}}},
      {.what = "no cleaning code 154",
       .state = with(kUploadBase, {{"manu_cleaning_function_enabled", 1},
                                   {"manu_alarm_error_code_select", 154}}),
       .entries = 30, .reads = 22, .absent = {"manu_alarm_cleaning_trigger"},
       .readCount = {{"manu_alarm_error_code_select", 15}}},
      {.what = "code 57 without cleaning",
       .state = with(kUploadBase, {{"manu_alarm_error_code_select", 57}}), .entries = 30,
       .reads = 7, .absent = {"manu_alarm_cleaning_trigger"},
       .readCount = {{"manu_alarm_error_code_select", 0}}},
      {.what = "no pressure sensor", .state = with(kUploadBase, {{"manu_pressure_state", 0}}),
       .entries = 31, .reads = 6, .present = {"manu_altitude"},
       .readCount = {{"manu_pressure_compensation", 0}}},
      {.what = "sensor not compensating",
       .state = with(kUploadBase, {{"manu_pressure_compensation", 0}}), .entries = 31, .reads = 7,
       .present = {"manu_altitude"}, .readCount = {{"manu_pressure_compensation", 1}}},
      {.what = "concentration mode", .state = with(kUploadBase, {{"manu_mode", 0}}), .entries = 31,
       .reads = 7, .present = {"manu_unit_display"}},
      {.what = "no relay", .state = with(kUploadAll, {{"manu_relay_number", 0}}), .entries = 45,
       .absent = {"manu_relay_select_relay", "manu_relay_enabled"},
       .readCount = {{"manu_relay_function", 0}, {"manu_relay_PID_mode", PidMode::PulseLength}}},
  };
  // clang-format on
  for (const UploadCase& c : kCases) checkCase(c, run("download_variables", c.state));
}

TEST_F(ConditionalMenus, UploadMenuCheckThresholdsAndMonitoring) {
  // For values 0 to 6, low appears for 1 and 3, high for 2 and 3, and neither for any other value.
  for (const std::int32_t threshold : {0, 1, 2, 3, 4, 5, 6}) {
    const Outcome o =
        run("download_variables", with(kUploadAll, {{"manu_check_threshold_enabled", threshold}}));
    EXPECT_EQ(contains(o.entries, "manu_check_threshold_low"), threshold == 1 || threshold == 3)
        << "threshold " << threshold;
    EXPECT_EQ(contains(o.entries, "manu_check_threshold_high"), threshold == 2 || threshold == 3)
        << "threshold " << threshold;
  }
  // The alarm times appear for monitoring 2 and 3 only, while the monitoring entry itself is
  // present for every value.
  for (const std::int32_t monitoring : {0, 1, 2, 3, 4, 5, 6}) {
    const Outcome o = run("download_variables",
                          with(kUploadAll, {{"manu_check_monitoring_enabled", monitoring}}));
    const bool times = monitoring == 2 || monitoring == 3;
    EXPECT_EQ(contains(o.entries, "manu_check_low_alarm_time_max"), times) << monitoring;
    EXPECT_EQ(contains(o.entries, "manu_check_high_alarm_time_max"), times) << monitoring;
    EXPECT_TRUE(contains(o.entries, "manu_check_monitoring_enabled")) << monitoring;
  }
}

// The order of the whole list, with every group on.
TEST_F(ConditionalMenus, UploadMenuOrderWithEveryGroup) {
  // With a PID controller in pulse-length mode, the full entry list and every read are pinned down
  // in order.
  const Outcome o = run("download_variables",
                        with(kUploadAll, {{"manu_relay_function", RelayFunction::PidController},
                                          {"manu_relay_PID_mode", PidMode::PulseLength}}));
  EXPECT_THAT(
      o.entries,
      ElementsAreArray(list(
          "phys_blk_profile_rev,phys_st_rev,phys_tag_desc,phys_software_rev,phys_hardware_rev,"
          "phys_manufacturer_id,phys_device_id,phys_serial_num,phys_device_certification,"
          "phys_descriptor,phys_message,phys_install_date,phys_actual_error_code,"
          "phys_device_bus_address,phys_device_software_number,manu_meas_value_main,"
          "manu_meas_value_temperature,manu_analog_value,manu_alarm_error_state,"
          "manu_alarm_contact_enabled,manu_alarm_cleaning_trigger,manu_unit_display,"
          "manu_altitude,manu_measuring_range,manu_damping_measure_value,manu_salinity,"
          "manu_current_switch_off_delay,manu_current_switch_on_delay,"
          "manu_current_switch_off_value,manu_current_switch_off_direction,"
          "manu_current_k_influence,manu_check_error_delay,manu_check_threshold_low,"
          "manu_check_threshold_high,manu_check_monitoring_enabled,"
          "manu_check_low_alarm_time_max,manu_check_high_alarm_time_max,manu_check_limit_value,"
          "manu_alarm_contact_type,manu_alarm_delay_unit,manu_alarm_delay,"
          "manu_hold_configuration,manu_hold_time,manu_SW_version,manu_serial_num,"
          "manu_relay_select_relay,manu_relay_enabled,manu_relay_PID_nominal_value,"
          "manu_relay_PID_Kp,manu_relay_PID_Tn,manu_relay_PID_Tv,manu_relay_PID_charac,"
          "manu_relay_PID_pulse_period,manu_relay_PID_switch_on_min,"
          "manu_relay_PID_basic_load")));
  // manu_check_threshold_enabled is read four times within one request, so every read reaches the
  // host. A cached value would shorten this list.
  EXPECT_THAT(o.reads,
              ElementsAreArray(list(
                  "manu_cleaning_function_enabled,manu_alarm_error_code_select,manu_mode,"
                  "manu_pressure_state,manu_pressure_compensation,manu_current_input_enabled,"
                  "manu_current_control_stop,manu_current_PID_influence,manu_s_version_enabled,"
                  "manu_check_threshold_enabled,manu_check_threshold_enabled,"
                  "manu_check_threshold_enabled,manu_check_threshold_enabled,"
                  "manu_check_monitoring_enabled,manu_relay_number,manu_relay_function,"
                  "manu_relay_PID_mode")));
}

// A state of the download menu that leaves every optional group out.
const MenuState kDownloadBase = {{"manu_SW_version", 221},          {"manu_mode", 1},
                             {"manu_pressure_state", 0},        {"manu_pressure_compensation", 1},
                             {"manu_current_input_enabled", 0}, {"manu_s_version_enabled", 0}};

// Every optional group of the download menu is on, with monitoring 3 giving both alarm times.
const MenuState kDownloadAll = {{"manu_SW_version", 222},
                            {"manu_mode", 0},
                            {"manu_pressure_state", 1},
                            {"manu_pressure_compensation", 0},
                            {"manu_current_input_enabled", 1},
                            {"manu_current_control_stop", 1},
                            {"manu_current_PID_influence", 1},
                            {"manu_s_version_enabled", 1},
                            {"manu_check_threshold_enabled", 3},
                            {"manu_check_monitoring_enabled", 3}};

// The base has 6 variables. manu_pressure_state is read twice and compensation not at all, so 6
// reads, and with the sensor present compensation is read too, making 7. Software 222 and above
// adds phys_install_date, while 221 does not.
TEST_F(ConditionalMenus, DownloadMenuEntriesAndReadsFollowTheConfiguration) {
  // clang-format off
  const std::vector<UploadCase> kCases = {
      {.what = "no pressure sensor", .state = kDownloadBase, .entries = 13, .reads = 6,
       .present = {"manu_altitude"}, .absent = {"manu_pressure_compensation", "phys_install_date"},
       .readCount = {{"manu_pressure_state", 2}, {"manu_pressure_compensation", 0}}},
      {.what = "compensating sensor", .state = with(kDownloadBase, {{"manu_pressure_state", 1}}),
       .entries = 13, .reads = 7, .present = {"manu_pressure_compensation"},
       .absent = {"manu_altitude"}, .readCount = {{"manu_pressure_state", 2}}},
      {.what = "sensor not compensating",
       .state = with(kDownloadBase,
                     {{"manu_pressure_state", 1}, {"manu_pressure_compensation", 0}}),
       .entries = 14, .reads = 7, .present = {"manu_pressure_compensation", "manu_altitude"}},
      {.what = "software 221", .state = with(kDownloadBase, {{"manu_SW_version", 221}}),
       .entries = 13, .reads = 6, .absent = {"phys_install_date"}},
      {.what = "software 222", .state = with(kDownloadBase, {{"manu_SW_version", 222}}),
       .entries = 14, .reads = 6, .present = {"phys_install_date"}},
      {.what = "software 5000", .state = with(kDownloadBase, {{"manu_SW_version", 5000}}),
       .entries = 14, .reads = 6, .present = {"phys_install_date"}},
      {.what = "every group", .state = kDownloadAll, .entries = 31, .reads = 15,
       .readCount = {{"manu_pressure_state", 2}}},
      {.what = "monitoring 2", .state = with(kDownloadAll, {{"manu_check_monitoring_enabled", 2}}),
       .entries = 31, .reads = 14},
      {.what = "monitoring 1", .state = with(kDownloadAll, {{"manu_check_monitoring_enabled", 1}}),
       .entries = 29, .absent = {"manu_check_low_alarm_time_max"}},
      {.what = "current input stops nothing",
       .state = with(kDownloadAll,
                     {{"manu_current_control_stop", 0}, {"manu_current_PID_influence", 0}}),
       .entries = 26, .present = {"manu_current_control_stop", "manu_current_PID_influence"},
       .absent = {"manu_current_switch_off_delay", "manu_current_k_influence"}},
  };
  // clang-format on
  for (const UploadCase& c : kCases) checkCase(c, run("upload_variables", c.state));

  // With every group on, the full list of 31 entries is fixed in order.
  const Outcome all = run("upload_variables", kDownloadAll);
  EXPECT_THAT(
      all.entries,
      ElementsAreArray(
          list("manu_mode_local,phys_tag_desc,phys_descriptor,phys_message,phys_install_date,"
               "manu_mode,manu_unit_display,manu_pressure_compensation,manu_altitude,"
               "manu_damping_measure_value,manu_salinity,manu_current_control_stop,"
               "manu_current_switch_off_delay,manu_current_switch_on_delay,"
               "manu_current_switch_off_value,manu_current_switch_off_direction,"
               "manu_current_PID_influence,manu_current_k_influence,manu_check_threshold_enabled,"
               "manu_check_error_delay,manu_check_threshold_low,manu_check_threshold_high,"
               "manu_check_monitoring_enabled,manu_check_low_alarm_time_max,"
               "manu_check_high_alarm_time_max,manu_check_limit_value,manu_alarm_contact_type,"
               "manu_alarm_delay_unit,manu_alarm_delay,manu_hold_configuration,manu_hold_time")));
}

// The action lists are the same in every state, and only the transfer
// menus carry them.
TEST_F(ConditionalMenus, ActionListsInEveryState) {
  // The expected action lists, the same in every state.
  const std::vector<std::string> kPreRead = list(
      "pre_read_download_variables,pre_read_dependencies_level_1,"
      "pre_read_dependencies_level_2");
  const std::vector<std::string> kPreWrite =
      list("pre_write_upload_variables_lock,pre_write_dependencies,method_WriteToDevice_PRE_WRITE");
  // MenuState{} leaves every value unset, so each variable reads 0 in its fresh context.
  for (const MenuState& state : {MenuState{}, kUploadBase, kUploadAll, kDownloadBase, kDownloadAll}) {
    const Outcome upload = run("download_variables", state);
    EXPECT_EQ(namesOf(upload.menu->getPreReadActions()), kPreRead) << describe(state);
    // The upload menu (download_variables) carries pre-read actions only. The download menu
    // carries pre-write and post-write lists but no pre-read list.
    EXPECT_EQ(upload.menu->getPreWriteActions(), nullptr) << describe(state);
    EXPECT_EQ(upload.menu->getPostWriteActions(), nullptr) << describe(state);
    const Outcome download = run("upload_variables", state);
    EXPECT_EQ(download.menu->getPreReadActions(), nullptr) << describe(state);
    EXPECT_EQ(namesOf(download.menu->getPreWriteActions()), kPreWrite) << describe(state);
    EXPECT_EQ(namesOf(download.menu->getPostWriteActions()),
              list("post_write_upload_variables_lock"))
        << describe(state);
    // Every action entry of either menu is a method reference with first and second both -1.
    for (const Outcome* o : {&upload, &download}) {
      for (const CDDDefinitionList* l :
           {o->menu->getPreReadActions(), o->menu->getPreWriteActions(),
            o->menu->getPostWriteActions()}) {
        if (l == nullptr) continue;
        for (const CDDDefinitionListEntry& e : l->entries()) {
          EXPECT_EQ(e.definition.getKind(), DDKind_Method);
          EXPECT_EQ(e.first, -1);
          EXPECT_EQ(e.second, -1);
        }
      }
    }
  }
}

// A second request on the same menu object replaces the list: it holds the
// entries of the second state only, as a fresh request would.
TEST_F(ConditionalMenus, ASecondRequestReplacesTheList) {
  for (const char* menu :
       {"OnlineDialog_set_function_param", "download_variables", "upload_variables"}) {
    // These fixed context values lie outside the range run starts from. 901 never gets values, so
    // everything reads 0 there.
    const std::int32_t first = 900;
    const std::int32_t second = 901;
    // kUploadAll is set for every menu, and the dialog reads only the variables it needs.
    for (const auto& [variable, value] : kUploadAll) {
      m_host.setValue(first, variable, CDDCommonVariant(value));
    }
    const std::unique_ptr<CDDObject> object = m_host.newObject(menu);
    // Two calculations run on one object, the second in the context that has no values.
    m_host.calculation().CalculateAttributes1(first, object.get());
    m_host.calculation().CalculateAttributes1(second, object.get());
    const auto fresh = request(menu, second);
    // The reused object must equal a fresh request in the second context, so no entry from the
    // first state survives.
    EXPECT_TRUE(object->equals(*fresh)) << menu;
    const auto again = request(menu, second);
    // Two fresh requests agree, so the comparison rests on an answer that repeats.
    EXPECT_TRUE(again->equals(*fresh)) << menu;
  }
}

// A fault in the middle leaves what was put so far and reaches the caller:
// the download menu has its pre-write list, no post-write list, and is not
// marked available.
TEST_F(ConditionalMenus, AFaultWhileReadingPassesToTheCaller) {
  const std::unique_ptr<CDDObject> object = m_host.newObject("upload_variables");
  // failAt arms the host to throw std::runtime_error on a GetVariableValue call chosen by the
  // number 3. The module lets the exception through to the caller.
  m_host.failAt(ddhost::Operation::GetVariableValue, 3, ddhost::FailureKind::RuntimeError);
  EXPECT_THROW(m_host.calculation().CalculateAttributes1(0, object.get()), std::runtime_error);
  const auto& menu = dynamic_cast<const CDDMenu&>(*object);
  // The pre-write list was put before the failing read, and the post-write list was not.
  EXPECT_NE(menu.getPreWriteActions(), nullptr);
  EXPECT_EQ(menu.getPostWriteActions(), nullptr);
  // Only true is ruled out, so nullopt and false both pass.
  EXPECT_NE(menu.getAttributesAvailable(), std::optional<bool>(true));
}

// A host without values: no condition holds but the inequalities, and the
// menus still answer.
TEST(ConditionalMenusWithoutValues, AnswerWithTheirUnconditionalEntries) {
  // The module is driven directly: Init with the host, RegisterItems, the calculations, and
  // finally Detach.
  core_test::NoValueHost host;
  CAttributeCalculation module;
  module.Init(&host);
  module.RegisterItems();
  // Each tuple gives a menu's id, its name and the number of entries it must list when no value is
  // available.
  for (const auto& [id, name, entries] : {std::tuple{446, "OnlineDialog_set_function_param", 3},
                                          std::tuple{485, "download_variables", 20 + 3 + 7 + 2},
                                          std::tuple{489, "upload_variables", 4 + 1 + 1 + 2 + 5}}) {
    CDDMenu menu(CDDDefinition(id, name, DDKind_Menu));
    // CalculateAttributes1 returns the very menu it was given, calculated in place.
    EXPECT_EQ(module.CalculateAttributes1(0, &menu), &menu) << name;
    EXPECT_EQ(menu.getAttributesAvailable(), true) << name;
    EXPECT_EQ(static_cast<int>(menu.getMenuItems()->entries().size()), entries) << name;
  }
  // Detach is called once all the menus have been checked.
  module.Detach();
}

}  // namespace
}  // namespace menus_conditional_test
