// The relay methods: which reads go out by relay function and PID mode,
// the relay and function choices with their lists, and the nested message
// methods.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DeviceValues.h"
#include "core/WriteEnableCode.h"
#include "tests/methods_test_support.h"

namespace methods_relays_test {
namespace {

using ddhost::Operation;
using methods_test::Lines;
using methods_test::MethodHost;
using methods_test::then;
using methods_test::Values;

// Builds one "read read_manu_relay_<suffix>" line per suffix, in the order given, so each expected
// list reads like the method's own sequence of read commands.
Lines reads(std::initializer_list<const char*> commands) {
  Lines lines;
  for (const char* command : commands)
    lines.push_back(std::string("read read_manu_relay_") + command);
  return lines;
}

// The limit-contact PV reads, expected from the dedicated method and from the dispatcher when
// manu_relay_function holds LimitContactPv.
const Lines kListA = reads({"pv_switch_on", "pv_switch_off", "switch_on_delay", "switch_off_delay",
                            "pv_alarm_threshold", "limit_switch_state"});
// Same six-read shape as kListA: only the switch thresholds and the alarm threshold are the
// temperature ones, the delays and limit-switch state are shared.
const Lines kListB = reads({"temp_switch_on", "temp_switch_off", "switch_on_delay",
                            "switch_off_delay", "temp_alarm_threshold", "limit_switch_state"});
// The first six PID reads; pidList appends the mode-dependent tail after them.
const Lines kPidHead =
    reads({"PID_nominal_value", "PID_Kp", "PID_Tn", "PID_Tv", "PID_charac", "PID_mode"});
// The timer and cleaning lists, expected both from their own methods and from the dispatcher for
// Timer and Cleaning.
const Lines kListD = reads({"timer_clean_time", "timer_pause_time", "timer_pause_time_min"});
const Lines kListE =
    reads({"clean_start_pulse", "clean_start_time", "clean_time", "clean_after_time",
           "clean_cycles", "clean_time_pause", "clean_time_pause_min", "clean_economy"});

// Expected PID sequence: the six head reads, a get of the PID mode, then pulse period and minimum
// switch-on time when pulseLength is set, otherwise pulse frequency, and basic load last in both.
// Below, an unentered PID mode gives the pulseLength branch and PidMode::PulseFrequency the
// frequency branch.
Lines pidList(bool pulseLength) {
  // The get comes after the PID_mode read, so the method branches on the value just read; since
  // enter puts the state on the device too, that read leaves it unchanged.
  Lines lines = then(kPidHead, {"get manu_relay_PID_mode"});
  lines = then(lines, pulseLength ? reads({"PID_pulse_period", "PID_switch_on_min"})
                                  : reads({"PID_pulse_freq"}));
  return then(lines, reads({"PID_basic_load"}));
}

// One method run: its name, the state entered both held and on the device, and the exact operation
// lines expected.
struct Case {
  const char* method;
  Values state;  // held and on the device
  Lines operations;
};

TEST_F(MethodHost, FunctionParameterReads) {
  // The dispatcher reads the same list as the dedicated method for each function, preceded by one
  // get of manu_relay_function. The last two rows, 0 and 6, match none of the listed functions and
  // end after that get.
  const Case cases[] = {
      {"meth_read_function_params_1", {}, kListA},
      {"meth_read_function_params_2", {}, kListB},
      {"meth_read_function_params_PID", {}, pidList(true)},
      {"meth_read_function_params_PID",
       {{"manu_relay_PID_mode", PidMode::PulseFrequency}},
       pidList(false)},
      {"meth_read_function_params_timer", {}, kListD},
      {"meth_read_function_params_clean", {}, kListE},
      {"meth_read_alarm_status_params",
       {},
       {"read read_manu_alarm_error_state", "read read_manu_alarm_contact_enabled",
        "read read_manu_alarm_cleaning_trigger"}},
      {"meth_read_function_params",
       {{"manu_relay_function", RelayFunction::LimitContactPv}},
       then({"get manu_relay_function"}, kListA)},
      {"meth_read_function_params",
       {{"manu_relay_function", RelayFunction::LimitContactTemperature}},
       then({"get manu_relay_function"}, kListB)},
      {"meth_read_function_params",
       {{"manu_relay_function", RelayFunction::PidController}},
       then({"get manu_relay_function"}, pidList(true))},
      {"meth_read_function_params",
       {{"manu_relay_function", RelayFunction::PidController},
        {"manu_relay_PID_mode", PidMode::PulseFrequency}},
       then({"get manu_relay_function"}, pidList(false))},
      {"meth_read_function_params",
       {{"manu_relay_function", RelayFunction::Timer}},
       then({"get manu_relay_function"}, kListD)},
      {"meth_read_function_params",
       {{"manu_relay_function", RelayFunction::Cleaning}},
       then({"get manu_relay_function"}, kListE)},
      {"meth_read_function_params", {{"manu_relay_function", 0}}, {"get manu_relay_function"}},
      {"meth_read_function_params", {{"manu_relay_function", 6}}, {"get manu_relay_function"}},
  };
  // Every case starts from reset, so values and script left by the previous case cannot steer this
  // one's branches.
  for (const Case& c : cases) {
    reset();
    enter(c.state);
    run(c.method);
    // The failure message names the method and the state, since several rows share one method
    // name.
    EXPECT_EQ(operations(), c.operations)
        << c.method << " with " << ::testing::PrintToString(c.state);
  }
  // An abort after any read of a list ends it there.
  abortFrom(2);
  // abortFrom(2) counts sends and dialogs from now on. The first read is the first, the second
  // read is the second, and the abort lands right after that one. So exactly two reads go out
  // before "abort 0" and "setAborted -2". There is no reset before this run, which is harmless
  // because this method reads no held values.
  run("meth_read_function_params_1");
  EXPECT_EQ(operations(), then({kListA[0], kListA[1]}, {"abort 0", "setAborted -2"}));
}

// The prompt every relay selection dialog shows, compared whole, language sections included.
const char kRelayPrompt[] =
    "Select relay  |de|Relais Auswahl  |fr|Choix du relais  |it|Seleziona rele";
// Option lists by how many relays are offered; the dialog's list must equal one of them exactly,
// spacing and line breaks included.
const char kTwoRelays[] =
    "Relay 1 \n  Relay 2 \n  |de|Relais 1 \n  Relais 2 \n  |fr|Relais 1 \n  Relais 2 \n  |it|Rele' "
    "1 \n  Rele' 2 \n";
const char kThreeRelays[] =
    "Relay 1 \n  Relay 2 \n  Relay 3  |de|Relais 1 \n  Relais 2 \n  Relais 3  |fr|Relais 1 \n  "
    "Relais 2 \n  Relais 3  |it|Rele' 1 \n  Rele' 2 \n  Rele' 3";
const char kFourRelays[] =
    "Relay 1 \n  Relay 2 \n  Relay 3 \n  Relay 4  |de|Relais 1 \n  Relais 2 \n  Relais 3 \n  "
    "Relais 4  |fr|Relais 1 \n  Relais 2 \n  Relais 3 \n  Relais 4  |it|Rele' 1 \n  Rele' 2 \n  "
    "Rele' 3 \n  Rele' 4";
const char kFourFunctions[] =
    "LC PV \n  LC deg. C \n  PID controller \n  Timer  |de|GW PV \n  GW Grd. C \n  PID Regler \n  "
    "Timer  |fr|CL VP \n  CL deg. C \n  Regulateur PID \n  Timer  |it|LC PV \n  LC Grd. C \n  "
    "Regolatore PID \n  Timer";
const char kFiveFunctions[] =
    "LC PV \n  LC deg. C \n  PID controller \n  Timer \n  Clean  |de|GW PV \n  GW Grd. C \n  PID "
    "Regler \n  Timer \n  Reinigung  |fr|CL VP \n  CL deg. C \n  Regulateur PID \n  Timer \n  "
    "Nettoyage  |it|LC PV \n  LC Grd. C \n  Regolatore PID \n  Timer \n  Funz. di puliz.";
// Text of the delay shown when manu_relay_number is 0.
const char kNoRelays[] = "Relays are not accessible  |de|Relais sind nicht erreichbar";

// Like Case, plus the answers fed to dialogs in order and the list that the single selection must
// offer.
struct SelectCase {
  const char* what;
  Values state;
  // Zero-based positions for selectFromList. The relay method writes the position itself, so
  // answer 1 becomes "assignInteger manu_relay_select_relay=1".
  std::vector<std::int32_t> answers;
  Lines operations;
  const char* options;  // the list offered; null when none
};

TEST_F(MethodHost, SelectRelay) {
  // Every relay selection starts by reading and getting the relay count.
  const Lines numberRead = {"read read_manu_relay_number", "get manu_relay_number"};
  // With four relays, before the dialog, the method selects relay 3 (position 2), writes it and
  // reads that relay's function. The function decides whether three or four relays are offered.
  const Lines relay3 = {"assignInteger manu_relay_select_relay=2",
                        "write write_manu_relay_select_relay", "read read_manu_relay_function",
                        "get manu_relay_function"};
  // Each count takes its own path. 0 shows a delay and no dialog; 3 ends after the gets without a
  // dialog; 2 offers two relays. 4 offers three when relay 3 runs Cleaning and four otherwise. An
  // answer of 7 goes to the device as given.
  const SelectCase cases[] = {
      {"no relays",
       {{"manu_relay_number", 0}},
       {},
       then(numberRead, {"setLocals {status=0, result=0}", "delay 2", "get manu_relay_number",
                         "get manu_relay_number"}),
       nullptr},
      {"two relays, the second chosen",
       {{"manu_relay_number", 2}},
       {1},
       then(numberRead, {"get manu_relay_number", "setLocals {status=0, result=0}",
                         "selectFromList", "assignInteger manu_relay_select_relay=1",
                         "write write_manu_relay_select_relay", "get manu_relay_number"}),
       kTwoRelays},
      {"four relays, relay 3 cleans",
       {{"manu_relay_number", 4}, {"manu_relay_function", RelayFunction::Cleaning}},
       {2},
       then(then(numberRead, {"get manu_relay_number", "get manu_relay_number"}),
            then(relay3, {"setLocals {status=0, result=0}", "selectFromList",
                          "assignInteger manu_relay_select_relay=2",
                          "write write_manu_relay_select_relay"})),
       kThreeRelays},
      {"four relays, a position out of range",
       {{"manu_relay_number", 4}},
       {7},
       then(then(numberRead, {"get manu_relay_number", "get manu_relay_number"}),
            then(relay3, {"setLocals {status=0, result=0}", "selectFromList",
                          "assignInteger manu_relay_select_relay=7",
                          "write write_manu_relay_select_relay"})),
       kFourRelays},
      {"three relays",
       {{"manu_relay_number", 3}},
       {},
       then(numberRead, {"get manu_relay_number", "get manu_relay_number"}),
       nullptr},
  };
  for (const SelectCase& c : cases) {
    reset();
    enter(c.state);
    // Dialog answers are taken in order from the script; rows without a dialog leave the list
    // empty.
    host.methodScript().answers.assign(c.answers.begin(), c.answers.end());
    // The method returns 0 on each of these paths, the one without relays included.
    EXPECT_EQ(run("method_select_relay"), 0) << c.what;
    EXPECT_EQ(operations(), c.operations) << c.what;
    const auto selections = callsOf(Operation::SelectFromList);
    // ASSERT before indexing, so a row whose dialog did not happen stops here instead of reading
    // selections[0].
    ASSERT_EQ(selections.size(), c.options ? 1u : 0u) << c.what;
    if (c.options) {
      EXPECT_EQ(selections[0].text(), kRelayPrompt) << c.what;
      // The second argument of the selection call carries the option list.
      EXPECT_EQ(selections[0].arguments().at(1).getText(), c.options) << c.what;
    }
  }
  // Checked apart from the table: the no-relay delay carries kNoRelays as its text.
  reset();
  enter({{"manu_relay_number", 0}});
  run("method_select_relay");
  EXPECT_EQ(callsOf(Operation::Delay).at(0).text(), kNoRelays);

  // Relay 3 is written and its function read before an aborted choice.
  reset();
  enter({{"manu_relay_number", 4}});
  // With four relays, the counted sends and dialogs are the count read, the relay-3 write, the
  // function read and the dialog. abortFrom(4) lets the fourth, the dialog, happen and aborts
  // right after, so the choice is never assigned.
  abortFrom(4);
  run("method_select_relay");
  EXPECT_EQ(operations(), then(then(numberRead, {"get manu_relay_number", "get manu_relay_number"}),
                               then(relay3, {"setLocals {status=0, result=0}", "selectFromList",
                                             "abort 0", "setAborted -2"})));
}

TEST_F(MethodHost, SelectRelayFunction) {
  // Past the relay count, the method also reads the write-enable code; any code other than
  // kWriteEnableCode takes the locked path.
  const Lines checks = {"read read_manu_relay_number", "get manu_relay_number",
                        "read read_manu_alarm_enable_code", "get manu_alarm_enable_code"};
  // State that passes both checks: two relays and the matching enable code.
  const Values unlocked = {{"manu_relay_number", 2}, {"manu_alarm_enable_code", kWriteEnableCode}};
  // Takes the base list by value and appends more, so unlocked stays unchanged for the other rows.
  const auto with = [](Values values, Values more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
  };
  // Function choices are one-based: answer 0 gives manu_relay_function=1, answer 4 gives 5. The
  // cleaning flag is read only when relay 3 is selected, and only relay 3 with the flag at 1 gets
  // the five-entry list. No relays or a locked device call a message method and abort without a
  // dialog.
  const SelectCase cases[] = {
      {"no relays",
       {{"manu_relay_number", 0}},
       {},
       {"read read_manu_relay_number", "get manu_relay_number",
        "callMethod method_message_no_relays", "setLocals {}", "delay 2", "abortWithoutMessage",
        "setAborted -2"},
       nullptr},
      {"locked",
       {{"manu_relay_number", 2}, {"manu_alarm_enable_code", kWriteEnableCode + 1}},
       {},
       then(checks, {"callMethod method_message_no_access", "setLocals {}", "acknowledge",
                     "abortWithoutMessage", "setAborted -2"}),
       nullptr},
      {"relay 1, first entry",
       unlocked,
       {0},
       then(checks,
            {"get manu_relay_select_relay", "setLocals {status=0, result=0}", "selectFromList",
             "assignInteger manu_relay_function=1", "write write_manu_relay_function"}),
       kFourFunctions},
      {"relay 3 with cleaning, fifth entry",
       with(unlocked, {{"manu_relay_select_relay", SelectedRelay::Relay3},
                       {"manu_cleaning_function_enabled", 1}}),
       {4},
       then(checks, {"get manu_relay_select_relay", "get manu_cleaning_function_enabled",
                     "setLocals {status=0, result=0}", "selectFromList",
                     "assignInteger manu_relay_function=5", "write write_manu_relay_function"}),
       kFiveFunctions},
      {"relay 3 without cleaning",
       with(unlocked, {{"manu_relay_select_relay", SelectedRelay::Relay3}}),
       {2},
       then(checks, {"get manu_relay_select_relay", "get manu_cleaning_function_enabled",
                     "setLocals {status=0, result=0}", "selectFromList",
                     "assignInteger manu_relay_function=3", "write write_manu_relay_function"}),
       kFourFunctions},
  };
  for (const SelectCase& c : cases) {
    reset();
    enter(c.state);
    host.methodScript().answers.assign(c.answers.begin(), c.answers.end());
    run("method_select_relay_function");
    EXPECT_EQ(operations(), c.operations) << c.what;
    const auto selections = callsOf(Operation::SelectFromList);
    ASSERT_EQ(selections.size(), c.options ? 1u : 0u) << c.what;
    if (c.options) {
      EXPECT_EQ(selections[0].arguments().at(1).getText(), c.options) << c.what;
    }
    // Every method context the run created, including those of nested callMethod runs, is deleted
    // again, aborted runs too.
    EXPECT_EQ(host.liveMethodContexts(), 0) << c.what;
  }
}

// callMethod runs the named method in a context of its own, inside the
// caller's run; it takes the next answer and sees the same held values.
TEST_F(MethodHost, NestedRunsOfCallMethod) {
  enter({{"manu_relay_number", 0}});
  run("method_select_relay_function");
  // calls() keeps the frame calls that operations() hides. Each run and nested run is framed by
  // createMethodContext, begin, getResult and deleteMethodContext, and here isAbortPending follows
  // the read and the delay.
  EXPECT_EQ(calls(),
            (Lines{"createMethodContext", "begin method_select_relay_function",
                   "read read_manu_relay_number", "isAbortPending", "get manu_relay_number",
                   "callMethod method_message_no_relays", "createMethodContext",
                   "begin method_message_no_relays", "setLocals {}", "delay 2", "isAbortPending",
                   "getResult", "deleteMethodContext", "abortWithoutMessage", "setAborted -2",
                   "getResult", "deleteMethodContext"}));
  // Index 8 is the nested run's setLocals and index 2 the caller's read, so the nested context's
  // id is the caller's plus one.
  EXPECT_EQ(host.calls()[8].methodContext, host.calls()[2].methodContext + 1);
  // The callMethod answer is true when the nested run finished without an abort.
  EXPECT_EQ(callsOf(Operation::CallMethod).at(0).answer()->getBool(), true);

  // An abort asked for inside the called method ends it, not its caller.
  abortFrom(2);
  // No reset since the first run, so manu_relay_number is still 0. The read counts first and the
  // nested delay second, so the abort follows the delay inside the nested method. Its callMethod
  // then answers false, and the caller goes on to its own abortWithoutMessage.
  run("method_select_relay_function");
  EXPECT_THAT(
      operations(),
      ::testing::ElementsAre("read read_manu_relay_number", "get manu_relay_number",
                             "callMethod method_message_no_relays", "setLocals {}", "delay 2",
                             "abort 0", "setAborted -2", "abortWithoutMessage", "setAborted -2"));
  EXPECT_EQ(callsOf(Operation::CallMethod).at(0).answer()->getBool(), false);
}

// The two message methods do only their dialog or their delay. method_write_manu_mode copies the
// held manu_mode_local into manu_mode and writes it, without reading the device first.
TEST_F(MethodHost, MessagesAndTheModeWrite) {
  run("method_message_no_access");
  EXPECT_EQ(operations(), (Lines{"setLocals {}", "acknowledge"}));
  run("method_message_no_relays");
  EXPECT_EQ(operations(), (Lines{"setLocals {}", "delay 2"}));
  // Whether the device held 1 or already 2, the write still goes out and the device ends at 2.
  for (const std::int32_t mode : {1, 2}) {
    enter({}, {{"manu_mode_local", 2}, {"manu_mode", mode}});
    run("method_write_manu_mode");
    EXPECT_EQ(operations(),
              (Lines{"get manu_mode_local", "assignInteger manu_mode=2", "write write_manu_mode"}));
    EXPECT_EQ(host.deviceValue("manu_mode").getInt(), 2);
  }
}

}  // namespace
}  // namespace methods_relays_test
