// ddhost end to end: the built program on the test module, through popen.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DdhostRunner.h"
#include "host/Cp1252.h"

namespace {

using ddhosttest::DdhostRun;
using ddhosttest::runDdhost;
using nlohmann::json;
using ::testing::ElementsAre;

// Runs a dump of the test module with more arguments; expects success.
json dump(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"dump", "--module", DD_TEST_MODULE_PATH});
  const DdhostRun run = runDdhost(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return json::parse(run.out);
}

std::vector<std::string> itemNames(const json& document) {
  std::vector<std::string> names;
  for (const json& item : document["items"]) names.push_back(item["name"]);
  return names;
}

TEST(Ddhost, DumpsEveryItemInIdOrder) {
  const json document = dump({});
  EXPECT_THAT(itemNames(document),
              ElementsAre("test_block", "test_mode", "test_level", "read_test_level", "test_menu",
                          "test_method", "test_refresh"));
  EXPECT_EQ(document["errors"], json::array());
  EXPECT_FALSE(document.contains("registration"));

  const json& block = document["items"][0];
  EXPECT_EQ(block, json::parse(R"({"id":1,"name":"test_block","kind":"block","type":0,
                                   "number":1,"block_kind":0})"));
  const json& mode = document["items"][1];
  EXPECT_EQ(mode["class"], json::parse("[14]"));
  EXPECT_EQ(mode["handling"], json::parse(R"({"read":true,"write":true})"));
  EXPECT_EQ(mode["type"]["default"], json::parse(R"({"int":0})"));
  EXPECT_EQ(mode["type"]["enumerators"][1],
            json::parse(R"({"value":1,"description":"On","help":""})"));
  EXPECT_EQ(mode["help"], "Operating mode  |de|Betriebsart");
  EXPECT_EQ(mode["valid"], true);
  EXPECT_FALSE(mode.contains("calls"));

  const json& level = document["items"][2];
  EXPECT_EQ(level["label"], "F\u00FCllstand") << "converted to UTF-8";
  EXPECT_EQ(level["unit"], "\u00B0C");
  EXPECT_EQ(level["type"]["min"], json::parse(R"([{"float":0.0}])"));
  EXPECT_EQ(level["type"]["max"][0]["float"].get<double>(), 100.0);
  EXPECT_EQ(level["pre_edit"], json::parse(R"(["test_method"])"));
  EXPECT_EQ(level["valid"], false) << "test_mode reads 0 when never set";
  EXPECT_FALSE(level.contains("help"));

  EXPECT_EQ(document["items"][3]["block"], "test_block");
  EXPECT_EQ(document["items"][3]["transactions"],
            json::parse(R"([{"number":0,"request":[],"reply":["test_mode","test_level"]}])"));
  EXPECT_EQ(document["items"][4]["entries"], json::parse(R"([{"name":"test_mode","read_only":true},
                            {"name":"test_level","read_only":false}])"));
  EXPECT_EQ(document["items"][5]["validity"], true);
  EXPECT_EQ(document["items"][5]["access"], 1);
  EXPECT_EQ(document["items"][6]["changed"], json::parse(R"(["test_mode"])"));
}

TEST(Ddhost, SetItemAndTrace) {
  const json document =
      dump({"--context", "7", "--set", "test_mode=1", "--item", "test_level", "--trace"});
  ASSERT_EQ(document["items"].size(), 1u);
  const json& level = document["items"][0];
  EXPECT_EQ(level["label"], "F\u00FCllstand \u00B0C \u20AC");
  EXPECT_EQ(level["valid"], true);
  EXPECT_EQ(level["calls"], json::parse(R"(["getRepository","getVariableValue test_mode"])"));
  EXPECT_EQ(level["valid_calls"], level["calls"]);

  const json command = dump({"--item", "read_test_level", "--trace"})["items"][0];
  EXPECT_EQ(command["calls"], json::parse(R"(["getRepository","getObject test_block"])"));
  EXPECT_FALSE(command.contains("valid_calls")) << "commands have no validity";
}

TEST(Ddhost, ItemsByNameOrIdComeOnceInIdOrder) {
  EXPECT_THAT(itemNames(dump({"--item", "7", "--item", "test_block", "--item", "test_refresh"})),
              ElementsAre("test_block", "test_refresh"));
}

TEST(Ddhost, ValuesOfEveryKindAreAccepted) {
  for (const char* value : {"test_mode=1", "test_mode=1.0", "test_mode=true",
                            "test_mode=\"F\u00FCnf\"", "test_mode=text:x=y"}) {
    const json document = dump({"--set", value, "--item", "test_level"});
    EXPECT_EQ(document["items"].size(), 1u) << value;
  }
}

TEST(Ddhost, RegistrationLists) {
  const json document = dump({"--registration", "--item", "test_block"});
  const json& registration = document["registration"];
  ASSERT_EQ(registration.size(), 11u);
  EXPECT_EQ(registration[0],
            json::parse(R"({"op":"addObject","id":1,"name":"test_block","kind":"block"})"));
  EXPECT_EQ(registration[2], json::parse(R"({"op":"addObject","id":3,"name":"test_level",
                                             "kind":"variable","type":0,"class":[9,14]})"));
  EXPECT_EQ(registration[8], json::parse(R"({"op":"putReplySet","command":"read_test_level",
                                             "set":["test_mode","test_level"]})"));
  EXPECT_EQ(registration[9], json::parse(R"({"op":"putDependencySet","variable":"test_mode",
                                             "set":["test_level"]})"));
  EXPECT_EQ(document["getRepository"], 10);
}

// The summary in two states: test_level is valid only where test_mode is not 0.
TEST(Ddhost, SummaryCountsWhatTheDumpSees) {
  struct Case {
    std::vector<std::string> arguments;
    int validVariables;
    std::size_t requested;
  };
  for (const Case& state :
       {Case{{}, 1, 7u}, Case{{"--context", "7", "--set", "test_mode=1"}, 2, 7u},
        Case{{"--item", "test_mode", "--item", "test_block"}, 1, 2u}}) {
    std::string what = "--summary";
    for (const std::string& argument : state.arguments) what += " " + argument;
    std::vector<std::string> arguments = state.arguments;
    arguments.push_back("--summary");
    const json summary = dump(arguments);
    const json items = json::parse(R"({"variable":2,"command":1,"menu":1,"method":1,"block":1,
                                       "refresh":1,"unit":0})");
    EXPECT_EQ(summary["module"], DD_TEST_MODULE_PATH) << what;
    EXPECT_EQ(summary["items"], items) << what << ": registered items, whatever was requested";
    EXPECT_EQ(summary["request_sets"], 1) << what;
    EXPECT_EQ(summary["reply_sets"], 1) << what;
    EXPECT_EQ(summary["dependency_sets"], 2) << what;
    EXPECT_EQ(summary["requested"], state.requested) << what;
    EXPECT_EQ(summary["with_attributes"], state.requested) << what;
    EXPECT_EQ(summary["valid"]["variable"], state.validVariables) << what;
    EXPECT_EQ(summary["errors"], 0) << what;
    EXPECT_FALSE(summary.contains("registration")) << what;
  }
}

std::string libraryWithoutExports() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&ddhost::cp1252ToUtf8), &info);
  return info.dli_fname;
}

TEST(Ddhost, BadInputGetsOneMessageAndStatus2) {
  const std::string module = DD_TEST_MODULE_PATH;
  const std::vector<std::vector<std::string>> cases = {
      {"dump", "--module", "/nonexistent/module.so"},
      {"dump", "--module", libraryWithoutExports()},
      {"dump", "--module", module, "--item", "no_such_item"},
      {"dump", "--module", module, "--item", "99"},
      {"dump", "--module", module, "--set", "no_such_variable=1"},
      {"dump", "--module", module, "--set", "test_menu=1"},
      {"dump", "--module", module, "--set", "test_mode=1x"},
      {"dump", "--module", module, "--set", "test_mode"},
      {"dump", "--module", module, "--context", "x"},
      {"dump", "--module", module, "--unknown"},
      {"dump", "--module", module, "--summary", "--trace"},
      {"dump", "--module", module, "--summary", "--registration"},
      {"dump"},
      {"nosuchcommand"},
      {},
  };
  for (const auto& arguments : cases) {
    std::string what;
    for (const std::string& argument : arguments) what += argument + " ";
    const DdhostRun run = runDdhost(arguments);
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_TRUE(run.err.starts_with("ddhost: ")) << what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
  }
}

TEST(Ddhost, HelpDescribesSubcommandsRegistryAndValueSyntax) {
  const DdhostRun run = runDdhost({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* part :
       {"ddhost register --module PATH", "ddhost unregister [--module PATH]", "ddhost list",
        "ddhost info [--module PATH]", "--registration", "--summary", "$DTM_REGISTRY_DIR",
        "$XDG_DATA_HOME/dtm-registry", "~/.local/share/dtm-registry", "text:"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " missing in:\n" << run.out;
  }
}

}  // namespace
