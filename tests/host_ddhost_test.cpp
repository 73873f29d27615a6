// ddhost end to end: the built program on the test module, through popen.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DdhostRunner.h"
#include "frame_test_support.h"
#include "host/Cp1252.h"

namespace {

using ddhosttest::DdhostRun;
using ddhosttest::runDdhost;
using nlohmann::json;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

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

// Bad input of each kind: the exact message, alone on stderr, and status 2.
TEST(Ddhost, BadInputGetsItsMessageAndStatus2) {
  const std::string module = DD_TEST_MODULE_PATH;
  const std::string noExports = libraryWithoutExports();
  const std::string directory = std::filesystem::path(module).parent_path().string();
  const ddhosttest::TemporaryFifo fifo;
  const std::string range = " (integers are 32-bit, -2147483648 to 2147483647)";
  // Registries in the way: each case's root.
  const frametest::TemporaryRegistry registries;
  const fs::path fifoLock = registries.directory() / "fifo-lock";
  fs::create_directory(fifoLock);
  mkfifo((fifoLock / ".lock").c_str(), 0666);
  const fs::path fileRoot = registries.directory() / "file";
  std::ofstream(fileRoot) << "not a directory";
  const fs::path keyFile = registries.directory() / "key-file";
  fs::create_directories(keyFile / "HKEY_LOCAL_MACHINE" / "SOFTWARE");
  std::ofstream(keyFile / "HKEY_LOCAL_MACHINE" / "SOFTWARE" / "Kestrabuild") << "not a key";
  const std::string ourModule = DD_MODULE_PATH;
  const auto exportFailed = [&](const char* name, const fs::path& root) {
    return std::string(name) + " of " + ourModule + " returned 0x80040201 (registry at " +
           root.string() + "): ";
  };
  const std::string devNull = "/dev/null/x";
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
    std::string registry = {};  // DTM_REGISTRY_DIR for the case; the test's own when empty
  };
  const std::vector<std::string> dump = {"dump", "--module", module};
  const auto dumpWith = [&](std::vector<std::string> more) {
    more.insert(more.begin(), dump.begin(), dump.end());
    return more;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // module
      {{"dump", "--module", "/nonexistent/module.so"}, "cannot load module /nonexistent/module.so: No such file or directory"},
      {{"dump", "--module", noExports}, "module " + noExports + " has no export GetAttributeCalculation"},
      {{"dump", "--module", directory}, "cannot load module " + directory + ": not a regular file"},
      {{"dump", "--module", fifo.path()}, "cannot load module " + fifo.path() + ": not a regular file"},
      {{"info", "--module", fifo.path()}, "cannot load module " + fifo.path() + ": not a regular file"},
      {{"register", "--module", fifo.path()}, "cannot load module " + fifo.path() + ": not a regular file"},
      {{"dump", "--module", "/nonexistent/\xFF.so"}, "cannot load module /nonexistent/\\xFF.so: No such file or directory"},
      // item
      {dumpWith({"--item", "no_such_item"}), "unknown item no_such_item"},
      {dumpWith({"--item", "99"}), "unknown item 99"},
      {dumpWith({"--item", "\xFC"}), "unknown item \\xFC"},
      // value
      {dumpWith({"--set", "no_such_variable=1"}), "unknown variable no_such_variable in --set"},
      {dumpWith({"--set", "test_menu=1"}), "unknown variable test_menu in --set"},
      {dumpWith({"--set", "test_mode"}), "--set needs NAME=VALUE, not test_mode"},
      {dumpWith({"--set", "test_mode=1x"}), "malformed value for test_mode: 1x (see ddhost --help)"},
      {dumpWith({"--set", "test_mode=0x10"}), "malformed value for test_mode: 0x10 (see ddhost --help)"},
      {dumpWith({"--set", "test_mode=+5"}), "malformed value for test_mode: +5 (see ddhost --help)"},
      {dumpWith({"--set", "test_mode=2147483648"}), "value for test_mode out of range: 2147483648" + range},
      {dumpWith({"--set", "test_mode=-2147483649"}), "value for test_mode out of range: -2147483649" + range},
      // context
      {dumpWith({"--context", "x"}), "--context needs a decimal integer, not x"},
      {dumpWith({"--context", "0x10"}), "--context needs a decimal integer, not 0x10"},
      {dumpWith({"--context", "+5"}), "--context needs a decimal integer, not +5"},
      {dumpWith({"--context", "1.5"}), "--context needs a decimal integer, not 1.5"},
      {dumpWith({"--context", "-"}), "--context needs a decimal integer, not -"},
      {dumpWith({"--context", "2147483648"}), "--context out of range: 2147483648" + range},
      {dumpWith({"--context", "-2147483649"}), "--context out of range: -2147483649" + range},
      {dumpWith({"--context", "99999999999999999999"}), "--context out of range: 99999999999999999999" + range},
      // the integer options of run, read as --context is
      {{"run", "test_method", "--module", module, "--answer", "0x10"}, "--answer needs a decimal integer, not 0x10"},
      {{"run", "test_method", "--module", module, "--answer", "2147483648"}, "--answer out of range: 2147483648" + range},
      {{"run", "test_method", "--module", module, "--number", "1.5"}, "--number needs a decimal integer, not 1.5"},
      {{"run", "test_method", "--module", module, "--context", "+5"}, "--context needs a decimal integer, not +5"},
      {{"run", "test_method", "--module", module, "--abort-at", "-1"}, "--abort-at needs a count of 0 or more, not -1"},
      // command line
      {dumpWith({"--unknown"}), "The following argument was not expected: --unknown (see ddhost --help)"},
      {dumpWith({"--summary", "--trace"}), "--trace excludes --summary (see ddhost --help)"},
      {dumpWith({"--summary", "--registration"}), "--registration excludes --summary (see ddhost --help)"},
      {{"register"}, "--module is required (see ddhost --help)"},
      {{"nosuchcommand"}, "unknown subcommand nosuchcommand (see ddhost --help)"},
      {{"nosuchcommand", "--module", module}, "unknown subcommand nosuchcommand (see ddhost --help)"},
      {{}, "A subcommand is required (see ddhost --help)"},
      // registry
      {{"list"}, "registry at " + fifoLock.string() + ": opening SOFTWARE\\Kestrabuild\\PB\\DTMs\\E15 failed: its lock file .lock is not a regular file", fifoLock},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", fifoLock) + "cannot use " + fifoLock.string() + "/.lock: not a regular file", fifoLock},
      {{"list"}, "registry at " + fileRoot.string() + ": opening failed: not a directory", fileRoot},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", fileRoot) + "cannot use " + fileRoot.string() + ": Not a directory", fileRoot},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", devNull) + "cannot use /dev/null/x: Not a directory", devNull},
      {{"unregister", "--module", ourModule}, exportFailed("DllUnregisterServer", devNull) + "cannot use /dev/null/x: Not a directory", devNull},
      {{"list"}, "registry at " + keyFile.string() + ": opening SOFTWARE\\Kestrabuild failed: not a directory", keyFile},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", keyFile) + "cannot use " + keyFile.string() + "/HKEY_LOCAL_MACHINE/SOFTWARE/Kestrabuild: Not a directory", keyFile},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& argument : c.arguments) what += argument + " ";
    if (!c.registry.empty()) registries.pointRootAt(c.registry);
    const DdhostRun run = runDdhost(c.arguments);
    registries.pointRootAt(registries.root());
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_EQ(run.err, "ddhost: " + c.message + "\n") << what;
  }
}

TEST(Ddhost, IntegersAreDecimalAlsoWithLeadingZeros) {
  for (const auto& [context, read] :
       {std::pair{"010", 10}, std::pair{"-0", 0}, std::pair{"-2147483648", -2147483647 - 1}}) {
    EXPECT_EQ(dump({"--summary", "--context", context})["context"], read) << context;
  }
  const json level = dump({"--set", "test_mode=01", "--item", "test_level"})["items"][0];
  EXPECT_EQ(level["valid"], true) << "test_mode reads 1";
}

TEST(Ddhost, OutputThatCannotBeWrittenIsAFailure) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", "--module", DD_TEST_MODULE_PATH}, {"list"}, {"--help"}}) {
    const DdhostRun run = runDdhost(arguments, "/dev/full");
    EXPECT_EQ(run.status, 3) << arguments.front();
    EXPECT_EQ(run.err, "ddhost: cannot write the output: No space left on device\n")
        << arguments.front();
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
