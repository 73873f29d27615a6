// ddhost end to end: the built program on the test module, through popen.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AllocationFailureRunner.h"
#include "DdhostRunner.h"
#include "ElfHeaderEdits.h"
#include "core_allocation_hook.h"
#include "frame_test_support.h"
#include "host/CommandLine.h"
#include "host_test_support.h"

namespace host_ddhost_test {
namespace {

using ddhosttest::DdhostRun;
using ddhosttest::runDdhost;
using nlohmann::json;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Runs a dump of the test module with more arguments; expects success.
json dump(std::vector<std::string> arguments) {
  // Puts "dump --module" and the small test module in front of the caller's options, so callers
  // pass only what differs. A dump counts as good only with status 0 and an empty stderr.
  // json::parse throws when stdout is no JSON, and that fails the calling test too.
  arguments.insert(arguments.begin(), {"dump", "--module", DD_TEST_MODULE_PATH});
  const DdhostRun run = runDdhost(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return json::parse(run.out);
}

// Keeps the order of the "items" array. The tests compare the result with ElementsAre, so both the
// order and the count matter.
std::vector<std::string> itemNames(const json& document) {
  std::vector<std::string> names;
  for (const json& item : document["items"]) names.push_back(item["name"]);
  return names;
}

TEST(Ddhost, DumpsEveryItemInIdOrder) {
  // With no options beyond the module, every item is dumped, and without --registration the
  // document has no "registration" member.
  const json document = dump({});
  // The expected order is the items' id order, with test_block as id 1.
  // ItemsByNameOrIdComeOnceInIdOrder relies on the same order when items are requested out of
  // turn.
  EXPECT_THAT(itemNames(document),
              ElementsAre("test_block", "test_mode", "test_level", "read_test_level", "test_menu",
                          "test_method", "test_refresh"));
  EXPECT_EQ(document["errors"], json::array());
  EXPECT_FALSE(document.contains("registration"));

  const json& block = document["items"][0];
  // The whole block object is compared, not single members, so any member added to a block's dump
  // fails here.
  EXPECT_EQ(block, json::parse(R"({"id":1,"name":"test_block","kind":"block","type":0,
                                   "number":1,"block_kind":0})"));
  const json& mode = document["items"][1];
  EXPECT_EQ(mode["class"], json::parse("[14]"));
  EXPECT_EQ(mode["handling"], json::parse(R"({"read":true,"write":true})"));
  EXPECT_EQ(mode["type"]["default"], json::parse(R"({"int":0})"));
  EXPECT_EQ(mode["type"]["enumerators"][1],
            json::parse(R"({"value":1,"description":"On","help":""})"));
  // The help text is dumped with its language marker left in. languagesCarried further down counts
  // languages by splitting on such markers.
  EXPECT_EQ(mode["help"], "Operating mode  |de|Betriebsart");
  EXPECT_EQ(mode["valid"], true);
  EXPECT_FALSE(mode.contains("calls"));

  const json& level = document["items"][2];
  // The label's umlaut and the unit's degree sign must arrive as UTF-8 characters in the JSON.
  EXPECT_EQ(level["label"], "F\u00FCllstand") << "converted to UTF-8";
  EXPECT_EQ(level["unit"], "\u00B0C");
  EXPECT_EQ(level["type"]["min"], json::parse(R"([{"float":0.0}])"));
  EXPECT_EQ(level["type"]["max"][0]["float"].get<double>(), 100.0);
  EXPECT_EQ(level["pre_edit"], json::parse(R"(["test_method"])"));
  // SetItemAndTrace sets test_mode to 1 and expects the opposite, so together the two tests pin
  // down what test_level's validity depends on.
  EXPECT_EQ(level["valid"], false) << "test_mode reads 0 when never set";
  EXPECT_FALSE(level.contains("help"));

  // Items 3 to 6 are read_test_level, test_menu, test_method and test_refresh, in the id order
  // checked above.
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
  // --context, --set and --trace together, with only test_level requested, so "items" must hold
  // exactly one entry.
  const json document =
      dump({"--context", "7", "--set", "test_mode=1", "--item", "test_level", "--trace"});
  ASSERT_EQ(document["items"].size(), 1u);
  const json& level = document["items"][0];
  EXPECT_EQ(level["label"], "F\u00FCllstand \u00B0C \u20AC");
  EXPECT_EQ(level["valid"], true);
  // The trace lists the module's calls into the host in the order they were made. valid_calls
  // equal to calls means the validity was worked out with the same two calls.
  EXPECT_EQ(level["calls"], json::parse(R"(["getRepository","getVariableValue test_mode"])"));
  EXPECT_EQ(level["valid_calls"], level["calls"]);

  // A second, separate run with nothing set. A command's trace shows its own calls, and it carries
  // no valid_calls because commands have no validity.
  const json command = dump({"--item", "read_test_level", "--trace"})["items"][0];
  EXPECT_EQ(command["calls"], json::parse(R"(["getRepository","getObject test_block"])"));
  EXPECT_FALSE(command.contains("valid_calls")) << "commands have no validity";
}

TEST(Ddhost, ItemsByNameOrIdComeOnceInIdOrder) {
  // "7" is test_refresh's id, so test_refresh is asked for twice, once by id and once by name. It
  // comes out once, and after test_block, although it was asked for first.
  EXPECT_THAT(itemNames(dump({"--item", "7", "--item", "test_block", "--item", "test_refresh"})),
              ElementsAre("test_block", "test_refresh"));
}

// A value whose kind or range does not fit its variable is passed as given,
// with one line on stderr naming the variable, its type and what was given.
TEST(Ddhost, ValueThatDoesNotFitItsTypeIsPassedWithANotice) {
  // Every notice is this prefix, then what was given, then asGiven. Only the middle part differs
  // from case to case.
  const std::string mode = "ddhost: dump --set: test_mode (enumeration of 1 byte) given ";
  const std::string asGiven = ", passed as given\n";
  struct Case {
    std::string assignment;
    std::string notice;  // empty when the value fits
  };
  // 255 is the largest value that fits a 1-byte enumeration; 256 and -1 do not. A text's length is
  // counted in characters: "Fünf" is 4 characters but 5 bytes in UTF-8. For text:x=y only the
  // first '=' ends the name, so the text is "x=y", 3 characters.
  for (const Case& c : std::vector<Case>{
           {"test_mode=1", ""},
           {"test_mode=255", ""},
           {"test_mode=1.0", mode + "the float 1.0" + asGiven},
           {"test_mode=256", mode + "the integer 256" + asGiven},
           {"test_mode=-1", mode + "the integer -1" + asGiven},
           {"test_mode=true", mode + "true" + asGiven},
           {"test_mode=\"F\u00FCnf\"", mode + "a text of 4 characters" + asGiven},
           {"test_mode=text:x=y", mode + "a text of 3 characters" + asGiven},
           {"test_level=1.5", ""},
           {"test_level=2", "ddhost: dump --set: test_level (float) given the integer 2" + asGiven},
       }) {
    // Only test_level is requested, so each run must still dump exactly one item, whatever notice
    // it gives.
    const DdhostRun run = runDdhost(
        {"dump", "--module", DD_TEST_MODULE_PATH, "--set", c.assignment, "--item", "test_level"});
    EXPECT_EQ(run.status, 0) << c.assignment;
    EXPECT_EQ(run.err, c.notice) << c.assignment;
    EXPECT_EQ(json::parse(run.out)["items"].size(), 1u) << c.assignment;
  }
  // An unsigned value of 2^31 or more can only be given as a negative number:
  // for 4 bytes its two's complement fits, as phys_diagnosis's own top bit does.
  const std::string diagnosis =
      "ddhost: dump --set: phys_diagnosis (bit enumeration of 4 bytes) given ";
  // These cases use the full module (DD_MODULE_PATH), which has phys_diagnosis, not the test
  // module.
  for (const Case& c : std::vector<Case>{
           {"phys_diagnosis=-2147483648", ""},
           {"phys_diagnosis=-1", ""},
           {"phys_diagnosis=0.5", diagnosis + "the float 0.5" + asGiven},
       }) {
    const DdhostRun run = runDdhost(
        {"dump", "--module", DD_MODULE_PATH, "--set", c.assignment, "--item", "phys_diagnosis"});
    EXPECT_EQ(run.status, 0) << c.assignment;
    EXPECT_EQ(run.err, c.notice) << c.assignment;
  }
  // As given: 256 is no byte, yet test_level sees test_mode not 0.
  const DdhostRun passed = runDdhost(
      {"dump", "--module", DD_TEST_MODULE_PATH, "--set", "test_mode=256", "--item", "test_level"});
  EXPECT_EQ(json::parse(passed.out)["items"][0]["valid"], true);

  // run takes the same check for its --device values, and the notice names "run --device".
  const DdhostRun device = runDdhost(
      {"run", "test_method", "--module", DD_TEST_MODULE_PATH, "--device", "test_mode=1.5"});
  EXPECT_EQ(device.status, 0) << device.err;
  EXPECT_EQ(
      device.err,
      "ddhost: run --device: test_mode (enumeration of 1 byte) given the float 1.5" + asGiven);
}

TEST(Ddhost, RegistrationLists) {
  // --registration adds to the document the list of what the module registered with the host. Only
  // test_block is requested, yet the list holds 11 entries, so it does not shrink with --item.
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
  // A top-level member the dump writes beside "items" and "registration", checked here only for
  // its value.
  EXPECT_EQ(document["getRepository"], 10);
}

// The summary in two states: test_level is valid only where test_mode is not 0.
TEST(Ddhost, SummaryCountsWhatTheDumpSees) {
  struct Case {
    std::vector<std::string> arguments;
    int validVariables;
    std::size_t requested;
  };
  // Three states. With nothing set, only test_mode is valid and all 7 items are requested. With
  // test_mode=1, test_level is valid too, making 2. With two --item options, 2 are requested,
  // while the item counts stay those of the whole module.
  for (const Case& state :
       {Case{{}, 1, 7u}, Case{{"--context", "7", "--set", "test_mode=1"}, 2, 7u},
        Case{{"--item", "test_mode", "--item", "test_block"}, 1, 2u}}) {
    // The command line is written out so that each failed expectation names the state it came
    // from.
    std::string what = "--summary";
    for (const std::string& argument : state.arguments) what += " " + argument;
    std::vector<std::string> arguments = state.arguments;
    arguments.push_back("--summary");
    const json summary = dump(arguments);
    // The registered items by kind: 2 variables and one of each other kind make the 7 of the
    // module.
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

// Bad input of each kind: the exact message, alone on stderr, and status 2.
TEST(Ddhost, BadInputGetsItsMessageAndStatus2) {
  const std::string module = DD_TEST_MODULE_PATH;
  // A shared library that exports none of the module's functions, for the "has no export" message.
  const std::string noExports = hosttest::libraryWithoutExports();
  const std::string directory = std::filesystem::path(module).parent_path().string();
  // A named pipe passed as --module: the info, dump and register cases expect it refused as "not a
  // regular file".
  const ddhosttest::TemporaryFifo fifo;
  // The range ddhost names when an integer does not fit: -2147483648 to 2147483647 are the limits
  // of a 32-bit signed integer.
  const std::string range = " (integers are 32-bit, -2147483648 to 2147483647)";
  const std::string floatRange =
      " (floats are 64-bit: 0, or 4.9e-324 to 1.7976931348623157e308 in size)";
  // Registries in the way: each case's root.
  const frametest::TemporaryRegistry registries;
  // A registry whose .lock is a named pipe, made with mkfifo: list and register must refuse it
  // because it is no regular file.
  const fs::path fifoLock = registries.directory() / "fifo-lock";
  fs::create_directory(fifoLock);
  mkfifo((fifoLock / ".lock").c_str(), 0666);
  // A regular file where the registry's root directory should be.
  const fs::path fileRoot = registries.directory() / "file";
  std::ofstream(fileRoot) << "not a directory";
  // SOFTWARE is a directory but Kestrabuild below it is a file, so the key path breaks one level
  // down.
  const fs::path keyFile = registries.directory() / "key-file";
  fs::create_directories(keyFile / "HKEY_LOCAL_MACHINE" / "SOFTWARE");
  std::ofstream(keyFile / "HKEY_LOCAL_MACHINE" / "SOFTWARE" / "Kestrabuild") << "not a key";
  // The full module, which exports DllRegisterServer. The test module's unregister case expects
  // "has no export DllUnregisterServer".
  const std::string ourModule = DD_MODULE_PATH;
  // The prefix of every registry failure: the export called, the module, the result it returned
  // and the registry root in use, followed by the system's reason.
  const auto exportFailed = [&](const char* name, const fs::path& root) {
    return std::string(name) + " of " + ourModule + " returned 0x80040201 (registry at " +
           root.string() + "): ";
  };
  // /dev/null is no directory, so no path below it can be made: both register and unregister fail
  // with "Not a directory".
  const std::string devNull = "/dev/null/x";
  // The module's key is made by hand with a Settings subkey, so unregister must refuse to delete
  // it and name the subkey.
  const fs::path withSubkey = registries.directory() / "with-subkey";
  const fs::path moduleKey = withSubkey / "HKEY_LOCAL_MACHINE" / "SOFTWARE" / "Kestrabuild" / "PB" /
                             "DTMs" / "E15" /
                             "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  fs::create_directories(moduleKey / "Settings");
  // A symbolic link to a directory that does not exist. The message names both the link and its
  // target.
  const fs::path dangling = registries.directory() / "dangling";
  fs::create_directory_symlink(registries.directory() / "gone", dangling);
  // A root whose hive's path is longer than PATH_MAX (4096).
  std::string longPath = registries.directory().string();
  while (4080 - longPath.size() > 202) longPath += '/' + std::string(200, 'l');
  longPath += '/' + std::string(4080 - longPath.size() - 1, 'l');
  const fs::path longRoot = longPath;
  fs::create_directories(longRoot);
  // Two device types: no one registered module.
  const fs::path twoTypes = registries.directory() / "two-types";
  // Two keys below the device types' key, so the registry holds no single module to fall back on.
  for (const char* name : {"First", "Second"}) {
    fs::create_directories(twoTypes / "HKEY_LOCAL_MACHINE" / "SOFTWARE" / "Kestrabuild" / "PB" /
                           "DTMs" / "E15" / name);
  }
  // Where an empty DTM_REGISTRY_DIR leads (an empty registry).
  const fs::path dataHome = registries.directory() / "data";
  // Cases whose registry is "" set DTM_REGISTRY_DIR empty. ddhost then uses
  // $XDG_DATA_HOME/dtm-registry, which does not exist here, so no module is registered there.
  const ddhosttest::ScopedVariable xdgDataHome("XDG_DATA_HOME", dataHome.string());
  const std::string noModule = ": no module is registered in " +
                               (dataHome / "dtm-registry").string() +
                               "; give --module, or run ddhost register --module PATH";
  // notes.txt holds 100 'x's and no ELF header. It lets the bare-name case show that ddhost opens
  // ./notes.txt rather than searching the loader's paths.
  const ddhosttest::TemporaryDirectory scratch;
  std::ofstream(scratch.path() / "notes.txt") << std::string(100, 'x');
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
    // DTM_REGISTRY_DIR for the case; the test's own when none
    std::optional<std::string> registry = std::nullopt;
    // A case that gives its module by bare name sets this to the folder holding it, so that ddhost
    // finds the file in its current directory.
    std::string directory = {};  // ddhost's current directory; the test's own when empty
  };
  // A copy of the module cut at `size`, given by its path, or by its name
  // alone from the folder that holds it.
  const auto cutShort = [&](std::vector<std::string> arguments, std::uintmax_t size, bool byName) {
    // The cut copy is named after its size, so each cut size gets its own file in scratch.
    const std::string name = "cut-" + std::to_string(size) + ".so";
    const fs::path cut = scratch.path() / name;
    fs::copy_file(module, cut);
    fs::resize_file(cut, size);
    const std::string given = byName ? name : cut.string();
    // The message begins with the first argument only, so for "run test_method" it reads "run
    // --module: ...".
    const std::string message =
        arguments.front() + " --module: cannot load module \"" + given +
        "\": the file is cut short: its ELF headers promise more than the " + std::to_string(size) +
        " bytes it holds";
    arguments.insert(arguments.end(), {"--module", given});
    // A bare name is only found when ddhost starts in scratch, so byName sets the case's directory
    // to scratch.
    return Case{arguments, message, {}, byName ? scratch.path().string() : ""};
  };
  // A copy of the module with its ELF headers edited, refused for `fault`.
  const auto edited = [&](const std::string& name,
                          const std::function<void(elftest::ElfHeaders&)>& edit,
                          const std::string& fault) {
    const fs::path copy = scratch.path() / name;
    // The copy gets its headers changed by edit. The case expects "cannot load module", then the
    // quoted path, then fault.
    elftest::writeEditedCopy(module, copy, edit);
    return Case{{"dump", "--module", copy.string()},
                "dump --module: cannot load module \"" + copy.string() + "\": " + fault};
  };
  elftest::ElfHeaders headers = elftest::readElfHeaders(module);
  const std::vector<elftest::Segment*> loads = headers.ofType(PT_LOAD);
  // The overlap case moves the second LOAD segment, so the module needs at least two of them.
  ASSERT_GE(loads.size(), 2u);
  const elftest::Segment& data = headers.writableLoad();
  // DYNAMIC's address appears in the message of the null.so case, which turns the LOAD segment
  // holding it into PT_NULL.
  const std::uint64_t dynamic = headers.ofType(PT_DYNAMIC).at(0)->p_vaddr;
  // The first address past the last LOAD segment's memory. DYNAMIC moved there lies outside every
  // LOAD segment.
  const std::uint64_t loadedEnd = loads.back()->p_vaddr + loads.back()->p_memsz;
  const std::string another = "it is built for another machine: ";
  const std::string damaged = "its program headers are damaged: the ";
  // Formats " segment at 0x" with the address in hex, as ddhost names a segment.
  const auto at = [](std::uint64_t address) {
    std::ostringstream text;
    text << " segment at 0x" << std::hex << address;
    return text.str();
  };
  const std::vector<std::string> dump = {"dump", "--module", module};
  // Like dump() above, but builds only the argument list, because these cases expect failure and
  // no JSON.
  const auto dumpWith = [&](std::vector<std::string> more) {
    more.insert(more.begin(), dump.begin(), dump.end());
    return more;
  };
  // The tail of every "malformed value" message: the forms a value may take.
  const std::string forms =
      ": no integer, float, true or false; a text goes in double quotes (\"Tank 2\") or after "
      "text: (text:Tank 2)";
  // run's arguments put in front, with test_method as METHOD, for the run cases.
  const auto runWith = [&](std::vector<std::string> more) {
    more.insert(more.begin(), {"run", "test_method", "--module", module});
    return more;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // module: named with the subcommand and option, the path quoted
      {{"dump", "--module", "/nonexistent/module.so"}, "dump --module: cannot load module \"/nonexistent/module.so\": No such file or directory"},
      {{"run", "test_method", "--module", "/nonexistent/a b.so"}, "run --module: cannot load module \"/nonexistent/a b.so\": No such file or directory"},
      {{"dump", "--module", noExports}, "dump --module: module \"" + noExports + "\" has no export GetAttributeCalculation"},
      {{"dump", "--module", directory}, "dump --module: cannot load module \"" + directory + "\": not a regular file"},
      {{"dump", "--module", fifo.path()}, "dump --module: cannot load module \"" + fifo.path() + "\": not a regular file"},
      {{"info", "--module", fifo.path()}, "info --module: cannot load module \"" + fifo.path() + "\": not a regular file"},
      {{"register", "--module", fifo.path()}, "register --module: cannot load module \"" + fifo.path() + "\": not a regular file"},
      {{"unregister", "--module", module}, "unregister --module: module \"" + module + "\" has no export DllUnregisterServer"},
      {{"dump", "--module", "/nonexistent/\xFF.so"}, "dump --module: cannot load module \"/nonexistent/\\xFF.so\": No such file or directory"},
      {{"dump", "--module", "/nonexistent/a\nb.so"}, "dump --module: cannot load module \"/nonexistent/a\\nb.so\": No such file or directory"},
      {{"dump", "--module", "/nonexistent/\"a\\b\".so"}, "dump --module: cannot load module \"/nonexistent/\\\"a\\\\b\\\".so\": No such file or directory"},
      // cut short: in the ELF header, in the program headers, in the first loaded segment, in the last
      cutShort({"dump"}, 20, false),
      cutShort({"info"}, 64, false),
      cutShort({"register"}, loads.front()->p_offset + loads.front()->p_filesz / 2, true),
      cutShort({"run", "test_method"}, loads.back()->p_offset + loads.back()->p_filesz / 2, false),
      // built for another machine, on this x86-64 one: its machine, class and byte order named
      edited("aarch64.so", [](auto& h) { h.header.e_machine = EM_AARCH64; }, another + "AArch64, 64-bit little-endian"),
      edited("riscv64.so", [](auto& h) { h.header.e_machine = EM_RISCV; }, another + "RISC-V, 64-bit little-endian"),
      edited("ppc64.so", [](auto& h) { h.header.e_ident[EI_DATA] = ELFDATA2MSB; h.header.e_machine = __builtin_bswap16(EM_PPC64); }, another + "PowerPC64, 64-bit big-endian"),
      edited("i386.so", [](auto& h) { h.header.e_ident[EI_CLASS] = ELFCLASS32; h.header.e_machine = EM_386; }, another + "i386, 32-bit little-endian"),
      edited("unknown.so", [](auto& h) { h.header.e_machine = 0x1234; }, another + "machine 4660, 64-bit little-endian"),
      // program headers that the loader would trust
      edited("memsz.so", [](auto& h) { h.writableLoad().p_memsz = UINT64_MAX; }, damaged + "LOAD" + at(data.p_vaddr) + " ends beyond the highest address"),
      edited("null.so", [](auto& h) { h.writableLoad().p_type = PT_NULL; }, damaged + "DYNAMIC" + at(dynamic) + " lies outside every LOAD segment"),
      edited("dynamic.so", [&](auto& h) { h.ofType(PT_DYNAMIC).at(0)->p_vaddr = loadedEnd; }, damaged + "DYNAMIC" + at(loadedEnd) + " lies outside every LOAD segment"),
      edited("filesz.so", [](auto& h) { h.writableLoad().p_filesz = h.writableLoad().p_memsz + 1; }, damaged + "LOAD" + at(data.p_vaddr) + " holds more bytes in the file than in memory"),
      edited("overlap.so", [](auto& h) { h.ofType(PT_LOAD)[1]->p_vaddr = h.ofType(PT_LOAD)[0]->p_vaddr + h.ofType(PT_LOAD)[0]->p_memsz - 1; }, damaged + "LOAD" + at(loads[0]->p_vaddr + loads[0]->p_memsz - 1) + " begins before the LOAD" + at(loads[0]->p_vaddr) + " ends"),
      edited("noload.so", [](auto& h) { for (auto* load : h.ofType(PT_LOAD)) load->p_type = PT_NULL; }, "its program headers are damaged: it has no LOAD segment"),
      // a name without a slash: the file in the current directory, never one the loader searches for
      {{"dump", "--module", "notes.txt"}, "dump --module: cannot load module \"notes.txt\": ./notes.txt: invalid ELF header", {}, scratch.path().string()},
      // an empty --module (an empty shell variable) never means the registered module
      {{"register", "--module", ""}, "register --module: needs a path, not \"\" (see ddhost register --help)"},
      {{"unregister", "--module", ""}, "unregister --module: needs a path, not \"\" (see ddhost unregister --help)"},
      {{"info", "--module", ""}, "info --module: needs a path, not \"\" (see ddhost info --help)"},
      {{"dump", "--module", ""}, "dump --module: needs a path, not \"\" (see ddhost dump --help)"},
      {{"run", "test_method", "--module", ""}, "run --module: needs a path, not \"\" (see ddhost run --help)"},
      // names, one wording in every option
      {dumpWith({"--item", "no_such_item"}), "dump --item: unknown item \"no_such_item\""},
      {dumpWith({"--item", "99"}), "dump --item: unknown item \"99\""},
      {dumpWith({"--item", "\xFC"}), "dump --item: unknown item \"\\xFC\""},
      {dumpWith({"--item", "a\tb"}), "dump --item: unknown item \"a\\tb\""},
      {dumpWith({"--item", "a\\tb"}), "dump --item: unknown item \"a\\\\tb\""},
      {dumpWith({"--set", "no_such_variable=1"}), "dump --set: unknown variable \"no_such_variable\""},
      {dumpWith({"--set", "test_menu=1"}), "dump --set: unknown variable \"test_menu\""},
      {runWith({"--set", "no_such_variable=1"}), "run --set: unknown variable \"no_such_variable\""},
      {runWith({"--device", "no_such_variable=1"}), "run --device: unknown variable \"no_such_variable\""},
      {{"run", "no_such_method", "--module", module}, "run: unknown method \"no_such_method\""},
      {{"run", "test_mode", "--module", module}, "run: unknown method \"test_mode\""},
      // values: why, the value quoted so that blanks show
      {dumpWith({"--set", "test_mode"}), "dump --set: needs NAME=VALUE, not \"test_mode\""},
      {dumpWith({"--set", "test_mode=1x"}), "dump --set: malformed value \"1x\" for \"test_mode\"" + forms},
      {dumpWith({"--set", "test_mode=0x10"}), "dump --set: malformed value \"0x10\" for \"test_mode\"" + forms},
      {dumpWith({"--set", "test_mode=+5"}), "dump --set: malformed value \"+5\" for \"test_mode\"" + forms},
      {dumpWith({"--set", "test_mode=Tank 2 "}), "dump --set: malformed value \"Tank 2 \" for \"test_mode\"" + forms},
      {runWith({"--device", "test_mode=Tank 2"}), "run --device: malformed value \"Tank 2\" for \"test_mode\"" + forms},
      {dumpWith({"--set", "test_mode=\"\u2713\""}), "dump --set: malformed value \"\\\"\u2713\\\"\" for \"test_mode\": \u2713 (U+2713) cannot be written in Windows-1252"},
      {runWith({"--set", "test_mode=text:a\u0100"}), "run --set: malformed value \"text:a\u0100\" for \"test_mode\": \u0100 (U+0100) cannot be written in Windows-1252"},
      {dumpWith({"--set", "test_mode=text:\xFF"}), "dump --set: malformed value \"text:\\xFF\" for \"test_mode\": the text is no valid UTF-8"},
      {dumpWith({"--set", "test_mode=\"abc"}), "dump --set: malformed value \"\\\"abc\" for \"test_mode\"" + forms},
      {runWith({"--device", "test_mode=1\""}), "run --device: malformed value \"1\\\"\" for \"test_mode\"" + forms},
      {dumpWith({"--set", "test_mode=2147483648"}), "dump --set: value \"2147483648\" for \"test_mode\" out of range" + range},
      {runWith({"--set", "test_mode=-2147483649"}), "run --set: value \"-2147483649\" for \"test_mode\" out of range" + range},
      {dumpWith({"--set", "test_mode=1e400"}), "dump --set: value \"1e400\" for \"test_mode\" out of range" + floatRange},
      {runWith({"--device", "test_mode=-1.5e309"}), "run --device: value \"-1.5e309\" for \"test_mode\" out of range" + floatRange},
      {runWith({"--set", "test_mode=1e-400"}), "run --set: value \"1e-400\" for \"test_mode\" out of range" + floatRange},
      {dumpWith({"--set", "test_mode=inf"}), "dump --set: malformed value \"inf\" for \"test_mode\"" + forms},
      // context
      {dumpWith({"--context", "x"}), "dump --context: needs a decimal integer, not \"x\""},
      {dumpWith({"--context", "0x10"}), "dump --context: needs a decimal integer, not \"0x10\""},
      {dumpWith({"--context", "+5"}), "dump --context: needs a decimal integer, not \"+5\""},
      {dumpWith({"--context", "1.5"}), "dump --context: needs a decimal integer, not \"1.5\""},
      {dumpWith({"--context", "-"}), "dump --context: needs a decimal integer, not \"-\""},
      {dumpWith({"--context", " 5"}), "dump --context: needs a decimal integer, not \" 5\""},
      {dumpWith({"--context", "2147483648"}), "dump --context: value \"2147483648\" out of range" + range},
      {dumpWith({"--context", "-2147483649"}), "dump --context: value \"-2147483649\" out of range" + range},
      {dumpWith({"--context", "99999999999999999999"}), "dump --context: value \"99999999999999999999\" out of range" + range},
      // the integer options of run, read as --context is
      {runWith({"--answer", "0x10"}), "run --answer: needs a decimal integer, not \"0x10\""},
      {runWith({"--answer", "5\n"}), "run --answer: needs a decimal integer, not \"5\\n\""},
      {runWith({"--answer", "2147483648"}), "run --answer: value \"2147483648\" out of range" + range},
      {runWith({"--number", "1.5"}), "run --number: needs a decimal integer, not \"1.5\""},
      {runWith({"--context", "+5"}), "run --context: needs a decimal integer, not \"+5\""},
      {runWith({"--abort-at", "-1"}), "run --abort-at: needs a count of 0 or more, not \"-1\""},
      // command line, in ddhost's words naming the subcommand and the argument
      {dumpWith({"--unknown"}), "dump: unexpected argument \"--unknown\" (see ddhost dump --help)"},
      {runWith({"extra"}), "run: unexpected argument \"extra\" (see ddhost run --help)"},
      {{"list", "extra"}, "list: unexpected argument \"extra\" (see ddhost list --help)"},
      {{"--unknown"}, "unexpected argument \"--unknown\" (see ddhost --help)"},
      {dumpWith({"--context"}), "dump --context: needs a value (see ddhost dump --help)"},
      {runWith({"--answer"}), "run --answer: needs a value (see ddhost run --help)"},
      {dumpWith({"--context", "1", "--context", "2"}), "dump --context: may be given once (see ddhost dump --help)"},
      // "--" ends the options: what follows is no option and no subcommand, and
      // only run takes it, as its METHOD
      {{"info", "--", "x"}, "info: unexpected argument \"x\" (see ddhost info --help)"},
      {{"dump", "--", "x"}, "dump: unexpected argument \"x\" (see ddhost dump --help)"},
      {{"list", "--", "x"}, "list: unexpected argument \"x\" (see ddhost list --help)"},
      {{"unregister", "--", "x"}, "unregister: unexpected argument \"x\" (see ddhost unregister --help)"},
      {{"register", "--module", module, "--", "x"}, "register: unexpected argument \"x\" (see ddhost register --help)"},
      {{"info", "--", "list"}, "info: unexpected argument \"list\" (see ddhost info --help)"},
      {dumpWith({"--", "--help"}), "dump: unexpected argument \"--help\" (see ddhost dump --help)"},
      {{"run", "--module", module, "--", "--x"}, "run: unknown method \"--x\""},
      {{"run", "--", "test_method", "--module", module}, "run: unexpected argument \"--module\" (see ddhost run --help)"},
      {{"run", "--module", module, "--", "test_method", "list"}, "run: unexpected argument \"list\" (see ddhost run --help)"},
      {runWith({"--", "test_method"}), "run: unexpected argument \"test_method\" (see ddhost run --help)"},
      {{"run", "--module", module, "--"}, "run: METHOD is required (see ddhost run --help)"},
      {{"--", "x"}, "unexpected argument \"--\" (see ddhost --help)"},
      // an unknown option where run's METHOD would be is named
      {{"run", "--module", module, "--x"}, "run: unexpected argument \"--x\" (see ddhost run --help)"},
      {{"run", "--x", "--module", module}, "run: unexpected argument \"--x\" (see ddhost run --help)"},
      // "--opt=" is an empty value, as "--opt ''" is: never the next argument
      {{"info", "--module="}, "info --module: needs a path, not \"\" (see ddhost info --help)"},
      {{"dump", "--module=", "--summary"}, "dump --module: needs a path, not \"\" (see ddhost dump --help)"},
      {{"run", "--module=", "test_method"}, "run --module: needs a path, not \"\" (see ddhost run --help)"},
      {{"register", "--module=", module}, "register: unexpected argument \"" + module + "\" (see ddhost register --help)"},
      {dumpWith({"--context=", "5", "--summary"}), "dump --context: needs a decimal integer, not \"\""},
      {runWith({"--answer=", "1"}), "run --answer: needs a decimal integer, not \"\""},
      {dumpWith({"--item=", "test_mode"}), "dump: unexpected argument \"test_mode\" (see ddhost dump --help)"},
      {dumpWith({"--set=", "test_mode=1"}), "dump: unexpected argument \"test_mode=1\" (see ddhost dump --help)"},
      // a flag given any value, also one the library would read as true or false
      {dumpWith({"--trace=maybe"}), "dump --trace: takes no value, not \"maybe\" (see ddhost dump --help)"},
      {dumpWith({"--trace=true"}), "dump --trace: takes no value, not \"true\" (see ddhost dump --help)"},
      {dumpWith({"--trace=false"}), "dump --trace: takes no value, not \"false\" (see ddhost dump --help)"},
      {dumpWith({"--trace="}), "dump --trace: takes no value, not \"\" (see ddhost dump --help)"},
      {dumpWith({"--trace", "--summary=no way"}), "dump --summary: takes no value, not \"no way\" (see ddhost dump --help)"},
      {dumpWith({"--summary=yes"}), "dump --summary: takes no value, not \"yes\" (see ddhost dump --help)"},
      {dumpWith({"--registration=\"x\""}), "dump --registration: takes no value, not \"\\\"x\\\"\" (see ddhost dump --help)"},
      {runWith({"--flag=maybe"}), "run --flag: takes no value, not \"maybe\" (see ddhost run --help)"},
      {runWith({"--flag=0"}), "run --flag: takes no value, not \"0\" (see ddhost run --help)"},
      {{"dump", "--help=1"}, "dump --help: takes no value, not \"1\" (see ddhost dump --help)"},
      {{"--version=1"}, "--version: takes no value, not \"1\" (see ddhost --help)"},
      // an option's value, also one that looks like a flag given a value, is the option's to judge
      {dumpWith({"--item", "--trace=1"}), "dump --item: unknown item \"--trace=1\""},
      {dumpWith({"--set", "--trace=1"}), "dump --set: unknown variable \"--trace\""},
      {dumpWith({"--context", "--trace=1"}), "dump --context: needs a decimal integer, not \"--trace=1\""},
      {runWith({"--answer", "--flag=1"}), "run --answer: needs a decimal integer, not \"--flag=1\""},
      {{"info", "--module", "--"}, "info --module: cannot load module \"--\": No such file or directory"},
      {{"run", "--module", "--"}, "run: METHOD is required (see ddhost run --help)"},
      {dumpWith({"--module", module}), "dump --module: may be given once (see ddhost dump --help)"},
      {dumpWith({"--summary", "--trace"}), "dump --summary: cannot be combined with --trace (see ddhost dump --help)"},
      {dumpWith({"--summary", "--registration"}), "dump --summary: cannot be combined with --registration (see ddhost dump --help)"},
      {{"register"}, "register: --module PATH is required (see ddhost register --help)"},
      {{"run", "--module", module}, "run: METHOD is required (see ddhost run --help)"},
      {{"nosuchcommand"}, "unknown subcommand \"nosuchcommand\" (see ddhost --help)"},
      {{"nosuchcommand", "--module", module}, "unknown subcommand \"nosuchcommand\" (see ddhost --help)"},
      {{}, "a subcommand is required: register, unregister, list, info, dump or run (see ddhost --help)"},
      // the registered module: named with the subcommand alone
      {{"info"}, "info" + noModule, ""},
      {{"run", "test_method"}, "run" + noModule, ""},
      {{"dump"}, "dump: several device types are registered (\"First\", \"Second\"); give --module", twoTypes},
      {{"unregister"}, "unregister: several device types are registered (\"First\", \"Second\"); give --module", twoTypes},
      // registry
      {{"list"}, "registry at " + fifoLock.string() + ": opening SOFTWARE\\Kestrabuild\\PB\\DTMs\\E15 failed: its lock file .lock is not a regular file", fifoLock},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", fifoLock) + "cannot use " + fifoLock.string() + "/.lock: not a regular file", fifoLock},
      {{"list"}, "registry at " + fileRoot.string() + ": opening failed: not a directory", fileRoot},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", fileRoot) + "cannot use " + fileRoot.string() + ": Not a directory", fileRoot},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", devNull) + "cannot use /dev/null/x: Not a directory", devNull},
      {{"unregister", "--module", ourModule}, exportFailed("DllUnregisterServer", devNull) + "cannot use /dev/null/x: Not a directory", devNull},
      {{"list"}, "registry at " + keyFile.string() + ": opening SOFTWARE\\Kestrabuild failed: not a directory", keyFile},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", keyFile) + "cannot use " + keyFile.string() + "/HKEY_LOCAL_MACHINE/SOFTWARE/Kestrabuild: Not a directory", keyFile},
      {{"unregister", "--module", ourModule}, exportFailed("DllUnregisterServer", withSubkey) + "cannot delete " + moduleKey.string() + ": it has subkeys (" + (moduleKey / "Settings").string() + ")", withSubkey},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", dangling) + "cannot use " + dangling.string() + " (a link to " + (registries.directory() / "gone").string() + "): No such file or directory", dangling},
      {{"register", "--module", ourModule}, exportFailed("DllRegisterServer", longRoot) + "cannot use " + longRoot.string() + "/HKEY_LOCAL_MACHINE: File name too long", longRoot},
      {{"unregister", "--module", ourModule}, exportFailed("DllUnregisterServer", longRoot) + "cannot use " + longRoot.string() + "/HKEY_LOCAL_MACHINE: File name too long", longRoot},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The arguments joined with blanks, so each failed expectation names its case.
    std::string what;
    for (const std::string& argument : c.arguments) what += argument + " ";
    // Only cases with a registry move DTM_REGISTRY_DIR. An empty string there sets the variable
    // empty, which is not the same as unsetting it.
    if (c.registry) registries.pointRootAt(*c.registry);
    // The second argument stays empty here. OutputThatCannotBeWrittenIsAFailure passes /dev/full
    // in that place.
    const DdhostRun run = runDdhost(c.arguments, "", DDHOST_PATH, c.directory);
    // Resets the variable after each case, so a case without a registry never inherits the
    // previous case's broken one.
    registries.pointRootAt(registries.root());
    // Bad input must give status 2, nothing on stdout, and on stderr exactly one line: "ddhost: "
    // and the message.
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_EQ(run.err, "ddhost: " + c.message + "\n") << what;
  }
}

// A module in a folder whose name looks like a flag given a value is loaded
// by every subcommand that takes --module: the path is the option's value.
TEST(Ddhost, AModulePathLikeAFlagGivenAValueLoads) {
  // register and unregister write to this temporary registry, which holds nothing else, instead of
  // the user's.
  const frametest::TemporaryRegistry registry;  // register and unregister write to it
  const std::string name = fs::path(DD_MODULE_PATH).filename().string();
  const std::vector<std::vector<std::string>> commands = {{"info"},
                                                          {"dump", "--summary"},
                                                          {"run", "method_select_relay"},
                                                          {"register"},
                                                          {"unregister"}};
  // "-h=x" and "--trace=1" look like a flag given a value. As the relative path
  // "<folder>/<library>" after --module, they must still be taken as the path.
  for (const char* folder : {"-h=x", "--trace=1"}) {
    fs::create_directory(registry.directory() / folder);
    fs::copy_file(DD_MODULE_PATH, registry.directory() / folder / name);
    const std::string module = std::string(folder) + "/" + name;
    for (std::vector<std::string> arguments : commands) {
      arguments.insert(arguments.end(), {"--module", module});
      // ddhost runs in the registry's directory, so the relative module path is resolved from
      // there.
      const DdhostRun run = runDdhost(arguments, "", DDHOST_PATH, registry.directory().string());
      EXPECT_EQ(run.status, 0) << arguments.front() << " " << module << ": " << run.err;
      if (arguments.front() == "info") {
        // info reports the module's absolute path. fs::canonical resolves links in the temporary
        // directory's own path. With exceptions off, unreadable output gives a discarded value, so
        // the comparison fails instead of throwing.
        EXPECT_EQ(json::parse(run.out, nullptr, false)["GetModulePath"],
                  (fs::canonical(registry.directory()) / module).string());
      }
    }
  }
}

// "--" changes nothing where nothing follows it, nor where run's METHOD does.
TEST(Ddhost, DoubleDashBeforeNothingOrTheMethodChangesNothing) {
  const std::string module = DD_MODULE_PATH;
  // Each pair is a command line with "--" and the same line without it. The two runs must match in
  // status, stdout and stderr.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"run", "--module", module, "--", "method_select_relay"},
       {"run", "--module", module, "method_select_relay"}},
      {{"run", "--module", module, "--answer", "1", "--", "method_select_relay"},
       {"run", "--module", module, "--answer", "1", "method_select_relay"}},
      {{"run", "method_select_relay", "--module", module, "--"},
       {"run", "method_select_relay", "--module", module}},
      {{"info", "--module", module, "--"}, {"info", "--module", module}},
      {{"dump", "--module", module, "--summary", "--"}, {"dump", "--module", module, "--summary"}},
      {{"list", "--"}, {"list"}},
  };
  for (const auto& [withDashes, without] : cases) {
    // The run without "--" is the reference, so it must succeed first.
    const DdhostRun expected = runDdhost(without);
    ASSERT_EQ(expected.status, 0) << without.front() << ": " << expected.err;
    const DdhostRun run = runDdhost(withDashes);
    EXPECT_EQ(run.status, 0) << without.front() << ": " << run.err;
    EXPECT_EQ(run.out, expected.out) << without.front();
    EXPECT_EQ(run.err, expected.err) << without.front();
  }
}

// The loader maps the LOAD segments alone: what lies beyond them (section
// headers, debug information), or a segment it never reads, may be missing.
TEST(Ddhost, ModuleLoadsWhenWhatTheLoaderMapsIsInTheFile) {
  const std::string module = DD_TEST_MODULE_PATH;
  const ddhosttest::TemporaryDirectory scratch;
  // The summary of a dump, but for the module's path.
  const auto summaryOf = [](const std::string& path) {
    // Only the "module" member differs between copies, because it holds the path, so it is erased
    // before the summaries are compared.
    const DdhostRun run = runDdhost({"dump", "--summary", "--module", path});
    EXPECT_EQ(run.status, 0) << path;
    EXPECT_EQ(run.err, "") << path;
    json summary = json::parse(run.out, nullptr, false);
    summary.erase("module");
    return summary;
  };
  const json whole = summaryOf(module);
  elftest::ElfHeaders headers = elftest::readElfHeaders(module);
  const elftest::Segment& last = *headers.ofType(PT_LOAD).back();
  const fs::path cut = scratch.path() / "cut.so";
  fs::copy_file(module, cut);
  // The file ends right after the last LOAD segment's bytes, so section headers and anything else
  // beyond it are gone.
  fs::resize_file(cut, last.p_offset + last.p_filesz);
  const fs::path stack = scratch.path() / "stack.so";
  // PT_GNU_STACK's file size becomes 2^40 bytes, far more than the file holds. The loader maps no
  // bytes for that segment, so the module still loads.
  elftest::writeEditedCopy(module, stack, [](auto& h) {
    h.ofType(PT_GNU_STACK).at(0)->p_filesz = std::uint64_t{1} << 40;
  });
  const fs::path note = scratch.path() / "note.so";
  // A note segment at offset UINT64_MAX, outside any file. It is not one of the LOAD segments, so
  // it must not stop loading either.
  elftest::writeEditedCopy(module, note,
                           [](auto& h) { h.ofType(PT_NOTE).at(0)->p_offset = UINT64_MAX; });
  // Every damaged copy must give the very summary of the intact module.
  for (const fs::path& copy : {cut, stack, note}) {
    EXPECT_EQ(summaryOf(copy.string()), whole) << copy;
  }
}

TEST(Ddhost, IntegersAreDecimalAlsoWithLeadingZeros) {
  // "010" is read as decimal 10, not octal 8, and "-0" as 0. The lowest value is written as
  // -2147483647 - 1 because 2147483648 does not fit an int literal.
  for (const auto& [context, read] :
       {std::pair{"010", 10}, std::pair{"-0", 0}, std::pair{"-2147483648", -2147483647 - 1}}) {
    EXPECT_EQ(dump({"--summary", "--context", context})["context"], read) << context;
  }
  const json level = dump({"--set", "test_mode=01", "--item", "test_level"})["items"][0];
  // "01" is read as 1. That makes test_mode non-zero, which is what makes test_level valid.
  EXPECT_EQ(level["valid"], true) << "test_mode reads 1";
}

TEST(Ddhost, OutputThatCannotBeWrittenIsAFailure) {
  // Writes to /dev/full fail with ENOSPC. Each command must end with status 3 and this one line,
  // whether it prints a help text, a list or a dump.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", "--module", DD_TEST_MODULE_PATH},
        {"list"},
        {"--help"},
        // Output larger than a buffer fails while it is written, long before the end.
        {"dump", "--module", DD_MODULE_PATH},
        {"--version"}}) {
    std::string what;
    for (const std::string& argument : arguments) what += argument + " ";
    // The second argument of runDdhost here is the file that receives ddhost's output.
    const DdhostRun run = runDdhost(arguments, "/dev/full");
    EXPECT_EQ(run.status, 3) << what;
    EXPECT_EQ(run.err, "ddhost: cannot write the output: No space left on device\n") << what;
  }
}

// ddhost writing into a pipe whose reader is gone: the exit status (-1 when a
// signal ended it), the signal, and stderr. With `ignoreSigpipe`, ddhost
// starts with SIGPIPE ignored, else with its default action.
struct ClosedPipeRun {
  int status = -1;
  int signal = 0;
  std::string err;
};

// Runs ddhost through /bin/sh so that the shell can set SIGPIPE's disposition first. With exec,
// ddhost replaces the shell, and the wait status is ddhost's own.
ClosedPipeRun runIntoClosedPipe(const std::vector<std::string>& arguments, bool ignoreSigpipe) {
  ClosedPipeRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return run;
  }
  // The read end is closed before the spawn, so the pipe never has a reader and ddhost's first
  // write to it meets a broken pipe.
  close(pipeEnds[0]);  // no reader
  const ddhosttest::StderrFile errFile;
  // trap '' PIPE makes the shell ignore SIGPIPE. An ignored signal stays ignored across exec, so
  // ddhost starts with it ignored.
  std::string script = std::string(ignoreSigpipe ? "trap '' PIPE; " : "") + "exec " +
                       ddhosttest::shellQuoted(DDHOST_PATH);
  for (const std::string& argument : arguments) script += " " + ddhosttest::shellQuoted(argument);
  std::vector<std::string> argv = {"/bin/sh", "-c", script};
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe's write end becomes the child's stdout, and stderr is opened on the temporary file
  // below.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.path().c_str(), O_WRONLY | O_TRUNC, 0);
  // Whatever this process does with SIGPIPE, the shell starts with the default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  // Resets SIGPIPE to its default action in the child, whatever this test process has set. Without
  // that, the test without the trap would depend on the runner's own handling.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, pointers.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end is closed after the spawn, so only ddhost holds it.
  close(pipeEnds[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "posix_spawn failed";
    return run;
  }
  int waitStatus = 0;
  waitpid(pid, &waitStatus, 0);
  // Exactly one of the two is filled in: a status when ddhost exited, a signal when one ended it.
  // status stays -1 for a signal.
  if (WIFEXITED(waitStatus)) run.status = WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) run.signal = WTERMSIG(waitStatus);
  run.err = errFile.contents();
  return run;
}

// A closed pipe ends ddhost by SIGPIPE, quietly, as it ends any filter; where
// SIGPIPE is ignored, the write fails and ddhost says so with status 3.
TEST(Ddhost, AClosedPipeEndsDdhostQuietlyBySigpipe) {
  const std::vector<std::string> arguments = {"dump", "--module", DD_TEST_MODULE_PATH};
  const ClosedPipeRun quiet = runIntoClosedPipe(arguments, false);
  // Killed by the default SIGPIPE action, ddhost writes nothing to stderr.
  EXPECT_EQ(quiet.signal, SIGPIPE);
  EXPECT_EQ(quiet.err, "");
  const ClosedPipeRun ignoring = runIntoClosedPipe(arguments, true);
  // With SIGPIPE ignored, the write fails with EPIPE instead, and ddhost reports it like the
  // full-disk failure, with status 3.
  EXPECT_EQ(ignoring.status, 3);
  EXPECT_EQ(ignoring.err, "ddhost: cannot write the output: Broken pipe\n");
}

// An output stream into a string with room made beforehand: writing
// allocates nothing as long as the text fits.
class StringStream : public std::ostream {
 public:
  // The stream has no put area of its own, so every character written goes through the buffer's
  // overflow or xsputn.
  StringStream() : std::ostream(&m_buffer) {}
  const std::string& text() const { return m_buffer.text; }

 private:
  struct Buffer : std::streambuf {
    // The 4096 bytes are reserved up front, so appending within that capacity allocates nothing.
    // The allocation counts below then cover ddhost alone.
    Buffer() { text.reserve(4096); }
    int_type overflow(int_type c) override {
      if (c != traits_type::eof()) text.push_back(static_cast<char>(c));
      // Returning the character, not eof, tells the stream the write succeeded.
      return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      text.append(s, static_cast<std::size_t>(n));
      return n;
    }
    std::string text;
  };
  Buffer m_buffer;
};

// Memory that runs out while ddhost sets up and parses its command line
// ends in one message and status 1, whichever allocation fails.
TEST(Ddhost, OutOfMemoryWhileParsingEndsInOneMessage) {
  struct Case {
    std::vector<const char*> argv;
    // The commands below are bad input on purpose. Their answer, with enough memory, is this
    // message and status 2.
    std::string answer;  // stderr when memory suffices; status 2
  };
  for (const Case& c : std::vector<Case>{
           {{"ddhost", "dump", "--context", "x"},
            "ddhost: dump --context: needs a decimal integer, not \"x\"\n"},
           {{"ddhost", "list", "extra"},
            "ddhost: list: unexpected argument \"extra\" (see ddhost list --help)\n"},
       }) {
    // Runs the parse with the k-th allocation failing (none when 0); the
    // streams write into room made beforehand, so only ddhost allocates.
    const auto parse = [&](std::int64_t k) {
      StringStream out;
      StringStream err;
      // k = 0 arms nothing, which gives the reference run.
      if (k > 0) allocation_hook::failAllocation(k);
      const int status =
          ddhost::runCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), out, err);
      // The hook is disarmed as soon as ddhost returns, before the result is copied or compared,
      // so the test's own allocations never fail.
      allocation_hook::disarm();
      return std::pair{status, err.text()};
    };
    // The allocations of one clean parse give the range of k to try.
    const std::int64_t before = allocation_hook::allocations();
    ASSERT_EQ(parse(0), std::pair(2, c.answer));
    const std::int64_t made = allocation_hook::allocations() - before;
    // Each allocation in turn is made to fail. Either ddhost gives the normal answer, when that
    // allocation did not decide anything, or it gives status 1 and exactly "ddhost: out of
    // memory".
    for (std::int64_t k = 1; k <= made; ++k) {
      const auto [status, err] = parse(k);
      if (status == 2) {
        EXPECT_EQ(err, c.answer) << c.argv[1] << ", allocation " << k;
      } else {
        EXPECT_EQ(status, 1) << c.argv[1] << ", allocation " << k;
        EXPECT_EQ(err, "ddhost: out of memory\n") << c.argv[1] << ", allocation " << k;
      }
    }
  }
}

// A run of ddhost with one allocation failing answers soundly when it shows
// what the run without the failure showed, or says "ddhost: out of memory"
// alone with status 1 and prints nothing. Empty when it does, else what it showed.
std::string unsoundAnswer(const ddhosttest::AllocationFailureRun& run,
                          const ddhosttest::AllocationFailureRun& clean) {
  // The first sound case: the run is indistinguishable from the clean one, so the failed
  // allocation made no difference.
  if (run.status == clean.status && run.out == clean.out && run.err == clean.err) return "";
  // The second sound case: status 1, nothing on stdout, and the out-of-memory line alone.
  if (run.status == 1 && run.out.empty() && run.err == "ddhost: out of memory\n") return "";
  std::ostringstream what;
  what << "allocation " << run.failAt << ": ";
  // An unsound answer is told by the signal that ended the run, or else by its exit status, then
  // by stdout's size and by stderr.
  if (run.signal != 0) {
    what << "signal " << strsignal(run.signal);
  } else {
    what << "status " << run.status;
  }
  what << ", " << run.out.size() << " bytes on stdout, stderr: " << run.err;
  return what.str();
}

struct OutOfMemorySweep {
  // Also the upper bound of the allocations the sweep makes fail.
  std::int64_t allocations = 0;  // what the run without a failure made
  int unchanged = 0;
  int outOfMemory = 0;
  int unreached = 0;  // the run made fewer allocations than that
  std::vector<std::string> unsound;
};

// Runs `ddhost arguments` without a failing allocation, then with the 1st,
// (1 + stride)-th, (1 + 2 stride)-th ... failing, and says how each answered.
OutOfMemorySweep sweepOutOfMemory(const std::vector<std::string>& arguments, std::int64_t stride) {
  OutOfMemorySweep sweep;
  // {0} asks for one run with no failing allocation. It is both the reference and the count of
  // allocations.
  const ddhosttest::AllocationFailureRun clean =
      ddhosttest::runWithAllocationFailures(arguments, {0}).front();
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_GT(clean.made, 0) << "the allocation-failure library reported nothing";
  sweep.allocations = clean.made;
  std::vector<std::int64_t> failAt;
  // For example, with 40 allocations and a stride of 13, allocations 1, 14, 27 and 40 are made to
  // fail.
  for (std::int64_t k = 1; k <= clean.made; k += stride) failAt.push_back(k);
  for (const ddhosttest::AllocationFailureRun& run :
       ddhosttest::runWithAllocationFailures(arguments, failAt)) {
    // A run that never reached its failing allocation is counted here, and its answer is still
    // judged below.
    if (!run.reached) ++sweep.unreached;
    const std::string unsound = unsoundAnswer(run, clean);
    if (!unsound.empty()) {
      sweep.unsound.push_back(unsound);
    } else if (run.status == 0) {
      ++sweep.unchanged;
    } else {
      ++sweep.outOfMemory;
    }
  }
  return sweep;
}

// An allocation that fails anywhere in ddhost (the command line, the registry,
// loading the module and its start-up, its answers, the document) leaves the
// output unchanged or ends in "out of memory" and status 1, never a signal.
// Every 13th allocation of an info through the registry;
// DISABLED_OutOfMemoryAtEveryAllocation fails every allocation of four commands.
TEST(Ddhost, OutOfMemoryAnywhereEndsInOneMessage) {
  const frametest::TemporaryRegistry registry;
  // The full module is registered, so that info without --module goes through the registry to find
  // it.
  ASSERT_EQ(runDdhost({"register", "--module", DD_MODULE_PATH}).status, 0);
  const OutOfMemorySweep sweep = sweepOutOfMemory({"info"}, 13);
  EXPECT_THAT(sweep.unsound, ::testing::IsEmpty());
  // At least one failure must have ended in the out-of-memory message; otherwise the failures
  // never reached ddhost.
  EXPECT_GT(sweep.outOfMemory, 0);
}

// The full sweep, some minutes on 4 cores, outside CI: build/bin/unit_tests
// --gtest_also_run_disabled_tests --gtest_filter='*OutOfMemoryAtEveryAllocation'
TEST(Ddhost, DISABLED_OutOfMemoryAtEveryAllocation) {
  const frametest::TemporaryRegistry registry;
  ASSERT_EQ(runDdhost({"register", "--module", DD_MODULE_PATH}).status, 0);
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"list"},
           {"info"},
           {"dump", "--summary"},
           {"run", "method_select_relay", "--device", "manu_relay_number=4", "--answer", "1"}}) {
    // A stride of 1 makes every allocation fail in turn, one run each.
    const OutOfMemorySweep sweep = sweepOutOfMemory(arguments, 1);
    std::string command = "ddhost";
    for (const std::string& argument : arguments) command += " " + argument;
    // The tallies are printed for every command, and not only when unsound answers are found.
    std::cout << command << ": " << sweep.allocations << " allocations; unchanged "
              << sweep.unchanged << ", out of memory " << sweep.outOfMemory << ", unsound "
              << sweep.unsound.size() << "; unreached " << sweep.unreached << '\n';
    for (const std::string& unsound : sweep.unsound) std::cout << "  " << unsound << '\n';
    EXPECT_THAT(sweep.unsound, ::testing::IsEmpty()) << command;
  }
}

// A build tree that is moved still runs: the binaries find their libraries
// relative to where they lie, and none holds the build tree's path.
TEST(Ddhost, CopiedBinariesRunFromAnotherFolder) {
  namespace fs = std::filesystem;
  const ddhosttest::TemporaryDirectory copy;
  fs::create_directories(copy.path() / "bin");
  fs::create_directories(copy.path() / "lib");
  const fs::path libraries = fs::path(DD_MODULE_PATH).parent_path();
  // Only ddhost and its three libraries are copied, into bin and lib under a temporary folder.
  const fs::path ddhost = copy.path() / "bin" / fs::path(DDHOST_PATH).filename();
  fs::copy_file(DDHOST_PATH, ddhost);
  for (const char* library : {"liborv5x7dd.so", "libddobjectmodel.so", "libddhostlib.so"}) {
    fs::copy_file(libraries / library, copy.path() / "lib" / library);
  }
  // The build tree is the folder above ddhost's own bin directory.
  const std::string buildTree = fs::path(DDHOST_PATH).parent_path().parent_path().string();
  // Every copied file is read as raw bytes. None may contain the build tree's path, otherwise it
  // could still depend on the old location.
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(copy.path())) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.find(buildTree), std::string::npos) << file.path() << " holds " << buildTree;
  }

  const std::string module = (copy.path() / "lib" / "liborv5x7dd.so").string();
  // The copied ddhost is run on the copied module, so everything it loads comes from the new
  // folder.
  const DdhostRun run = runDdhost({"dump", "--module", module, "--summary"}, "", ddhost.string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const json summary = json::parse(run.out);
  EXPECT_EQ(summary["module"], module);
  // The counts of the full module's summary: a copy that loads the whole module gives the same
  // figures.
  EXPECT_EQ(summary["items"]["variable"], 207);
  EXPECT_EQ(summary["requested"], 584);
}

TEST(Ddhost, HelpDescribesSubcommandsRegistryAndValueSyntax) {
  const DdhostRun run = runDdhost({"--help"});
  EXPECT_EQ(run.status, 0);
  // Each text must occur somewhere in the general help, as a plain substring.
  for (const char* part :
       {"ddhost register --module PATH", "ddhost unregister [--module PATH]", "ddhost list",
        "ddhost info [--module PATH]", "--registration", "--summary", "$DTM_REGISTRY_DIR",
        "$XDG_DATA_HOME/dtm-registry", "~/.local/share/dtm-registry", "text:", "Exit status:"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " missing in:\n" << run.out;
  }
  // The examples of the value syntax quoted for the shell ('NAME=VALUE') set
  // variables the module has: one dump takes them all.
  const std::size_t from = run.out.find("VALUE is");
  ASSERT_NE(from, std::string::npos) << run.out;
  const std::string syntax = run.out.substr(from, run.out.find("\n\n", from) - from);
  std::vector<std::string> dump = {"dump", "--module", DD_MODULE_PATH};
  // Quotes are taken in pairs. After one assignment, open is set to its closing quote, so the
  // search for the next opening quote starts after it.
  for (std::size_t open = syntax.find('\''); open != std::string::npos;
       open = syntax.find('\'', open + 1)) {
    const std::size_t close = syntax.find('\'', open + 1);
    ASSERT_NE(close, std::string::npos) << syntax;
    const std::string assignment = syntax.substr(open + 1, close - open - 1);
    open = close;
    // For an example 'NAME=VALUE', the dump gains "--set NAME=VALUE --item NAME". A name the
    // module lacks would fail the single dump.
    dump.insert(dump.end(),
                {"--set", assignment, "--item", assignment.substr(0, assignment.find('='))});
  }
  // More than the three fixed arguments means at least one example was found.
  ASSERT_GT(dump.size(), 3u) << syntax;
  const DdhostRun set = runDdhost(dump);
  EXPECT_EQ(set.status, 0) << syntax;
  EXPECT_EQ(set.err, "") << syntax;
}

// The README says of each option and exit status what the help says, word for word.
TEST(Ddhost, ReadmeDescribesEveryOptionAsTheHelpDoes) {
  const std::string readme = ddhosttest::readmeText();
  ASSERT_FALSE(readme.empty()) << DD_README_PATH;
  for (const char* subcommand : {"register", "unregister", "info", "dump", "run"}) {
    const DdhostRun help = runDdhost({subcommand, "--help"});
    ASSERT_EQ(help.status, 0) << subcommand;
    std::istringstream lines(help.out);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
      // "  --set NAME=VALUE ...        A variable's value ..."
      if (!line.starts_with("  --") && !line.starts_with("  METHOD")) continue;
      // The first double blank after the indent separates the option from its description. For the
      // line in the comment above, the description is "A variable's value ...". Without a gap,
      // both finds return npos and the assertion fails.
      const std::size_t gap = line.find("  ", 2);
      const std::size_t text = line.find_first_not_of(' ', gap);
      ASSERT_NE(text, std::string::npos) << line;
      const std::string description = line.substr(text);
      ++options;
      EXPECT_NE(readme.find(description), std::string::npos)
          << subcommand << ": the README lacks \"" << description << "\"";
    }
    EXPECT_GT(options, 0) << subcommand;
    // Beside its options, what the subcommand takes and where the rest is.
    EXPECT_NE(help.out.find("  ddhost " + std::string(subcommand)), std::string::npos) << help.out;
    // Each subcommand's help must show its usage line and refer to the general help for the rest.
    EXPECT_NE(help.out.find("ddhost --help says"), std::string::npos) << help.out;
  }
  // The exit statuses, "  2  Bad input: ..." and its continued lines, as
  // "- `2`: Bad input: ..." in the README.
  const DdhostRun help = runDdhost({"--help"});
  const std::size_t start = help.out.find("Exit status:\n");
  ASSERT_NE(start, std::string::npos) << help.out;
  std::istringstream lines(help.out.substr(start));
  std::vector<std::string> statuses;
  for (std::string line; std::getline(lines, line);) {
    // A line indented by five blanks continues the previous status, and is joined to it with one
    // blank.
    if (line.starts_with("     ") && !statuses.empty()) {
      statuses.back() += " " + line.substr(line.find_first_not_of(' '));
    } else if (line.size() > 5 && line.starts_with("  ") && line.substr(3, 2) == "  ") {
      statuses.push_back("- `" + line.substr(2, 1) + "`: " + line.substr(5));
    }
  }
  // Four exit statuses are expected in the help.
  EXPECT_EQ(statuses.size(), 4u) << help.out;
  for (const std::string& status : statuses) {
    // The newline makes the README entry end where the help's entry ends, so a longer README entry
    // does not match.
    EXPECT_NE(readme.find(status + "\n"), std::string::npos) << "the README lacks " << status;
  }
}

// How many languages a label or help text carries for a host, which trims
// each language's text of its blanks: those whose text is then not empty.
int languagesCarried(const std::string& text) {
  // The markers split a text into its parts, with the first part being the English one. "Operating
  // mode  |de|Betriebsart" splits into "Operating mode  " and "Betriebsart", so it carries 2. A
  // part of blanks only does not count, so an empty or all-blank text carries 0.
  static const std::regex marker(R"(\|(de|fr|it|es)\|)");
  int languages = 0;
  for (std::sregex_token_iterator part(text.begin(), text.end(), marker, -1), end; part != end;
       ++part) {
    if (part->str().find_first_not_of(' ') != std::string::npos) ++languages;
  }
  return languages;
}

// The README's figures on labels, help texts, access keys and shortcuts, as
// a host finds them in the module's dump with no values set.
TEST(Ddhost, ReadmeCountsTheTextsAsAHostTrimsThem) {
  const DdhostRun run = runDdhost({"dump", "--module", DD_MODULE_PATH});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> kinds = {"variable", "menu", "method"};
  struct Tally {
    // Indexed by the number of languages, 0 to 5, so six places.
    std::map<std::string, std::array<int, 6>> byKind;  // per kind, texts by languages carried
    std::array<int, 6> all{};
    std::map<std::string, int> texts;  // per kind
    std::map<std::string, int> empty;  // per kind
    // Texts that are exactly one blank, counted among the empty ones as well.
    int blank = 0;                     // texts that are a single blank
  };
  Tally labels;
  Tally help;
  std::map<std::string, int> accessKeys;
  std::map<std::string, int> shortcuts;
  // Each text is counted by kind and by languages. One with 0 languages also counts as empty for
  // its kind.
  const auto count = [](Tally& tally, const std::string& kind, const std::string& text) {
    const int languages = languagesCarried(text);
    ++tally.byKind[kind][languages];
    ++tally.all[languages];
    ++tally.texts[kind];
    if (languages == 0) ++tally.empty[kind];
    if (text == " ") ++tally.blank;
  };
  const json dumped = json::parse(run.out);
  for (const json& item : dumped["items"]) {
    const std::string kind = item["kind"];
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
    // An item without a label counts as an empty label, so every variable, menu and method adds
    // one label.
    const std::string label = item.value("label", "");
    count(labels, kind, label);
    if (label.find('&') != std::string::npos) ++accessKeys[kind];
    if (label.find('\t') != std::string::npos) ++shortcuts[kind];
    // Help texts are counted only where present and not empty, so their total can be smaller than
    // the labels'.
    if (const std::string text = item.value("help", ""); !text.empty()) count(help, kind, text);
  }

  // As the README words them: "17 variables, 2 menus, 13 methods".
  const auto perKind = [&](const std::map<std::string, int>& counts) {
    std::string text;
    for (const std::string& kind : kinds) {
      // Kinds that are missing or at 0 are left out. "s" is added for any count but 1, so a single
      // menu reads "1 menu".
      const int n = counts.contains(kind) ? counts.at(kind) : 0;
      if (n == 0) continue;
      text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + kind + (n == 1 ? "" : "s");
    }
    return text;
  };
  const auto total = [](const std::map<std::string, int>& counts) {
    int n = 0;
    // Adds up all kinds, for the "Of the N labels" figure.
    for (const auto& [kind, count] : counts) n += count;
    return std::to_string(n);
  };
  // "125 carry five languages, ... and 54 English only; 32 are empty (...), 12 of them a single
  // blank."
  const auto languages = [&](const Tally& tally) {
    const auto n = [&](int languages) { return std::to_string(tally.all[languages]); };
    std::string empty;
    // The empty texts are phrased in the singular for one and in the plural for more. Nothing is
    // added when there are none.
    if (tally.all[0] == 1) {
      empty =
          "; 1 is empty (" + perKind(tally.empty) + ")" + (tally.blank ? ", a single blank" : "");
    } else if (tally.all[0] > 1) {
      empty = "; " + n(0) + " are empty (" + perKind(tally.empty) + ")" +
              (tally.blank ? ", " + std::to_string(tally.blank) + " of them a single blank" : "");
    }
    // Counts from five languages down to one, where one means English only, as the README words
    // them.
    return n(5) + " carry five languages, " + n(4) + " four, " + n(3) + " three, " + n(2) +
           " two and " + n(1) + " English only" + empty + ".";
  };
  std::string byKind;
  for (const std::string& kind : kinds) {
    const std::array<int, 6>& n = labels.byKind[kind];
    // Per kind, the counts for five down to one languages joined by slashes, for example
    // "variables a/b/c/d/e".
    byKind += (byKind.empty() ? "" : ", ") + kind + "s " + std::to_string(n[5]) + "/" +
              std::to_string(n[4]) + "/" + std::to_string(n[3]) + "/" + std::to_string(n[2]) + "/" +
              std::to_string(n[1]);
  }
  // The README's lines joined: the figures run across them.
  std::string readme = ddhosttest::readmeText();
  // Newlines become blanks, so a figure that wraps onto the next README line is still found whole.
  std::replace(readme.begin(), readme.end(), '\n', ' ');
  for (const std::string& figures :
       {"Of the " + total(labels.texts) + " labels (every variable, menu and method), " +
            languages(labels),
        "five/four/three/two/one languages: " + byKind + ".",
        "Of the " + total(help.texts) + " help texts (" + perKind(help.texts) + "), " +
            languages(help),
        "access key (those of " + std::to_string(accessKeys["menu"]) + " menus and " +
            std::to_string(accessKeys["method"]) + " methods)",
        "shortcut after a tab (" + std::to_string(shortcuts["method"]) + " method labels:"}) {
    EXPECT_NE(readme.find(figures), std::string::npos) << "the README lacks: " << figures;
  }
  // Only methods may have a tab in their label, so the map must hold exactly one kind.
  EXPECT_EQ(shortcuts.size(), 1u) << "shortcuts on other labels than methods'";
}

}  // namespace
}  // namespace host_ddhost_test
