// Host faults at every call of every request: for each request kind the
// reference host throws at the 1st, 2nd, ... call of each operation the
// request makes, once a std::runtime_error and once an int. The exception
// must reach the caller unchanged every time; under the sanitizers nothing
// may leak or be freed twice. Every item's functions are swept.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/FaultSweep.h"
#include "host/ReferenceHost.h"
#include "tests/core_test_support.h"

namespace core_fault_injection_test {
namespace {

using ddhost::FailureKind;
using ddhost::FaultOutcome;
using ddhost::Operation;

using HostValues = std::vector<std::pair<std::string, std::int32_t>>;

// Every value 0, and a state that takes the rules and conditional
// attributes down their longest paths.
const std::vector<std::pair<std::string, HostValues>> kStates = {
    {"all values 0", {}},
    {"everything enabled",
     {{"manu_relay_number", 4},
      {"manu_relay_select_relay", 2},
      {"manu_relay_function", 5},
      {"manu_relay_PID_mode", 1},
      {"manu_check_threshold_enabled", 6},
      {"manu_check_monitoring_enabled", 3},
      {"manu_s_version_enabled", 1},
      {"manu_pressure_state", 1},
      {"manu_cleaning_function_enabled", 1},
      {"manu_alarm_error_code_select", 157},
      {"manu_current_input_enabled", 1},
      {"manu_current_control_stop", 1},
      {"manu_current_PID_influence", 1},
      {"manu_mode", 1}}},
};

const char* kindName(FailureKind kind) {
  return kind == FailureKind::RuntimeError ? "std::runtime_error" : "int";
}

// The operations a request calls when nothing fails.
std::set<Operation> operationsOf(ddhost::ReferenceHost& host,
                                 const std::function<void()>& request) {
  host.clearCalls();
  request();
  std::set<Operation> operations;
  for (const ddhost::HostCall& call : host.calls()) {
    if (call.operation != Operation::DeleteMethodContext) operations.insert(call.operation);
  }
  return operations;
}

// Sweeps every operation the request calls with both kinds of fault; only
// a request on an illegal id may report errors.
void sweepRequest(ddhost::ReferenceHost& host, const std::string& what,
                  const std::function<void()>& request, bool reports = false) {
  const std::size_t errorsBefore = host.errors().size();
  for (const Operation operation : operationsOf(host, request)) {
    for (const FailureKind kind : {FailureKind::RuntimeError, FailureKind::Integer}) {
      const ddhost::FaultSweep sweep = ddhost::sweepFaults(host, operation, kind, [&] {
        host.clearCalls();
        request();
      });
      for (std::size_t k = 0; k < sweep.outcomes.size(); ++k) {
        EXPECT_EQ(sweep.outcomes[k], FaultOutcome::ReachedCaller)
            << what << ": " << kindName(kind) << " at call " << k + 1 << " of "
            << ddhost::operationName(operation) << " did not reach the caller";
      }
      EXPECT_EQ(host.liveMethodContexts(), 0)
          << what << ": a method context outlived a fault at " << ddhost::operationName(operation);
    }
  }
  if (!reports) {
    EXPECT_EQ(host.errors().size(), errorsBefore) << what << " reported an error";
  }
}

// The reference host with the module loaded and registered, for requests.
class FaultInjection : public ::testing::Test {
 protected:
  void SetUp() override {
    host.load(DD_MODULE_PATH);
    table.Init(&host);  // only to read which functions the table holds
  }
  void enter(const HostValues& state) {
    host.repository().clearValues();
    for (const auto& [name, value] : state) host.setValue(0, name, value);
  }

  ddhost::ReferenceHost host;
  CAttributeCalculation table;
};

// Registration makes over a thousand host calls; re-running all of it for
// each of them would grow with the square of the total. So each step of
// RegisterItems is swept on its own, on a registered object whose
// definitions the later steps read, and the whole registration only at the
// first and last call of each operation, which shows that RegisterItems
// passes on what its steps throw.
TEST_F(FaultInjection, RegistrationStepByStep) {
  CAttributeCalculation calculation;
  calculation.Init(&host);
  calculation.RegisterItems();
  host.clearCalls();
  calculation.RegisterItems();
  const std::size_t wholeRun = host.calls().size();

  std::size_t stepCalls = 0;
  for (const auto& [name, step] : AttributeCalculationProbe::registrationSteps()) {
    const auto run = [&, step = step] {
      host.repository().clearRegistration();
      (calculation.*step)();
    };
    host.clearCalls();
    run();
    stepCalls += host.calls().size();
    sweepRequest(host, name, run);
  }
  EXPECT_EQ(stepCalls, wholeRun) << "the steps make every call of the whole registration";
}

TEST_F(FaultInjection, WholeRegistrationAtEachOperationsFirstAndLastCall) {
  const auto registration = [this] {
    host.repository().clearRegistration();
    CAttributeCalculation calculation;
    calculation.Init(&host);
    calculation.RegisterItems();
  };
  const std::set<Operation> operations = operationsOf(host, registration);
  std::map<Operation, std::int64_t> calls;
  for (const ddhost::HostCall& call : host.calls()) ++calls[call.operation];
  for (const Operation operation : operations) {
    for (const std::int64_t k : {std::int64_t{1}, calls[operation]}) {
      for (const FailureKind kind : {FailureKind::RuntimeError, FailureKind::Integer}) {
        host.failAt(operation, k, kind);
        bool reachedCaller = false;
        try {
          registration();
        } catch (const ddhost::InjectedFault&) {
          reachedCaller = kind == FailureKind::RuntimeError;
        } catch (int thrown) {
          reachedCaller = kind == FailureKind::Integer && thrown == ddhost::kInjectedInteger;
        }
        EXPECT_FALSE(host.recorder().faultArmed(operation));
        host.recorder().disarm(operation);
        EXPECT_TRUE(reachedCaller)
            << kindName(kind) << " at call " << k << " of " << ddhost::operationName(operation);
      }
    }
  }
}

TEST_F(FaultInjection, EveryValidityFunction) {
  for (const auto& [stateName, state] : kStates) {
    enter(state);
    for (std::int32_t id = 1; id <= kItemCount; ++id) {
      const CatalogueItem& item = kCatalogue[id];
      if (item.kind != DDKind_Variable && item.kind != DDKind_Method && item.kind != DDKind_Menu) {
        continue;
      }
      sweepRequest(host, std::string(item.name()) + " validity, " + stateName,
                   [this, &item] { host.calculateValidity(0, item.name()); });
    }
  }
}

TEST_F(FaultInjection, EveryAttributeFunction) {
  for (const auto& [stateName, state] : kStates) {
    enter(state);
    for (std::int32_t id = 1; id <= kItemCount; ++id) {
      const CatalogueItem& item = kCatalogue[id];
      ASSERT_TRUE(AttributeCalculationProbe::hasAttributeFunction(table, id)) << item.name();
      sweepRequest(host, std::string(item.name()) + " attributes, " + stateName,
                   [this, &item] { host.calculateAttributes(0, item.name()); });
    }
  }
}

// In a method run an int raised inside the statements is an abort: the
// innermost run whose statements it leaves absorbs it. It reaches the
// caller only from the outer run's createMethodContext, begin, setAborted
// and getResult. Every other fault reaches the caller.
bool intReachesCaller(const std::vector<ddhost::HostCall>& calls) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (!calls[i].failed) continue;
    if (calls[i].operation == Operation::CreateMethodContext) return i == 0;
    const bool frameCall = calls[i].operation == Operation::Begin ||
                           calls[i].operation == Operation::SetAborted ||
                           calls[i].operation == Operation::GetResult;
    return frameCall && calls.size() > 1 && calls[i].methodContext == calls[1].methodContext;
  }
  return true;
}

TEST_F(FaultInjection, EveryMethodEntry) {
  int swept = 0;
  for (const auto& [stateName, state] : kStates) {
    for (const std::int32_t id : core_test::idsOfKind(DDKind_Method)) {
      const CatalogueItem& item = kCatalogue[id];
      ASSERT_TRUE(AttributeCalculationProbe::hasMethodEntry(id)) << item.name();
      const std::string what = std::string(item.name()) + " execution, " + stateName;
      const auto request = [&] {
        enter(state);
        host.clearDeviceValues();
        host.clearCalls();
        host.executeMethod(0, item.name(), 0, false);
      };
      for (const Operation operation : operationsOf(host, request)) {
        for (const FailureKind kind : {FailureKind::RuntimeError, FailureKind::Integer}) {
          std::vector<std::vector<ddhost::HostCall>> logs;
          const ddhost::FaultSweep sweep = ddhost::sweepFaults(host, operation, kind, [&] {
            try {
              request();
            } catch (...) {
              logs.push_back(host.calls());
              throw;
            }
            logs.push_back(host.calls());
          });
          for (std::size_t k = 0; k < sweep.outcomes.size(); ++k) {
            const bool reaches = kind == FailureKind::RuntimeError || intReachesCaller(logs[k]);
            EXPECT_EQ(sweep.outcomes[k],
                      reaches ? FaultOutcome::ReachedCaller : FaultOutcome::Absorbed)
                << what << ": " << kindName(kind) << " at call " << k + 1 << " of "
                << ddhost::operationName(operation);
          }
          EXPECT_EQ(host.liveMethodContexts(), 0)
              << what << ": a method context outlived a fault at "
              << ddhost::operationName(operation);
        }
      }
      EXPECT_TRUE(host.errors().empty()) << what << " reported an error";
      ++swept;
    }
  }
  EXPECT_EQ(swept, 2 * 70);
}

// The illegal-id path asks the host too; its faults pass the same way.
TEST_F(FaultInjection, IllegalIdReports) {
  sweepRequest(
      host, "menu validity of a variable",
      [this] {
        const auto variable = host.newObject("manu_mode");
        host.calculation().CalculateMenuValidity(0, variable.get());
      },
      true);
  sweepRequest(
      host, "execution of a variable",
      [this] {
        const auto variable = host.newObject("manu_mode");
        host.calculation().ExecuteMethod(0, variable.get(), 0, false);
      },
      true);
}

}  // namespace
}  // namespace core_fault_injection_test
