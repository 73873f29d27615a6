// The edit actions and the communication-error presets: what each assigns,
// by the state it finds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/methods_test_support.h"

namespace methods_edit_actions_test {
namespace {

using methods_test::Lines;
using methods_test::MethodHost;
using methods_test::then;
using methods_test::Values;

// The seven presets, as assignFloat lines, in the order they are assigned.
Lines presets(std::vector<const char*> values) {
  // These are the target variables in assignment order; names[i] pairs with values[i]. Every row
  // below passes seven values.
  const char* names[] = {"manu_relay_pv_switch_on",       "manu_relay_pv_switch_off",
                         "manu_relay_pv_alarm_threshold", "manu_relay_PID_nominal_value",
                         "manu_check_threshold_low",      "manu_check_threshold_high",
                         "manu_check_limit_value"};
  Lines lines;
  for (std::size_t i = 0; i < values.size(); ++i) {
    lines.push_back(std::string("assignFloat ") + names[i] + "=" + values[i]);
  }
  return lines;
}
// Row B is row A with every value times 1000, and row D is row C times 1000. Rows A and C differ
// only in manu_check_limit_value, 0.5 against 5.
const Lines kRowA = presets({"20", "20", "20", "5", "0", "20", "0.5"});
const Lines kRowB = presets({"20000", "20000", "20000", "5000", "0", "20000", "500"});
const Lines kRowC = presets({"20", "20", "20", "5", "0", "20", "5"});
const Lines kRowD = presets({"20000", "20000", "20000", "5000", "0", "20000", "5000"});
const Lines kRowE = presets({"200", "200", "200", "0", "0", "200", "50"});
const Lines kRowF = presets({"400", "400", "400", "200", "0", "400", "200"});

// The edit actions that have no _ONLINE twin.
const std::set<std::string> kWithoutTwin = {"meth_changed_manu_temperature_process_entry",
                                            "method_manu_mode_remember"};

// One run: the method, the held values seeded before it, and every operation line it must produce,
// in order.
struct Case {
  const char* method;
  Values held;
  Lines operations;
};

TEST_F(MethodHost, EditActionsByState) {
  // Every unit-display change starts with these two reads and every mode change with these three,
  // whether or not anything is assigned afterwards.
  const Lines unitReads = {"get manu_unit_display", "get last_manu_unit_display"};
  const Lines modeReads = {"get manu_mode", "get manu_unit_display", "get last_manu_mode"};
  // Traced by state: unit display 1 after 1 only reads. 1 after 0 or 0 after 2 gives row A, 2
  // after 0 gives row B, and 3 assigns nothing. Mode unchanged reads only; mode 0 after 1 gives
  // row C with unit display unset or 1, row D with 2, and nothing with 3. Mode 1 with unit 2 gives
  // row E, mode 2 gives row F, and mode 3 assigns nothing. pv_upper_limit is 60 for mode 0 and 600
  // for 1 and for -4.
  const Case cases[] = {
      {"meth_pre_edit_manu_unit_display",
       {{"manu_unit_display", 2}},
       {"get manu_unit_display", "assignInteger last_manu_unit_display=2"}},
      {"meth_pre_edit_manu_mode_ORV",
       {{"manu_mode", 1}},
       {"get manu_mode", "assignInteger last_manu_mode=1"}},
      {"meth_changed_manu_unit_display_ORV",
       {{"manu_unit_display", 1}, {"last_manu_unit_display", 1}},
       unitReads},
      {"meth_changed_manu_unit_display_ORV",
       {{"manu_unit_display", 1}, {"last_manu_unit_display", 0}},
       then(unitReads, kRowA)},
      {"meth_changed_manu_unit_display_ORV",
       {{"manu_unit_display", 0}, {"last_manu_unit_display", 2}},
       then(unitReads, kRowA)},
      {"meth_changed_manu_unit_display_ORV",
       {{"manu_unit_display", 2}, {"last_manu_unit_display", 0}, {"manu_mode", 1}},
       then(unitReads, kRowB)},
      {"meth_changed_manu_unit_display_ORV", {{"manu_unit_display", 3}}, unitReads},
      {"meth_changed_manu_mode_ORV", {{"manu_mode", 1}, {"last_manu_mode", 1}}, modeReads},
      {"meth_changed_manu_mode_ORV",
       {{"manu_mode", 0}, {"last_manu_mode", 1}},
       then(modeReads, kRowC)},
      {"meth_changed_manu_mode_ORV",
       {{"manu_mode", 0}, {"manu_unit_display", 1}, {"last_manu_mode", 1}},
       then(modeReads, kRowC)},
      {"meth_changed_manu_mode_ORV",
       {{"manu_mode", 0}, {"manu_unit_display", 2}, {"last_manu_mode", 1}},
       then(modeReads, kRowD)},
      {"meth_changed_manu_mode_ORV",
       {{"manu_mode", 0}, {"manu_unit_display", 3}, {"last_manu_mode", 1}},
       modeReads},
      {"meth_changed_manu_mode_ORV",
       {{"manu_mode", 1}, {"manu_unit_display", 2}},
       then(modeReads, kRowE)},
      {"meth_changed_manu_mode_ORV", {{"manu_mode", 2}}, then(modeReads, kRowF)},
      {"meth_changed_manu_mode_ORV", {{"manu_mode", 3}}, modeReads},
      {"meth_set_pv_upper_limit",
       {{"manu_mode", 0}},
       {"get manu_mode", "assignFloat pv_upper_limit=60"}},
      {"meth_set_pv_upper_limit",
       {{"manu_mode", 1}},
       {"get manu_mode", "assignFloat pv_upper_limit=600"}},
      {"meth_set_pv_upper_limit",
       {{"manu_mode", -4}},
       {"get manu_mode", "assignFloat pv_upper_limit=600"}},
      {"meth_changed_manu_temperature_process_entry",
       {},
       {"read read_manu_temperature_offset", "read read_manu_temperature_process_entry"}},
      {"method_manu_mode_remember",
       {{"manu_mode", 2}},
       {"get manu_mode", "assignInteger manu_mode_local=2", "endAction"}},
  };
  for (const Case& c : cases) {
    // reset() and enter() run before each case and again before its twin, so the twin starts from
    // the same seeded values as the plain method.
    reset();
    enter({}, c.held);
    EXPECT_EQ(run(c.method), 0) << c.method;
    EXPECT_EQ(operations(), c.operations)
        << c.method << " with " << ::testing::PrintToString(c.held);
    // The _ONLINE twin, where there is one, does exactly the same.
    const std::string twin = std::string(c.method) + "_ONLINE";
    // Whether a twin exists is looked up, then checked against kWithoutTwin, so both a missing
    // twin and an unexpected one fail.
    const bool hasTwin = host.findItem(twin) != nullptr;
    EXPECT_EQ(hasTwin, kWithoutTwin.count(c.method) == 0) << c.method;
    if (!hasTwin) continue;
    reset();
    enter({}, c.held);
    // For the twin only the operation lines are compared; its result is not checked.
    run(twin);
    EXPECT_EQ(operations(), c.operations) << twin << " with " << ::testing::PrintToString(c.held);
  }
}

// A pre-edit run and the changed run after the edit work through the value
// the host holds in between.
TEST_F(MethodHost, PreEditAndChangedWorkAsAPair) {
  // The pre-edit run stores 0 as last_manu_unit_display. Setting 2 on the host then makes the
  // changed run see 2 after 0, which selects row B.
  enter({}, {{"manu_unit_display", 0}});
  run("meth_pre_edit_manu_unit_display");
  host.setValue(0, "manu_unit_display", std::int32_t{2});
  run("meth_changed_manu_unit_display_ORV");
  // 2 + 7 is the changed run's two reads plus row B's seven assignments. Row B's last value is 500
  // for manu_check_limit_value.
  EXPECT_EQ(operations().size(), 2u + 7u);
  EXPECT_EQ(host.value(0, "manu_check_limit_value").getDouble(), 500.0);
}

// With the abort pending from the first check, the second read never happens. With the flag true
// both reads run and no abort lines appear, which leaves exactly two operations.
TEST_F(MethodHost, TemperatureEntryStopsAfterAnAbortedFirstRead) {
  abortFrom(1);
  run("meth_changed_manu_temperature_process_entry");
  EXPECT_EQ(operations(), (Lines{"read read_manu_temperature_offset", "abort 0", "setAborted -2"}));
  run("meth_changed_manu_temperature_process_entry", true);
  EXPECT_EQ(operations().size(), 2u);
}

// The 26 range settings, in the id order every preset assigns them.
const char* const kRangeSettings[] = {
    "CommError_0000_009F", "CommError_00A0_00A0", "CommError_00A1_00A1", "CommError_00A2_00A2",
    "CommError_00A3_00A7", "CommError_00A8_00A8", "CommError_00A9_00A9", "CommError_00AA_00AF",
    "CommError_00B0_00B0", "CommError_00B1_00B1", "CommError_00B2_00B2", "CommError_00B3_00B3",
    "CommError_00B4_00B4", "CommError_00B5_00B5", "CommError_00B6_00B6", "CommError_00B7_00B7",
    "CommError_00B8_00B8", "CommError_00B9_00B9", "CommError_00BA_00BF", "CommError_00C0_00C0",
    "CommError_00C1_00C1", "CommError_00C2_00C2", "CommError_00C3_00C3", "CommError_00C4_00C7",
    "CommError_00C8_00CF", "CommError_00D0_00FF"};

// Each preset assigns every range in id order; the default handling puts
// the general settings first and ignores exactly B0, B2, B5 and B8.
TEST_F(MethodHost, CommunicationErrorPresets) {
  // These general settings are seeded before each run, so only the preset that overwrites them
  // changes them.
  const Values general = {{"CommError_ShowIgnoredErrors", 0},
                          {"CommError_Delay_Read", 70},
                          {"CommError_Delay_Write", 80}};
  const std::set<std::string> ignoredByDefault = {"CommError_00B0_00B0", "CommError_00B2_00B2",
                                                  "CommError_00B5_00B5", "CommError_00B8_00B8"};
  for (const char* preset :
       {"CommError_IgnoreAllErrors", "CommError_CheckAllErrors", "CommError_DefaultHandling"}) {
    // Only CommError_DefaultHandling writes the general settings, and it writes them first, with
    // putIntegerValue: show ignored errors 1, both delays 0. That makes 3 + 26 = 29 lines for it.
    const bool byDefault = std::string(preset) == "CommError_DefaultHandling";
    const bool check = std::string(preset) == "CommError_CheckAllErrors";
    Lines expected;
    if (byDefault) {
      expected = {"putIntegerValue CommError_ShowIgnoredErrors=1",
                  "putIntegerValue CommError_Delay_Read=0",
                  "putIntegerValue CommError_Delay_Write=0"};
    }
    for (const char* range : kRangeSettings) {
      // For the default preset, a range is 1 unless it is listed in ignoredByDefault; for example
      // 00B0 becomes 0 and 00B1 becomes 1. The other two presets write 1 everywhere for Check and
      // 0 everywhere for Ignore.
      const bool on = byDefault ? ignoredByDefault.count(range) == 0 : check;
      expected.push_back(std::string("assignInteger ") + range + "=" + (on ? "1" : "0"));
    }
    // Each preset runs twice from a fresh reset and must produce the same lines both times.
    for (int twice = 0; twice < 2; ++twice) {
      reset();
      enter({}, general);
      run(preset);
      EXPECT_EQ(operations(), expected) << preset;
      // Delay_Read stays at the seeded 70 unless the default preset sets it to 0.
      // ShowIgnoredErrors likewise stays 0 unless the default preset sets it to 1.
      EXPECT_EQ(held("CommError_Delay_Read"), byDefault ? 0 : 70) << preset;
      EXPECT_EQ(held("CommError_ShowIgnoredErrors"), byDefault ? 1 : 0) << preset;
    }
  }
}

}  // namespace
}  // namespace methods_edit_actions_test
