// The upload and download actions: the reads the upload needs by the
// values level 1 brought, and the download's lock, mode and restore steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DeviceValues.h"
#include "core/WriteEnableCode.h"
#include "tests/methods_test_support.h"

namespace methods_transfer_test {
namespace {

using ddhost::Operation;
using methods_test::Lines;
using methods_test::MethodHost;
using methods_test::Values;

// Level 1 sends the same ten reads in the same order, both with nothing entered and with s_version
// and mode set. It gets no values, so the state cannot change its path. The second state is
// entered on top of the first, without a reset.
TEST_F(MethodHost, UploadLevel1ReadsTenCommandsWhateverTheValues) {
  const Lines expected = {"read read_manu_s_version_enabled",
                          "read read_manu_pressure_state",
                          "read read_manu_alarm_error_code_select",
                          "read read_manu_mode",
                          "read read_manu_cleaning_function_enabled",
                          "read read_manu_relay_number",
                          "read read_manu_relay_function",
                          "read read_manu_alarm_enable_code",
                          "read read_manu_check_monitoring_enabled",
                          "read read_manu_current_input_enabled"};
  for (const Values& state : {Values{}, Values{{"manu_s_version_enabled", 1}, {"manu_mode", 2}}}) {
    enter(state);
    run("pre_read_dependencies_level_1");
    EXPECT_EQ(operations(), expected);
  }
  // Checked right after level 1: this action sends and asks nothing.
  run("pre_read_download_variables");
  EXPECT_TRUE(operations().empty());
}

TEST_F(MethodHost, UploadLevel2ReadsWhatTheValuesMakeMatter) {
  struct Case {
    Values held;
    Lines operations;
  };
  const Lines relayTest = {"get manu_relay_function"};
  const Lines currentTest = {"get manu_current_input_enabled"};
  // Level 2 decides by gets. An s_version of 1 gets the pressure state and reads the
  // check-threshold flag, and a pressure state of 2 adds the compensation read before that.
  // PidController gets the relay count, and a count of 4 reads the PID mode. A current input of 1
  // adds two reads, while 2 adds nothing.
  const Case cases[] = {
      {{},
       {"get manu_s_version_enabled", "get manu_relay_function", "get manu_current_input_enabled"}},
      {{{"manu_s_version_enabled", 1}},
       {"get manu_s_version_enabled", "get manu_pressure_state",
        "read read_manu_check_threshold_enabled", "get manu_relay_function",
        "get manu_current_input_enabled"}},
      {{{"manu_s_version_enabled", 1}, {"manu_pressure_state", 2}},
       {"get manu_s_version_enabled", "get manu_pressure_state",
        "read read_manu_pressure_compensation", "read read_manu_check_threshold_enabled",
        "get manu_relay_function", "get manu_current_input_enabled"}},
      {{{"manu_relay_function", RelayFunction::PidController}},
       {"get manu_s_version_enabled", "get manu_relay_function", "get manu_relay_number",
        "get manu_current_input_enabled"}},
      {{{"manu_relay_function", RelayFunction::PidController}, {"manu_relay_number", 4}},
       {"get manu_s_version_enabled", "get manu_relay_function", "get manu_relay_number",
        "read read_manu_relay_PID_mode", "get manu_current_input_enabled"}},
      {{{"manu_current_input_enabled", 1}},
       {"get manu_s_version_enabled", "get manu_relay_function", "get manu_current_input_enabled",
        "read read_manu_current_control_stop", "read read_manu_current_PID_influence"}},
      {{{"manu_current_input_enabled", 2}, {"manu_s_version_enabled", 2}},
       {"get manu_s_version_enabled", "get manu_relay_function", "get manu_current_input_enabled"}},
  };
  for (const Case& c : cases) {
    reset();
    // Values are entered held only; the method acts on gets, so the device need not hold them.
    enter({}, c.held);
    run("pre_read_dependencies_level_2");
    EXPECT_EQ(operations(), c.operations) << ::testing::PrintToString(c.held);
  }
}

TEST_F(MethodHost, PreWriteUploadVariablesWritesTheHeldCodeEvenWithoutAccess) {
  // What follows the code check: the held code is assigned and written, then s_version is read,
  // got and assigned back with the value the read brought, 1 here.
  const Lines tail = {"assignInteger manu_alarm_enable_code=" + std::to_string(kWriteEnableCode),
                      "write write_manu_alarm_enable_code",
                      "read read_manu_s_version_enabled",
                      "get manu_s_version_enabled",
                      "assignInteger manu_s_version_enabled=1",
                      "endAction"};
  // s_version is entered on the device as well, so the read keeps it at 1.
  enter({{"manu_s_version_enabled", 1}}, {{"manu_alarm_enable_code", kWriteEnableCode}});
  run("pre_write_upload_variables");
  Lines expected = {"get manu_alarm_enable_code"};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(operations(), expected);

  // The held code is changed directly, without a reset, so s_version stays 1 in both places.
  const std::int32_t other = kWriteEnableCode + 1;
  host.setValue(0, "manu_alarm_enable_code", other);
  run("pre_write_upload_variables");
  // With a different code, the method sets its locals and shows an acknowledge first, then runs
  // the same tail with that code.
  Lines locked = {"get manu_alarm_enable_code",
                  "setLocals {ret=0, i=0, loc_manu_alarm_enable_code=" + std::to_string(other) +
                      ", i_manu_s_version_enabled=0}",
                  "acknowledge", "endAction"};
  // Reuses the tail, swapping only the code in the assign line.
  for (std::string line : tail) {
    if (line.starts_with("assignInteger manu_alarm_enable_code=")) {
      line = "assignInteger manu_alarm_enable_code=" + std::to_string(other);
    }
    locked.push_back(line);
  }
  EXPECT_EQ(operations(), locked);
  // The device ends holding the other code, so the acknowledge does not stop the write.
  EXPECT_EQ(host.deviceValue("manu_alarm_enable_code").getInt(), other);
}

TEST_F(MethodHost, PreWriteDependenciesKeepsTheHeldMode) {
  enter({{"manu_mode", 1}});
  // With held and device both at 1, the method goes on after the second get to read s_version and
  // the software version.
  run("pre_write_dependencies");
  EXPECT_EQ(operations(), (Lines{"get manu_mode", "read read_manu_mode", "get manu_mode",
                                 "read read_manu_s_version_enabled", "read read_manu_SW_version"}));

  // Held 1 against device 2: the method assigns the earlier 1 back, acknowledges with the message
  // below and reads nothing further, so held stays 1.
  enter({}, {{"manu_mode", 1}}, {{"manu_mode", 2}});
  run("pre_write_dependencies");
  EXPECT_EQ(operations(), (Lines{"get manu_mode", "read read_manu_mode", "get manu_mode",
                                 "assignInteger manu_mode=1",
                                 "setLocals {status=0, loc_manu_mode=1}", "acknowledge"}));
  EXPECT_EQ(held("manu_mode"), 1);
  // The acknowledge text is compared byte for byte, its second language section included.
  EXPECT_EQ(callsOf(Operation::Acknowledge).at(0).text(),
            "Operating mode of device and\noffline operating mode\nhave different values!\nsee "
            "Menu Device -> Operating mode\n  |de|Betriebsart des Ger\xE4t unterscheidet\nvon "
            "Betriebsart 'Offline'!\ns. Men\xFC Ger\xE4t -> Betriebsart");

  // Aborted after the read: no comparison.
  abortFrom(1);
  // The read is the first counted send, so the abort follows it, and the second get and the
  // comparison never happen.
  run("pre_write_dependencies");
  EXPECT_EQ(operations(),
            (Lines{"get manu_mode", "read read_manu_mode", "abort 0", "setAborted -2"}));
}

TEST_F(MethodHost, WriteToDevicePreWriteStopsTheDownloadForAChangedMode) {
  // Local and diagnostic mode both at 1: the method returns 0 after its two gets.
  enter({}, {{"manu_mode_local", 1}, {"manu_mode_diagnostic", 1}});
  EXPECT_EQ(run("method_WriteToDevice_PRE_WRITE"), 0);
  EXPECT_EQ(operations(), (Lines{"get manu_mode_local", "get manu_mode_diagnostic"}));

  // Mode 2 against 0, with either flag value: the method calls method_write_manu_mode, which
  // writes manu_mode=2. It then aborts with a message and returns -2, and the device keeps the
  // written mode.
  for (const bool flag : {false, true}) {
    enter({}, {{"manu_mode_local", 2}, {"manu_mode_diagnostic", 0}});
    EXPECT_EQ(run("method_WriteToDevice_PRE_WRITE", flag), -2) << "flag " << flag;
    EXPECT_EQ(operations(), (Lines{"get manu_mode_local", "get manu_mode_diagnostic",
                                   "callMethod method_write_manu_mode", "get manu_mode_local",
                                   "assignInteger manu_mode=2", "write write_manu_mode",
                                   "abortWithMessage", "setAborted -2"}))
        << "flag " << flag;
    EXPECT_EQ(host.deviceValue("manu_mode").getInt(), 2);
    EXPECT_THAT(callsOf(Operation::AbortWithMessage).at(0).text(),
                ::testing::StartsWith("A parameter value controlling the operating mode"));
  }
}

// A whole download: the device is unlocked for the writes and gets its own
// access code back afterwards.
TEST_F(MethodHost, DownloadLockAndRestore) {
  // deviceCode is entered under both names, held and on the device.
  const std::int32_t deviceCode = 1234;
  enter(
      {{"manu_alarm_enable_code_DIAGNOSTIC", deviceCode}, {"manu_alarm_enable_code", deviceCode}});
  // The lock run gets the DIAGNOSTIC value, keeps it held as BACKUP, then writes kWriteEnableCode.
  // s_version, never entered here, is read and assigned back as 0.
  run("pre_write_upload_variables_lock");
  EXPECT_EQ(
      operations(),
      (Lines{"get manu_alarm_enable_code_DIAGNOSTIC",
             "assignInteger manu_alarm_enable_code_BACKUP=1234",
             "assignInteger manu_alarm_enable_code=" + std::to_string(kWriteEnableCode),
             "write write_manu_alarm_enable_code", "read read_manu_s_version_enabled",
             "get manu_s_version_enabled", "assignInteger manu_s_version_enabled=0", "endAction"}));
  EXPECT_EQ(host.deviceValue("manu_alarm_enable_code").getInt(), kWriteEnableCode);
  EXPECT_EQ(held("manu_alarm_enable_code_BACKUP"), deviceCode);

  // The restore needs the BACKUP held by the lock run, so there is no reset between the two runs.
  // It writes 1234 back to the device.
  run("post_write_upload_variables_lock");
  EXPECT_EQ(operations(),
            (Lines{"get manu_alarm_enable_code_BACKUP", "assignInteger manu_alarm_enable_code=1234",
                   "write write_manu_alarm_enable_code", "endAction"}));
  EXPECT_EQ(host.deviceValue("manu_alarm_enable_code").getInt(), deviceCode);
}

}  // namespace
}  // namespace methods_transfer_test
