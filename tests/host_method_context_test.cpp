// The reference host's method contexts: one per createMethodContext,
// deleted by the module, recording every operation with its arguments and
// answering from the host's script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_test_support.h"

namespace host_method_context_test {
namespace {

using ddhost::Operation;
using hosttest::TestModuleHost;
using ::testing::ElementsAre;

TEST_F(TestModuleHost, MethodRunIsRecordedInOrderWithItsArguments) {
  // test_mode 1 in context 4 makes test_method take the branch that sends the read command. With 0
  // it skips the read.
  host.setValue(4, "test_mode", std::int32_t{1});
  // The script's result is what getResult answers and what executeMethod returns.
  host.methodScript().result = -7;
  const std::size_t first = host.calls().size();
  EXPECT_EQ(host.executeMethod(4, "test_method", 12, false), -7);

  // In the full run one context is created and the method begins. It reads test_mode and the
  // device, checks for abort twice, and the module deletes the context at the end.
  EXPECT_THAT(
      callsSince(first),
      ElementsAre("createMethodContext", "begin test_method", "getIntegerValue test_mode",
                  "sendReadCommand read_test_level", "isAbortPending", "setLocals", "acknowledge",
                  "isAbortPending", "assignInteger test_mode", "getResult", "deleteMethodContext"));
  // first + 1 is begin. It carries the context, the host pointer, test_method's id 6 and the
  // single argument 12 passed to executeMethod.
  const ddhost::HostCall& begin = host.calls()[first + 1];
  EXPECT_EQ(begin.context, 4);
  EXPECT_EQ(begin.host(), &host);
  EXPECT_EQ(begin.itemId, 6);
  ASSERT_EQ(begin.arguments().size(), 1u);
  EXPECT_EQ(begin.arguments()[0].getInt(), 12);
  const ddhost::HostCall& locals = host.calls()[first + 5];
  ASSERT_EQ(locals.locals().size(), 1u);
  EXPECT_EQ(locals.locals()[0].first, "status");
  const ddhost::HostCall& acknowledge = host.calls()[first + 6];
  // The acknowledge text keeps the bytes exactly as the module passed them.
  EXPECT_EQ(acknowledge.text(), "Level read  |de|F\xFCllstand gelesen");
  // The first context this host created is numbered 1.
  EXPECT_EQ(acknowledge.methodContext, 1);
  EXPECT_EQ(acknowledge.context, 4);
  // assignInteger is logged with the assigned value as its first argument.
  EXPECT_EQ(host.calls()[first + 8].arguments().at(0).getInt(), 0) << "assignInteger's value";
  // Zero live contexts shows that the module deleted the one it was given.
  EXPECT_EQ(host.liveMethodContexts(), 0);
}

TEST_F(TestModuleHost, AbortPendingAnswersComeFromTheScript) {
  struct Case {
    bool flag;
    std::vector<std::string> tail;  // the calls after sendReadCommand
  };
  // abortAt 1 makes the abort check after sendReadCommand report pending. With the flag false the
  // method calls abort and setAborted; with true it carries on as in a normal run.
  const Case cases[] = {
      {false, {"isAbortPending", "abort", "setAborted", "getResult", "deleteMethodContext"}},
      {true,
       {"isAbortPending", "setLocals", "acknowledge", "isAbortPending", "assignInteger test_mode",
        "getResult", "deleteMethodContext"}},
  };
  for (const Case& c : cases) {
    host.setValue(0, "test_mode", std::int32_t{1});
    // Resetting the whole script keeps the previous case's answers and settings from carrying
    // over.
    host.methodScript() = {};
    host.methodScript().abortAt = 1;
    const std::size_t first = host.calls().size();
    host.executeMethod(0, "test_method", 0, c.flag);
    // Skipping four calls passes createMethodContext, begin, getIntegerValue and sendReadCommand.
    std::vector<std::string> calls = callsSince(first + 4);
    EXPECT_EQ(calls, c.tail) << "abort pending after the read, flag " << c.flag;
  }
}

TEST_F(TestModuleHost, ContextReadsTheHostsValueWhereTheScriptHasNone) {
  host.setValue(3, "test_mode", std::int32_t{1});
  std::size_t first = host.calls().size();
  host.executeMethod(3, "test_method");
  // Index 3 follows getIntegerValue. Whether it is the read command depends only on the test_mode
  // value of the context.
  EXPECT_EQ(callsSince(first).at(3), "sendReadCommand read_test_level")
      << "test_mode is 1 in context 3";
  first = host.calls().size();
  host.executeMethod(4, "test_method");
  // Context 4 was never given a value, so test_mode reads 0.
  EXPECT_EQ(callsSince(first).at(3), "setLocals") << "test_mode is 0 in context 4: no read";
}

// The script's answers, straight from contexts the host made: used up in
// order across contexts; held values shared by the contexts of one context value.
TEST(ReferenceHostMethodContext, AnswersHeldValuesAndTheDevice) {
  ddhost::ReferenceHost host;
  host.setValue(2, "held", std::int32_t{40});
  host.setDeviceValue("level", std::int32_t{9});
  ddhost::MethodScript& script = host.methodScript();
  // Answers 3, 5 and -1 go to acknowledge, editDeviceVariable and selectFromList in turn.
  script.answers = {3, 5, -1, 1};
  // The four checked operations are acknowledge, editDeviceVariable, selectFromList and
  // sendReadCommand. With abortAt 4, pending turns true only after the read.
  script.abortAt = 4;
  // With assignAnswer false the assign calls answer false, yet the value is still held, as the
  // later write shows.
  script.assignAnswer = false;

  std::unique_ptr<IMethodContext> context(host.createMethodContext(2));
  EXPECT_EQ(host.liveMethodContexts(), 1);
  EXPECT_EQ(context->acknowledge("a", 0), 3);
  EXPECT_FALSE(context->isAbortPending()) << "one checked operation of four";
  // editDeviceVariable returns 0 and holds the script's answer 5 as held's value, replacing the 40
  // set before.
  EXPECT_EQ(context->editDeviceVariable("p", 0, "held"), 0);
  EXPECT_EQ(context->getIntegerValue("held"), 5) << "the user's entry is held";
  // -1 is handed back as it is, even though the list has only three lines.
  EXPECT_EQ(context->selectFromList("p", 0, "x\ny\nz"), -1) << "positions are not checked";
  EXPECT_EQ(host.calls().back().arguments().at(1).getText(), "x\ny\nz");
  // After three checked operations, abort is still not pending.
  EXPECT_FALSE(context->isAbortPending());
  context->sendReadCommand("read_level");
  EXPECT_TRUE(context->isAbortPending()) << "from the fourth checked operation on";
  // The second-to-last call is sendReadCommand, because isAbortPending was logged after it. Its
  // transferred list names level.
  EXPECT_EQ(host.calls()[host.calls().size() - 2].transferred().at(0).first, "level");
  EXPECT_EQ(context->getIntegerValue("level"), 9) << "the read brought the device's value";
  // A name that is neither held nor on the device reads 0.
  EXPECT_EQ(context->getIntegerValue("unknown"), 0);
  EXPECT_FALSE(context->assignInteger("level", 41));
  context->sendWriteCommand("write_level");
  // The write sends 41 even though assignInteger answered false.
  EXPECT_EQ(host.deviceValue("level").getInt(), 41) << "the write sent the held value";
  context->assignFloat("f", 2.5f);
  EXPECT_EQ(host.calls().back().arguments().at(0).getDouble(), 2.5);
  EXPECT_FALSE(context->callMethod("no_method"));
  // No result was set in the script, so getResult answers 0.
  EXPECT_EQ(context->getResult(), 0);

  // A second context of the same context value sees what the first held,
  // and takes the next answer.
  std::unique_ptr<IMethodContext> second(host.createMethodContext(2));
  // Held values belong to context value 2, not to one method context object.
  EXPECT_EQ(second->getIntegerValue("level"), 41);
  second->delay(1, "1s", 0);
  // Method contexts are numbered in creation order.
  EXPECT_EQ(host.calls().back().methodContext, 2);
  second->setAborted(-2);
  EXPECT_EQ(second->getResult(), -2) << "an aborted run answers the code it was given";
  std::unique_ptr<IMethodContext> other(host.createMethodContext(3));
  EXPECT_EQ(other->getIntegerValue("level"), 0) << "values are held per context value";
  context.reset();
  second.reset();
  other.reset();
  EXPECT_EQ(host.liveMethodContexts(), 0);
  EXPECT_EQ(host.calls().back().operation, Operation::DeleteMethodContext);
}

}  // namespace
}  // namespace host_method_context_test
