// Fault injection: the k-th call of an operation throws, exactly once, as
// a std::runtime_error or an int; sweeps run a request with a fault at every
// call in turn. Under ASan a sweep also shows that the module leaks nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/FaultSweep.h"
#include "host_test_support.h"

namespace host_fault_test {
namespace {

using ddhost::FailureKind;
using ddhost::FaultOutcome;
using ddhost::Operation;
using hosttest::TestModuleHost;

// Each fault test runs once per kind, so every expectation is checked on both the runtime_error
// path and the int path.
constexpr FailureKind kBothKinds[] = {FailureKind::RuntimeError, FailureKind::Integer};

// Any kind other than Integer is labelled runtime_error in failure messages.
const char* kindName(FailureKind kind) {
  return kind == FailureKind::Integer ? "int" : "runtime_error";
}

// Runs one attribute request of test_level; tells whether the injected fault came out.
bool levelRequestFailed(ddhost::ReferenceHost& host, FailureKind kind) {
  // An injected fault arrives as ddhost::InjectedFault for the runtime_error kind or as a bare
  // int. Any other exception passes out of this function and fails the test. False means the
  // request finished without throwing.
  try {
    host.calculateAttributes(0, "test_level");
  } catch (const ddhost::InjectedFault& fault) {
    // A catch of the wrong shape still returns true, so these expectations are what flag a kind
    // that differs from the armed one.
    EXPECT_EQ(kind, FailureKind::RuntimeError);
    EXPECT_EQ(fault.operation(), Operation::GetVariableValue);
    return true;
  } catch (int thrown) {
    EXPECT_EQ(kind, FailureKind::Integer);
    EXPECT_EQ(thrown, ddhost::kInjectedInteger);
    return true;
  }
  return false;
}

TEST_F(TestModuleHost, FaultFiresAtExactlyTheKthCallAndOnlyOnce) {
  for (const FailureKind kind : kBothKinds) {
    for (const int k : {1, 2, 3}) {
      // The fault is re-armed for each k. For k = 2, request 1 succeeds, request 2 throws, and
      // requests 3 and 4 succeed again, because a fault is used up once it fires.
      host.failAt(Operation::GetVariableValue, k, kind);
      for (int request = 1; request <= 4; ++request) {
        // Each test_level request logs two calls. The last of them is marked failed only on the
        // request that throws.
        const std::size_t first = host.calls().size();
        EXPECT_EQ(levelRequestFailed(host, kind), request == k)
            << kindName(kind) << " fault at call " << k << ", request " << request;
        EXPECT_EQ(host.calls().back().failed, request == k) << "logged call of request " << request;
        EXPECT_EQ(host.calls().size(), first + 2) << "the failing call is logged too";
      }
    }
  }
  // Two kinds times three values of k, with one firing each, gives 6.
  EXPECT_EQ(host.recorder().faultsFired(), 6);
}

TEST_F(TestModuleHost, FaultCountsOnlyItsOwnOperation) {
  // The count is taken before the request because the fixture may already have made repository
  // calls.
  const std::int64_t before = host.callCount(Operation::GetRepository);
  host.failAt(Operation::GetVariableValue, 1, FailureKind::RuntimeError);
  // This request makes no GetVariableValue call, so the fault stays armed and its count does not
  // move. The next test_level request is then call 1 and throws.
  host.calculateAttributes(0, "read_test_level");  // getRepository and getObject only
  EXPECT_TRUE(host.recorder().faultArmed(Operation::GetVariableValue));
  EXPECT_EQ(host.callCount(Operation::GetRepository), before + 1);
  EXPECT_THROW(host.calculateAttributes(0, "test_level"), ddhost::InjectedFault);
  EXPECT_FALSE(host.recorder().faultArmed(Operation::GetVariableValue));
}

TEST(ReferenceHostFaults, RefusesFaultsThatCannotFire) {
  ddhost::ReferenceHost host;
  // failAt rejects with invalid_argument both a fault at call 0 and any fault on
  // DeleteMethodContext.
  EXPECT_THROW(host.failAt(Operation::GetObject, 0, FailureKind::Integer), std::invalid_argument);
  EXPECT_THROW(host.failAt(Operation::DeleteMethodContext, 1, FailureKind::Integer),
               std::invalid_argument);
}

// Registration fails at every call of each operation it makes; each time the
// fault reaches the host and a fresh load afterwards works.
TEST(ReferenceHostFaults, SweepOverRegistration) {
  // calls is how many times a clean load makes that operation. The sweep faults each of those
  // calls in turn, giving one outcome per call.
  struct Case {
    Operation operation;
    std::int64_t calls;
  };
  const Case cases[] = {{Operation::GetRepository, 10},
                        {Operation::AddObject, 7},
                        {Operation::PutRequestSet, 1},
                        {Operation::PutReplySet, 1},
                        {Operation::PutDependencySet, 2}};
  for (const Case& c : cases) {
    for (const FailureKind kind : kBothKinds) {
      // A fresh host per case and kind keeps call counts from earlier loads from carrying over.
      ddhost::ReferenceHost host;
      const ddhost::FaultSweep sweep =
          ddhost::sweepFaults(host, c.operation, kind, [&] { host.load(DD_TEST_MODULE_PATH); });
      const std::string what =
          std::string(ddhost::operationName(c.operation)) + ", " + kindName(kind);
      EXPECT_EQ(sweep.callsWithoutFault, c.calls) << what;
      EXPECT_THAT(sweep.outcomes, ::testing::Each(FaultOutcome::ReachedCaller)) << what;
      EXPECT_EQ(sweep.outcomes.size(), static_cast<std::size_t>(c.calls)) << what;
    }
  }
}

TEST_F(TestModuleHost, SweepOverAttributeAndValidityRequests) {
  host.setValue(0, "test_mode", std::int32_t{1});
  struct Case {
    const char* item;
    Operation operation;
    std::int64_t calls;
    bool validity;
  };
  // ReportError is made zero times in a clean validity run, so its sweep has no outcomes and Each
  // holds trivially.
  const Case cases[] = {{"test_level", Operation::GetVariableValue, 1, false},
                        {"test_level", Operation::GetRepository, 1, false},
                        {"read_test_level", Operation::GetObject, 1, false},
                        {"test_level", Operation::GetVariableValue, 1, true},
                        {"test_level", Operation::ReportError, 0, true}};
  for (const Case& c : cases) {
    for (const FailureKind kind : kBothKinds) {
      const ddhost::FaultSweep sweep = ddhost::sweepFaults(host, c.operation, kind, [&] {
        if (c.validity) {
          host.calculateValidity(0, c.item);
        } else {
          host.calculateAttributes(0, c.item);
        }
      });
      EXPECT_EQ(sweep.callsWithoutFault, c.calls) << c.item << ", " << kindName(kind);
      EXPECT_THAT(sweep.outcomes, ::testing::Each(FaultOutcome::ReachedCaller)) << c.item;
    }
  }
}

TEST_F(TestModuleHost, FaultAtTheErrorReporter) {
  std::unique_ptr<CDDObject> menu = host.newObject("test_menu");
  // Each operation is armed at its first call. The throw uses up the fault, so the next operation
  // is armed on a clean slate.
  for (const Operation operation : {Operation::GetErrorReporter, Operation::ReportError}) {
    host.failAt(operation, 1, FailureKind::RuntimeError);
    EXPECT_THROW(host.calculation().CalculateVariableValidity(0, menu.get()), ddhost::InjectedFault)
        << ddhost::operationName(operation);
  }
  // Even when ReportError itself was reached, its failed call leaves nothing in the host's error
  // list.
  EXPECT_TRUE(host.errors().empty()) << "a message whose call failed is not kept";
}

// In a method run an int from a statement's context operation is the
// method's abort (absorbed); from createMethodContext, begin and getResult it
// reaches the caller, as does every runtime_error. The context is always deleted.
TEST_F(TestModuleHost, SweepOverAMethodRun) {
  struct Case {
    Operation operation;
    std::int64_t calls;
    bool intIsAbort;
  };
  // intIsAbort marks the statement operations whose int fault the method treats as its own abort.
  const Case cases[] = {
      {Operation::CreateMethodContext, 1, false}, {Operation::Begin, 1, false},
      {Operation::GetIntegerValue, 1, true},      {Operation::SendReadCommand, 1, true},
      {Operation::IsAbortPending, 2, true},       {Operation::SetLocals, 1, true},
      {Operation::Acknowledge, 1, true},          {Operation::AssignInteger, 1, true},
      {Operation::GetResult, 1, false},
  };
  for (const Case& c : cases) {
    for (const FailureKind kind : kBothKinds) {
      const std::string what =
          std::string(ddhost::operationName(c.operation)) + ", " + kindName(kind);
      const ddhost::FaultSweep sweep = ddhost::sweepFaults(host, c.operation, kind, [&] {
        // The sweep runs this lambda many times, so every run must start again with test_mode 1.
        host.setValue(0, "test_mode", std::int32_t{1});  // the method clears it
        host.executeMethod(0, "test_method");
      });
      EXPECT_EQ(sweep.callsWithoutFault, c.calls) << what;
      // For example, an int at SetLocals gives Absorbed, an int at GetResult gives ReachedCaller,
      // and any runtime_error gives ReachedCaller.
      const FaultOutcome expected = kind == FailureKind::Integer && c.intIsAbort
                                        ? FaultOutcome::Absorbed
                                        : FaultOutcome::ReachedCaller;
      EXPECT_THAT(sweep.outcomes, ::testing::Each(expected)) << what;
      // Checked after every sweep whatever the outcomes, so a context is never left behind even
      // when the fault reached the caller.
      EXPECT_EQ(host.liveMethodContexts(), 0) << what;
    }
  }
}

}  // namespace
}  // namespace host_fault_test
