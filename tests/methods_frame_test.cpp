// The frame every method runs in, as the host sees it: the context's
// life, the abort check, integer exceptions as aborts, other exceptions
// passing through with the context deleted, and results that change nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/methods_test_support.h"

namespace methods_frame_test {
namespace {

using ddhost::FailureKind;
using ddhost::Operation;
using methods_test::MethodHost;

// One executeMethod run: its scripting (abort point, failing operation and fault kind), the exact
// host calls expected, and whether the fault escapes to the caller.
struct FrameCase {
  const char* what;
  const char* method;
  bool flag;
  std::int64_t abortAt;                     // 0: never
  std::optional<Operation> failAt;          // fails at its first call...
  FailureKind kind = FailureKind::Integer;  // ...with this
  std::vector<std::string> calls;           // everything the host received
  bool reachesCaller = false;               // the fault comes out of ExecuteMethod
};

TEST_F(MethodHost, FrameRuns) {
  // With the flag true, every read is still followed by an abort check, and the method carries on
  // through all three reads.
  const std::vector<std::string> threeReads = {
      "read read_manu_relay_timer_clean_time",     "isAbortPending",
      "read read_manu_relay_timer_pause_time",     "isAbortPending",
      "read read_manu_relay_timer_pause_time_min", "isAbortPending"};
  const auto framed = [](std::vector<std::string> statements, std::vector<std::string> end) {
    std::vector<std::string> all = {"createMethodContext", "begin " + std::string()};
    all.insert(all.end(), statements.begin(), statements.end());
    all.insert(all.end(), end.begin(), end.end());
    return all;
  };
  // A run that ends normally asks for the result and then deletes the context.
  const std::vector<std::string> normalEnd = {"getResult", "deleteMethodContext"};
  // Traced outcomes: an integer thrown by the abort check is treated like an abort (setAborted -2)
  // and the run ends normally. An integer from begin skips getResult, still deletes the context,
  // and escapes. A runtime_error from a read skips getResult and escapes after deletion. An
  // integer from getResult escapes after a normal end.
  const FrameCase cases[] = {
      {"empty body", "std_Save", false, 0, {}, {}, framed({}, normalEnd)},
      {"abort after the first read, flag false",
       "meth_read_function_params_timer",
       false,
       1,
       {},
       {},
       framed(
           {"read read_manu_relay_timer_clean_time", "isAbortPending", "abort 0", "setAborted -2"},
           normalEnd)},
      {"abort after the first read, flag true",
       "meth_read_function_params_timer",
       true,
       1,
       {},
       {},
       framed(threeReads, normalEnd)},
      {"int from a context operation", "meth_read_function_params_timer", false, 0,
       Operation::IsAbortPending, FailureKind::Integer,
       framed({"read read_manu_relay_timer_clean_time", "isAbortPending", "setAborted -2"},
              normalEnd)},
      {"int from begin",
       "std_Save",
       false,
       0,
       Operation::Begin,
       FailureKind::Integer,
       {"createMethodContext", "begin ", "deleteMethodContext"},
       true},
      {"runtime_error from a statement", "meth_read_function_params_timer", false, 0,
       Operation::SendReadCommand, FailureKind::RuntimeError,
       framed({"read read_manu_relay_timer_clean_time"}, {"deleteMethodContext"}), true},
      {"int from getResult", "std_Save", false, 0, Operation::GetResult, FailureKind::Integer,
       framed({}, normalEnd), true},
  };
  for (const FrameCase& c : cases) {
    host.methodScript() = {};
    host.methodScript().abortAt = c.abortAt;
    // -5 is what getResult answers; a run that does not throw must return exactly that, even after
    // setAborted -2.
    host.methodScript().result = -5;
    // Makes the first call of the chosen operation fail with the chosen kind.
    if (c.failAt) host.failAt(*c.failAt, 1, c.kind);
    host.clearCalls();
    bool thrown = false;
    int result = 0;
    // Injected non-integer faults arrive as ddhost::InjectedFault and integer faults as int;
    // either one counts as reaching the caller.
    try {
      result = host.executeMethod(3, c.method, 17, c.flag);
    } catch (const ddhost::InjectedFault&) {
      thrown = true;
    } catch (int) {
      thrown = true;
    }
    host.recorder().clearFaults();
    EXPECT_EQ(thrown, c.reachesCaller) << c.what;
    if (!thrown) {
      EXPECT_EQ(result, -5) << c.what << ": getResult's answer, unchanged";
    }
    std::vector<std::string> got = calls();
    // Begin's recorded text carries the method name, for example "begin std_Save", so it is
    // reduced to "begin " to let one framed() pattern cover every method.
    if (got.size() > 1 && got[1].starts_with("begin")) got[1] = "begin ";
    EXPECT_EQ(got, c.calls) << c.what;
    // After every case, including faults that escaped, no method context may still be alive.
    EXPECT_EQ(host.liveMethodContexts(), 0) << c.what;
  }
}

TEST_F(MethodHost, BeginGetsTheRequestAndTheMethodsDefinition) {
  run("std_Save");
  host.clearCalls();
  // Context 3 and argument 17 are what begin must pass on, together with this host, the item's
  // name and its id 78.
  host.executeMethod(3, "std_Save", 17, true);
  const ddhost::HostCall& create = host.calls().at(0);
  const ddhost::HostCall& begin = host.calls().at(1);
  EXPECT_EQ(create.context, 3);
  EXPECT_EQ(begin.context, 3);
  EXPECT_EQ(begin.host(), &host);
  EXPECT_EQ(begin.item, "std_Save");
  EXPECT_EQ(begin.itemId, 78);
  EXPECT_EQ(begin.arguments().at(0).getInt(), 17);
}

// The host's answers to assignments and calls are taken and not looked at.
TEST_F(MethodHost, FalseResultsDoNotChangeTheFlow) {
  // With every assignment answered false, the default preset still makes all 29 calls: 3 general
  // plus 26 ranges.
  host.methodScript().assignAnswer = false;
  run("CommError_DefaultHandling");
  EXPECT_EQ(operations().size(), 29u);
  // Every run answers -1, so the called method reports false.
  host.methodScript().result = -1;
  enter({}, {{"manu_mode_local", 1}, {"manu_mode_diagnostic", 2}});
  // The PRE_WRITE method calls another method, records its false answer, and then aborts with a
  // message.
  run("method_WriteToDevice_PRE_WRITE");
  EXPECT_EQ(callsOf(Operation::CallMethod).at(0).answer()->getBool(), false);
  EXPECT_THAT(operations(), ::testing::Contains("abortWithMessage"));
}

// Only sends and dialogs are followed by the check, with the flag true too.
TEST_F(MethodHost, WithTheFlagEverySendAndDialogIsStillChecked) {
  // Device code 1 leads to the acknowledgement path. Aborting is pending from the first check, but
  // with the flag true the method goes on. Only the read and the acknowledge are followed by
  // isAbortPending; the get and setLocals are not.
  abortFrom(1);
  enter({{"manu_alarm_enable_code", 1}});
  run("method_reset_sensor", true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"createMethodContext", "begin method_reset_sensor",
                                               "read read_manu_alarm_enable_code", "isAbortPending",
                                               "get manu_alarm_enable_code", "setLocals {status=0}",
                                               "acknowledge", "isAbortPending", "getResult",
                                               "deleteMethodContext"}));
}

}  // namespace
}  // namespace methods_frame_test
