// ddhost run end to end: the built program runs methods of the module with
// held values, device values and scripted answers and prints what they did.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DdhostRunner.h"
#include "core/Catalogue.h"
#include "core/WriteEnableCode.h"

namespace methods_ddhost_run_test {
namespace {

using ddhosttest::DdhostRun;
using ddhosttest::runDdhost;
using nlohmann::json;

// Puts "run --module <module>" in front of the given arguments and starts the built program. It
// expects exit status 0 and nothing on stderr, and parses stdout as JSON. On a failed run it
// returns an empty object instead of parsing output that may not be JSON.
json runMethod(std::vector<std::string> arguments) {
  // Inserting at the front keeps the caller's order, so {"std_Save"} becomes run, --module, the
  // module path, std_Save.
  arguments.insert(arguments.begin(), {"run", "--module", DD_MODULE_PATH});
  const DdhostRun run = runDdhost(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return run.status == 0 ? json::parse(run.out) : json::object();
}

// Keeps every entry of the "operations" array whose "op" matches, in run order. An empty result is
// how the tests check that an operation never happened.
std::vector<json> operationsNamed(const json& document, const std::string& name) {
  std::vector<json> found;
  for (const json& op : document["operations"]) {
    if (op["op"] == name) found.push_back(op);
  }
  return found;
}

// --device seeds the device's values, which reach the method only through sendReadCommand. --set
// seeds held values, and --answer scripts the list choice.
TEST(DdhostRun, RelayFunctionChoiceWithLocalsAnswersAndValues) {
  const std::string code = std::to_string(kWriteEnableCode);
  const json document =
      runMethod({"method_select_relay_function", "--device", "manu_relay_number=4", "--device",
                 "manu_alarm_enable_code=" + code, "--set", "manu_relay_select_relay=2", "--set",
                 "manu_cleaning_function_enabled=1", "--answer", "4"});
  EXPECT_EQ(document["method"], "method_select_relay_function");
  EXPECT_EQ(document["result"], 0);
  const json& operations = document["operations"];
  // The method context is created as context 0 before anything else and deleted after everything
  // else.
  EXPECT_EQ(operations.front(), (json{{"op", "createMethodContext"}, {"context", 0}}));
  EXPECT_EQ(operations.back()["op"], "deleteMethodContext");
  EXPECT_EQ(operationsNamed(document, "setLocals").at(0)["locals"],
            (json{{"status", 0}, {"result", 0}}));
  const json select = operationsNamed(document, "selectFromList").at(0);
  EXPECT_EQ(select["answer"], 4);
  EXPECT_TRUE(select["options"].get<std::string>().ends_with("Funz. di puliz."));
  // The read brings the device's relay number, 4, given with --device. The write then sends 5, and
  // the last two checks show 5 both held and on the device.
  EXPECT_EQ(operationsNamed(document, "sendReadCommand").at(0)["brought"],
            (json{{"manu_relay_number", 4}}));
  EXPECT_EQ(operationsNamed(document, "sendWriteCommand").at(0)["sent"],
            (json{{"manu_relay_function", 5}}));
  EXPECT_EQ(document["held"]["manu_relay_function"], 5);
  EXPECT_EQ(document["device"]["manu_relay_function"], 5);
}

TEST(DdhostRun, TextsAreUtf8AndAbortsFollowTheFlag) {
  // --abort-at 1 makes the first abort check report pending. Without --flag the method stops after
  // the acknowledgement with code -2 as its result, and sends no write.
  const json aborted = runMethod({"method_phys_factory_reset_params", "--abort-at", "1"});
  const json acknowledge = operationsNamed(aborted, "acknowledge").at(0);
  EXPECT_TRUE(
      acknowledge["prompt"].get<std::string>().starts_with("Factory Reset  |de|R\xC3\xBC"
                                                           "cksetzen"));
  EXPECT_EQ(operationsNamed(aborted, "setAborted").at(0)["code"], -2);
  EXPECT_EQ(aborted["result"], -2);
  EXPECT_TRUE(operationsNamed(aborted, "sendWriteCommand").empty());

  // With --flag the same abort is ignored: the run returns 0 and phys_factory_reset reaches the
  // device as 1. --number 9 shows up as the begin operation's number.
  const json flagged =
      runMethod({"method_phys_factory_reset_params", "--abort-at", "1", "--flag", "--number", "9"});
  EXPECT_EQ(flagged["result"], 0);
  EXPECT_EQ(operationsNamed(flagged, "begin").at(0)["number"], 9);
  EXPECT_EQ(flagged["device"]["phys_factory_reset"], 1);
}

// Runs every catalogue item of kind method with no options. runMethod itself checks status 0 and
// empty stderr; this loop adds that the output names the method and holds an integer result.
TEST(DdhostRun, RunsEveryMethod) {
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (kCatalogue[id].kind != DDKind_Method) continue;
    const json document = runMethod({kCatalogue[id].name()});
    EXPECT_EQ(document.value("method", ""), kCatalogue[id].name());
    EXPECT_TRUE(document["result"].is_number_integer()) << kCatalogue[id].name();
  }
}

// Each case is one kind of bad command line: an unknown method, a variable instead of a method, an
// unknown variable, a non-numeric value, a method used as a device variable, a non-numeric answer,
// a negative abort point, and no method at all. Each must exit with 2, print nothing on stdout and
// write one stderr message starting "ddhost: ".
TEST(DdhostRun, BadInputGetsOneMessageAndStatus2) {
  const std::string module = DD_MODULE_PATH;
  const std::vector<std::vector<std::string>> cases = {
      {"run", "--module", module, "no_such_method"},
      {"run", "--module", module, "manu_mode"},
      {"run", "--module", module, "std_Save", "--set", "no_such_variable=1"},
      {"run", "--module", module, "std_Save", "--device", "manu_mode=x1"},
      {"run", "--module", module, "std_Save", "--device", "std_Save=1"},
      {"run", "--module", module, "std_Save", "--answer", "x"},
      {"run", "--module", module, "std_Save", "--abort-at", "-1"},
      {"run", "--module", module},
  };
  for (const auto& arguments : cases) {
    std::string what;
    // Joins the arguments with spaces, only to label a failing case.
    for (const std::string& argument : arguments) what += argument + " ";
    const DdhostRun run = runDdhost(arguments);
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_TRUE(run.err.starts_with("ddhost: ")) << what << ": " << run.err;
  }
}

}  // namespace
}  // namespace methods_ddhost_run_test
