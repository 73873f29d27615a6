// The reference host's method contexts: one per createMethodContext,
// deleted by the module, recording every operation with its arguments and
// answering from the host's script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_test_support.h"

namespace {

using ddhost::Operation;
using hosttest::TestModuleHost;
using ::testing::ElementsAre;

TEST_F(TestModuleHost, MethodRunIsRecordedInOrderWithItsArguments) {
  host.methodScript().values["test_mode"] = 1;
  host.methodScript().result = -7;
  const std::size_t first = host.calls().size();
  EXPECT_EQ(host.executeMethod(4, "test_method", 12, false), -7);

  EXPECT_THAT(
      callsSince(first),
      ElementsAre("createMethodContext", "begin test_method", "getIntegerValue test_mode",
                  "sendReadCommand read_test_level", "isAbortPending", "setLocals", "acknowledge",
                  "isAbortPending", "assignInteger test_mode", "getResult", "deleteMethodContext"));
  const ddhost::HostCall& begin = host.calls()[first + 1];
  EXPECT_EQ(begin.context, 4);
  EXPECT_EQ(begin.host, &host);
  EXPECT_EQ(begin.itemId, 6);
  ASSERT_EQ(begin.arguments.size(), 1u);
  EXPECT_EQ(begin.arguments[0].getInt(), 12);
  const ddhost::HostCall& locals = host.calls()[first + 5];
  ASSERT_EQ(locals.locals.size(), 1u);
  EXPECT_EQ(locals.locals[0].first, "status");
  const ddhost::HostCall& acknowledge = host.calls()[first + 6];
  EXPECT_EQ(acknowledge.text, "Level read  |de|F\xFCllstand gelesen");
  EXPECT_EQ(acknowledge.methodContext, 1);
  EXPECT_EQ(acknowledge.context, 4);
  EXPECT_EQ(host.calls()[first + 8].arguments.at(0).getInt(), 0) << "assignInteger's value";
  EXPECT_EQ(host.liveMethodContexts(), 0);
}

TEST_F(TestModuleHost, AbortPendingAnswersComeFromTheScript) {
  struct Case {
    bool flag;
    std::vector<std::string> tail;  // the calls after sendReadCommand
  };
  const Case cases[] = {
      {false, {"isAbortPending", "abort", "setAborted", "getResult", "deleteMethodContext"}},
      {true,
       {"isAbortPending", "setLocals", "acknowledge", "isAbortPending", "assignInteger test_mode",
        "getResult", "deleteMethodContext"}},
  };
  for (const Case& c : cases) {
    host.methodScript().values["test_mode"] = 1;
    host.methodScript().abortPending = {true};
    const std::size_t first = host.calls().size();
    host.executeMethod(0, "test_method", 0, c.flag);
    std::vector<std::string> calls = callsSince(first + 4);
    EXPECT_EQ(calls, c.tail) << "abort pending after the read, flag " << c.flag;
  }
}

TEST_F(TestModuleHost, ContextReadsTheHostsValueWhereTheScriptHasNone) {
  host.setValue(3, "test_mode", std::int32_t{1});
  std::size_t first = host.calls().size();
  host.executeMethod(3, "test_method");
  EXPECT_EQ(callsSince(first).at(3), "sendReadCommand read_test_level")
      << "test_mode is 1 in context 3";
  first = host.calls().size();
  host.executeMethod(4, "test_method");
  EXPECT_EQ(callsSince(first).at(3), "setLocals") << "test_mode is 0 in context 4: no read";
}

// The script's answers, straight from a context the host made.
TEST(ReferenceHostMethodContext, AnswersFromTheScriptUntilUsedUp) {
  ddhost::ReferenceHost host;
  host.setValue(2, "held", std::int32_t{40});
  ddhost::MethodScript& script = host.methodScript();
  script.values["scripted"] = 7;
  script.acknowledgeAnswers = {3, 4};
  script.editAnswers = {5};
  script.selectAnswers = {2};
  script.abortPending = {false, true};
  script.callMethodAnswer = false;
  script.assignAnswer = false;

  std::unique_ptr<IMethodContext> context(host.createMethodContext(2));
  EXPECT_EQ(host.liveMethodContexts(), 1);
  EXPECT_EQ(context->acknowledge("a", 0), 3);
  EXPECT_EQ(context->acknowledge("b", 0), 4);
  EXPECT_EQ(context->acknowledge("c", 0), 0) << "used up";
  EXPECT_EQ(context->editDeviceVariable("p", 0, "held"), 5);
  EXPECT_EQ(context->editDeviceVariable("p", 0, "held"), 0);
  EXPECT_EQ(context->selectFromList("p", 0, "x\ny\nz"), 2);
  EXPECT_FALSE(context->isAbortPending());
  EXPECT_TRUE(context->isAbortPending());
  EXPECT_FALSE(context->isAbortPending()) << "used up";
  EXPECT_FALSE(context->callMethod("m"));
  EXPECT_EQ(context->getIntegerValue("scripted"), 7);
  EXPECT_EQ(context->getIntegerValue("held"), 40) << "the host's value in context 2";
  EXPECT_EQ(context->getIntegerValue("unknown"), 0);
  EXPECT_FALSE(context->assignInteger("held", 41));
  EXPECT_EQ(context->getIntegerValue("held"), 41) << "the context holds what was assigned";
  EXPECT_FALSE(context->putIntegerValue("scripted", 8));
  EXPECT_EQ(context->getIntegerValue("scripted"), 8);
  context->assignFloat("f", 2.5f);
  EXPECT_EQ(host.calls().back().arguments.at(0).getDouble(), 2.5);
  EXPECT_EQ(host.calls()[6].arguments.at(1).getText(), "x\ny\nz") << "selectFromList's options";

  // A second context starts again from the script.
  std::unique_ptr<IMethodContext> second(host.createMethodContext(2));
  EXPECT_EQ(second->acknowledge("a", 0), 3);
  EXPECT_EQ(host.calls().back().methodContext, 2);
  context.reset();
  second.reset();
  EXPECT_EQ(host.liveMethodContexts(), 0);
  EXPECT_EQ(host.calls().back().operation, Operation::DeleteMethodContext);
}

}  // namespace
