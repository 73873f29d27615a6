// ddhost register / list / info / unregister end to end, and dump finding
// the module through the registry: the built programs, each test with a
// registry of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DdhostRunner.h"
#include "frame_test_support.h"
#include "platform/registry/RegistryStore.h"

namespace frame_ddhost_test {
namespace {

using ddhosttest::DdhostRun;
namespace fs = std::filesystem;
using nlohmann::ordered_json;

class FrameDdhost : public ::testing::Test {
 protected:
  // In `directory`, or in this process's current directory when that is empty.
  DdhostRun ddhost(const std::vector<std::string>& arguments,
                   const fs::path& directory = {}) const {
    return ddhosttest::runDdhost(arguments, "", DDHOST_PATH, directory.string());
  }
  // Runs ddhost, expects success, and parses what it printed.
  ordered_json json(const std::vector<std::string>& arguments,
                    const fs::path& directory = {}) const {
    const DdhostRun run = ddhost(arguments, directory);
    EXPECT_EQ(run.status, 0) << arguments.front() << ": " << run.err;
    return ordered_json::parse(run.out, nullptr, false);
  }

  frametest::TemporaryRegistry registry;
};

TEST_F(FrameDdhost, RegisterFindDescribeUnregister) {
  const DdhostRun registered = ddhost({"register", "--module", DD_MODULE_PATH});
  ASSERT_EQ(registered.status, 0) << registered.err;

  const ordered_json list = json({"list"});
  ASSERT_EQ(list.size(), 1u) << list.dump(2);
  EXPECT_EQ(list[0]["name"], frametest::kDeviceName);
  EXPECT_EQ(list[0]["values"]["DLLPATH"], DD_MODULE_PATH);

  // No --module: the registered module answers.
  const ordered_json info = json({"info"});
  std::vector<std::string> queries;
  for (const auto& [query, answer] : info.items()) queries.push_back(query);
  EXPECT_EQ(queries, (std::vector<std::string>{"GetFirstNumber",
                                               "GetManufacturerId",
                                               "GetResourceId",
                                               "GetBitmapId",
                                               "GetVendorName",
                                               "GetIdentNumber",
                                               "GetIconId",
                                               "GetSecondBitmapId",
                                               "GetDeviceName",
                                               "GetDescription",
                                               "GetSecondNumber",
                                               "GetHelpFileName",
                                               "GetStandardItemName",
                                               "GetNamesWithValues",
                                               "GetValueForName",
                                               "GetCommunicationItemName",
                                               "GetModulePathWithoutExtension",
                                               "GetModulePath",
                                               "GetVersionLabel",
                                               "GetModuleVersion",
                                               "GetSecondVersion",
                                               "GetTechnicalDescription",
                                               "GetBuildDate"}));
  EXPECT_EQ(info["GetVendorName"], "Quorlin");
  EXPECT_EQ(info["GetModulePath"], DD_MODULE_PATH);
  EXPECT_EQ(info["GetStandardItemName"].size(), 32u);  // roles 0-20 and 10000-10010
  EXPECT_EQ(info["GetStandardItemName"]["14"], "DTM_trend_menu");
  EXPECT_EQ(info["GetStandardItemName"]["10007"], "DTM_trend_menu");
  EXPECT_EQ(info["GetStandardItemName"]["3"], "");
  EXPECT_EQ(info["GetCommunicationItemName"], ordered_json({{"0", "__KSB__CommunicationMenu"},
                                                            {"1", "__KSB__BusAddress"},
                                                            {"2", "phys_tag_desc"},
                                                            {"3", ""},
                                                            {"4", ""},
                                                            {"5", ""}}));
  EXPECT_EQ(info["GetValueForName"], ordered_json::object());

  const ordered_json dump = json({"dump", "--item", "manu_mode"});
  ASSERT_EQ(dump["items"].size(), 1u) << dump.dump(2);
  EXPECT_EQ(dump["items"][0]["name"], "manu_mode");

  // The README's main command: the summary of the registered module.
  const ordered_json summary = json({"dump", "--summary"});
  EXPECT_EQ(summary["module"], DD_MODULE_PATH);
  EXPECT_GT(summary["items"]["variable"], 0) << summary.dump(2);
  EXPECT_GT(summary["with_attributes"], 0) << summary.dump(2);
  EXPECT_LE(summary["with_attributes"], summary["requested"]) << summary.dump(2);
  EXPECT_EQ(summary["errors"], 0) << summary.dump(2);

  const DdhostRun unregistered = ddhost({"unregister"});
  ASSERT_EQ(unregistered.status, 0) << unregistered.err;
  EXPECT_EQ(json({"list"}), ordered_json::array());
}

// The subcommands that load the registered module when no --module is given.
const std::vector<std::vector<std::string>> kCommandsOfTheRegisteredModule = {
    {"info"}, {"dump"}, {"run", "method_select_relay"}, {"unregister"}};

TEST_F(FrameDdhost, WithoutARegisteredModuleTheUserIsTold) {
  for (const std::vector<std::string>& arguments : kCommandsOfTheRegisteredModule) {
    const DdhostRun run = ddhost(arguments);
    EXPECT_EQ(run.status, 2) << arguments.front();
    EXPECT_TRUE(run.err.starts_with("ddhost: " + arguments.front() + ": no module is registered"))
        << arguments.front() << ": " << run.err;
    EXPECT_EQ(run.out, "") << arguments.front();
  }
  // A module without the frame's exports cannot register or describe itself.
  for (const char* command : {"register", "info"}) {
    const DdhostRun run = ddhost({command, "--module", DD_TEST_MODULE_PATH});
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_NE(run.err.find("has no export"), std::string::npos) << command << ": " << run.err;
  }
}

// A registered module that is gone: each subcommand that loads it says so,
// naming itself (no option gave the path) and quoting the path.
TEST_F(FrameDdhost, ARegisteredModuleThatIsGoneIsNamed) {
  const fs::path module = registry.directory() / "gone module" / "liborv5x7dd.so";
  fs::create_directories(module.parent_path());
  fs::copy_file(DD_MODULE_PATH, module);
  ASSERT_EQ(ddhost({"register", "--module", module.string()}).status, 0);
  fs::remove(module);
  for (const std::vector<std::string>& arguments : kCommandsOfTheRegisteredModule) {
    const DdhostRun run = ddhost(arguments);
    EXPECT_EQ(run.status, 2) << arguments.front();
    EXPECT_EQ(run.err, "ddhost: " + arguments.front() + ": cannot load module \"" +
                           module.string() + "\": No such file or directory\n");
  }
}

// A module named without a slash is the file in the current directory, not
// the one of that name the loader would find on its library path: the copy
// registers its absolute path, describes itself, and is loaded back from the
// registry as the copy.
TEST_F(FrameDdhost, ANameWithoutASlashIsTheFileInTheCurrentDirectory) {
  const fs::path folder = registry.directory() / "copy";
  fs::create_directories(folder);
  const std::string name = fs::path(DD_MODULE_PATH).filename().string();
  fs::copy_file(DD_MODULE_PATH, folder / name);
  // The module asks the system for the current directory: no link in it.
  const std::string copy = (fs::canonical(folder) / name).string();

  const DdhostRun registered = ddhost({"register", "--module", name}, folder);
  ASSERT_EQ(registered.status, 0) << registered.err;
  EXPECT_EQ(json({"list"})[0]["values"]["DLLPATH"], copy);
  EXPECT_EQ(json({"info", "--module", name}, folder)["GetModulePath"], copy);
  EXPECT_EQ(json({"info"})["GetModulePath"], copy);
}

// The README's ddhost examples, pasted in order into a shell at the
// repository root (here a directory whose build/ is this build): each
// succeeds and says nothing on stderr. Before them, its NAME=VALUE examples
// each pass as one --set argument.
TEST_F(FrameDdhost, ReadmeExamplesRunInOrder) {
  const std::string readme = ddhosttest::readmeText();
  const std::size_t start = readme.find("\n## Using ddhost\n");
  ASSERT_NE(start, std::string::npos) << DD_README_PATH;
  const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);

  // `NAME=VALUE` or `'NAME=VALUE'` in the text: a notice is fine, a refusal is not.
  std::string assignments;
  for (std::size_t open = section.find('`'); open != std::string::npos;
       open = section.find('`', open + 1)) {
    const std::size_t close = section.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string span = section.substr(open + 1, close - open - 1);
    open = close;
    const std::size_t name = span.starts_with('\'') ? 1 : 0;
    const std::size_t equals = span.find('=');
    if (equals == std::string::npos || equals == name ||
        span.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", name) != equals) {
      continue;
    }
    assignments += " --item " + span.substr(name, equals - name) + " --set " + span;
  }
  ASSERT_NE(assignments.find("phys_tag_desc"), std::string::npos) << section;
  std::string examples;
  std::istringstream lines(section);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("    ")) examples += line.substr(4) + "\n";
  }
  ASSERT_NE(examples.find("ddhost unregister"), std::string::npos) << examples;

  const fs::path root = registry.directory() / "repository";
  fs::create_directories(root / "build");
  fs::create_directory_symlink(fs::path(DDHOST_PATH).parent_path(), root / "build" / "bin");
  fs::create_directory_symlink(fs::path(DD_MODULE_PATH).parent_path(), root / "build" / "lib");
  // Whatever fails is named; what succeeds prints nothing here.
  const std::string script = "set -e\ntrap 'echo \"failed: $BASH_COMMAND\" >&2' ERR\ncd " +
                             ddhosttest::shellQuoted(root.string()) + "\nexec >/dev/null\n" +
                             "build/bin/ddhost dump --module build/lib/liborv5x7dd.so" +
                             assignments + " 2>/dev/null\n" + examples;
  const DdhostRun run = ddhosttest::runDdhost({"-c", script}, "", "bash");
  EXPECT_EQ(run.status, 0) << script << run.err;
  EXPECT_EQ(run.err, "") << script;
}

// A registry that cannot be changed: register and unregister name what is in
// the way and the system's reason (the exports only say that they failed).
TEST_F(FrameDdhost, ARegistryThatRefusesMakesRegisterFailWithTheReason) {
  std::ofstream(registry.root()) << "not a directory";
  const std::string root = registry.root().string();
  for (const char* command : {"register", "unregister"}) {
    const DdhostRun run = ddhost({command, "--module", DD_MODULE_PATH});
    EXPECT_EQ(run.status, 2) << command;
    const std::string call =
        std::string(command) == "register" ? "DllRegisterServer" : "DllUnregisterServer";
    EXPECT_EQ(run.err, "ddhost: " + call + " of " + DD_MODULE_PATH +
                           " returned 0x80040201 (registry at " + root + "): cannot use " + root +
                           ": Not a directory\n");
  }
  const DdhostRun list = ddhost({"list"});
  EXPECT_EQ(list.status, 2);
  EXPECT_EQ(list.err, "ddhost: registry at " + root + ": opening failed: not a directory\n");
}

// Roots around the longest that the registry takes for the module's key
// (its own check says which), and around the lengths where the key's files,
// the key and the keys above it would no longer keep a path: each root
// either works throughout, or its first registration is refused, naming the
// key and the reason, and leaves nothing that list or unregister stumble on.
// The same for a root that is not there yet, below a directory that is.
TEST_F(FrameDdhost, ALongRootWorksThroughoutOrIsRefusedAtOnce) {
  const std::string keyBelowRoot =
      "/HKEY_LOCAL_MACHINE/SOFTWARE/Kestrabuild/PB/DTMs/E15/"
      "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  // The file of the longest of its five values.
  const std::size_t longestValue = std::string("WriteNotAvailableVariablesToDevice.value").size();
  std::size_t limit = PATH_MAX;
  while (!keyHasRoom(std::string(limit, 'r') + "/HKEY_LOCAL_MACHINE",
                     std::string(limit, 'r') + keyBelowRoot, longestValue)) {
    --limit;
  }
  const std::string module = DD_MODULE_PATH;
  struct Case {
    std::size_t length;
    bool made = true;  // else only the directory above the root is there
  };
  const Case cases[] = {
      {limit},        {limit + 1},        {3944},        {3945},       {3989}, {3990}, {4040},
      {limit, false}, {limit + 1, false}, {3915, false}, {4040, false}};
  for (const auto& [length, made] : cases) {
    const std::string row = std::to_string(length) + (made ? "" : ", the root not made");
    std::string path = (registry.directory() / std::to_string(length)).string();
    if (!made) path += "-missing";
    while (length - path.size() > 201) path += '/' + std::string(200, 'l');
    path += '/' + std::string(length - path.size() - 1, 'l');
    const fs::path root = path;
    fs::create_directories(made ? root : root.parent_path());
    registry.pointRootAt(root);
    const bool fits = length <= limit;
    const std::string refused =
        "ddhost: DllRegisterServer of " + module + " returned 0x80040201 (registry at " + path +
        "): cannot write in " + path + keyBelowRoot + ": File name too long\n";
    const auto registers = [&](const char* round) {
      const DdhostRun run = ddhost({"register", "--module", module});
      EXPECT_EQ(run.status, fits ? 0 : 2) << row << ", " << round << ": " << run.err;
      EXPECT_EQ(run.err, fits ? "" : refused) << row << ", " << round;
    };
    registers("first");
    const DdhostRun list = ddhost({"list"});
    EXPECT_EQ(list.status, 0) << row << ": " << list.err;
    EXPECT_EQ(ordered_json::parse(list.out, nullptr, false).size(), fits ? 1u : 0u) << row;
    registers("again");
    const DdhostRun unregistered = ddhost({"unregister", "--module", module});
    EXPECT_EQ(unregistered.status, 0) << row << ": " << unregistered.err;
    EXPECT_EQ(unregistered.err, "") << row;
    std::error_code tooLong;
    EXPECT_FALSE(fs::exists(path + keyBelowRoot, tooLong)) << row;
    EXPECT_EQ(fs::is_empty(made ? root : root.parent_path()), !fits)
        << row << ": nothing is left where nothing was written";
  }
  registry.pointRootAt(registry.root());
}

// ddhost run with no other open files than stdin, stdout and stderr, and
// room for at most limit; what it printed to stdout is not kept.
DdhostRun ddhostWithFileLimit(const std::vector<std::string>& arguments, rlim_t limit) {
  DdhostRun run;
  const ddhosttest::StderrFile errFile;
  std::vector<std::string> words = {DDHOST_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(errFile.path().c_str(), O_WRONLY | O_TRUNC);
    const int out = open("/dev/null", O_WRONLY);
    const rlimit files{limit, limit};
    if (err < 0 || out < 0 || dup2(err, 2) < 0 || dup2(out, 1) < 0 || close_range(3, ~0U, 0) != 0 ||
        setrlimit(RLIMIT_NOFILE, &files) != 0)
      _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  run.status = frametest::waitForChild(child);
  run.err = errFile.contents();
  return run;
}

// A registration needs a few open files, however deep the key's subkeys;
// where there are too few, the failure names the limit (the module itself
// still loads).
TEST_F(FrameDdhost, TooFewOpenFilesAreNamed) {
  const fs::path key =
      registry.deviceTypesDirectory() / "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  ASSERT_EQ(ddhost({"register", "--module", DD_MODULE_PATH}).status, 0);
  const fs::path deepest = frametest::addDeepSubkeys(key);
  const std::vector<std::string> registerModule = {"register", "--module", DD_MODULE_PATH};
  const DdhostRun enough = ddhostWithFileLimit(registerModule, 14);
  EXPECT_EQ(enough.status, 0) << enough.err;
  bool named = false;
  for (rlim_t limit = 13; limit >= 6; --limit) {
    const DdhostRun run = ddhostWithFileLimit(registerModule, limit);
    if (run.status == 0) continue;
    EXPECT_EQ(run.status, 2) << "limit " << limit << ": " << run.err;
    EXPECT_TRUE(run.err.ends_with(": Too many open files\n"))
        << "limit " << limit << ": " << run.err;
    named = true;
  }
  EXPECT_TRUE(named) << "registered with 6 open files";
  EXPECT_TRUE(fs::is_regular_file(deepest / "Setting.value"));
}

// Runs work in a child with a mount namespace of its own, where a small
// file system in memory is mounted at directory; kChildSkipped where that
// is not allowed.
int runWithSmallFileSystem(const fs::path& directory, const std::function<int()>& work) {
  return frametest::runInChild([&] {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("registry-test", directory.c_str(), "tmpfs", 0, "size=256k,nr_inodes=64") != 0)
      return frametest::kChildSkipped;
    return work();
  });
}

// Fills the file system of directory up, its blocks or its inodes, but for
// left of them.
void fillUp(const fs::path& directory, bool inodes, int left) {
  const std::string block(4096, 'x');
  int fillers = 0;
  for (bool full = false; !full; ++fillers) {
    std::ofstream file(directory / ("filler" + std::to_string(fillers)));
    full = !file || !inodes;
    while (file && !inodes && file << block && file.flush()) {
    }
  }
  if (inodes) {
    for (int i = 0; i < left; ++i) fs::remove(directory / ("filler" + std::to_string(i)));
  } else {
    const fs::path filler = directory / "filler0";
    fs::resize_file(filler, fs::file_size(filler) - static_cast<std::uintmax_t>(left) * 4096);
  }
}

// A registry on a small file system mounted at mounted
// (runWithSmallFileSystem), and what register says when it fails.
struct SmallRegistry {
  fs::path mounted;
  fs::path root = mounted / "registry";
  fs::path key = root / "HKEY_LOCAL_MACHINE" / "SOFTWARE" / "Kestrabuild" / "PB" / "DTMs" / "E15" /
                 "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";

  std::string refused(const std::string& problem) const {
    return "ddhost: DllRegisterServer of " + std::string(DD_MODULE_PATH) +
           " returned 0x80040201 (registry at " + root.string() + "): " + problem + "\n";
  }
};

// A file system without room or without inodes, or with fewer than the
// change needs left, for a first registration (also where the root is not
// made yet) and for a rewrite (of a key with subkeys eight deep, which
// brings a directory for each): register names the key and the reason
// with status 2, and registers once there is room again.
TEST_F(FrameDdhost, AFullFileSystemIsNamed) {
  const SmallRegistry small{registry.directory() / "small"};
  fs::create_directory(small.mounted);
  const std::string expected =
      small.refused("cannot write " + small.key.string() + ": No space left on device");
  const fs::path report = registry.directory() / "report";
  struct Case {
    const char* full;
    bool inodes;
    bool rewrite;
    int left = 0;
    bool subkeys = false;
    bool rootMade = true;
  };
  const Case cases[] = {{"blocks, first registration", false, false},
                        {"blocks, rewrite", false, true},
                        {"inodes, first registration", true, false},
                        {"inodes, rewrite", true, true},
                        {"4 blocks left, first registration", false, false, 4},
                        {"4 blocks left, rewrite", false, true, 4},
                        {"4 blocks left, rewrite with subkeys", false, true, 4, true},
                        {"6 inodes left, rewrite with subkeys", true, true, 6, true},
                        {"inodes, the root not made", true, false, 0, false, false},
                        {"blocks, the root not made", false, false, 0, false, false}};
  for (const Case& c : cases) {
    // What the child saw: each run's status and messages.
    const int status = runWithSmallFileSystem(small.mounted, [&] {
      registry.pointRootAt(small.root);
      if (c.rootMade) fs::create_directory(small.root);
      std::ofstream out(report);
      if (c.rewrite) out << ddhost({"register", "--module", DD_MODULE_PATH}).status << '\n';
      if (c.subkeys) frametest::addDeepSubkeys(small.key);
      fillUp(small.mounted, c.inodes, c.left);
      const DdhostRun full = ddhost({"register", "--module", DD_MODULE_PATH});
      out << full.status << '\n' << full.err;
      std::vector<fs::path> fillers;
      for (const fs::directory_entry& entry : fs::directory_iterator(small.mounted)) {
        if (entry.path().filename().string().starts_with("filler")) fillers.push_back(entry);
      }
      for (const fs::path& filler : fillers) fs::remove(filler);
      const DdhostRun mended = ddhost({"register", "--module", DD_MODULE_PATH});
      out << mended.status << '\n' << mended.err;
      return 0;
    });
    if (status == frametest::kChildSkipped)
      GTEST_SKIP() << "mounting a file system is not allowed here";
    ASSERT_EQ(status, 0) << c.full;
    std::ifstream in(report);
    const std::string seen(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(seen, std::string(c.rewrite ? "0\n" : "") + "2\n" + expected + "0\n") << c.full;
  }
}

// What is in the way of a rewrite is named, not the room left, also where
// less is left than the rewrite needs; and room is named only where less
// is left than what the rewrite makes (in memory, a directory takes no
// block). Each row: register's status and message, then the reason-finder's
// own answer.
TEST_F(FrameDdhost, WhatIsInTheWayIsNamedBeforeTheRoomLeft) {
  const SmallRegistry small{registry.directory() / "small"};
  fs::create_directory(small.mounted);
  const fs::path report = registry.directory() / "report";
  constexpr int kNotMade = 3;
  // Each puts something in the key and gives the problem then named, empty
  // for none; nothing where it cannot be made here.
  const auto longPath = [&]() -> std::optional<std::string> {
    fs::create_directory(small.key / "Deep");
    const fs::path deepest = frametest::valueAtPathLength(small.key / "Deep", 4090);
    return "cannot move " + deepest.string() + ": File name too long";
  };
  const auto immutableFile = [&]() -> std::optional<std::string> {
    const fs::path file = frametest::addDeepSubkeys(small.key) / "Setting.value";
    if (!frametest::setInodeFlag(file, FS_IMMUTABLE_FL, true)) return std::nullopt;
    return "cannot remove " + file.string() + ": Operation not permitted";
  };
  const auto deepSubkeys = [&]() -> std::optional<std::string> {
    frametest::addDeepSubkeys(small.key);
    return "";
  };
  struct Case {
    const char* inTheWay;
    int blocksLeft;
    std::function<std::optional<std::string>()> put;
  };
  const Case cases[] = {{"a 4,090-byte path in a subkey", 10, longPath},
                        {"a 4,090-byte path in a subkey, no room", 0, longPath},
                        {"an immutable file eight subkeys deep", 8, immutableFile},
                        {"an immutable file eight subkeys deep, no room", 0, immutableFile},
                        {"nothing, subkeys eight deep, room for their values", 5, deepSubkeys}};
  std::string notMade;
  for (const Case& c : cases) {
    const int status = runWithSmallFileSystem(small.mounted, [&] {
      registry.pointRootAt(small.root);
      fs::create_directory(small.root);
      if (ddhost({"register", "--module", DD_MODULE_PATH}).status != 0) return 1;
      const std::optional<std::string> named = c.put();
      if (!named) return kNotMade;
      fillUp(small.mounted, false, c.blocksLeft);
      const DdhostRun run = ddhost({"register", "--module", DD_MODULE_PATH});
      std::ofstream(report) << *named << '\n'
                            << run.status << '\n'
                            << run.err
                            << regChangeProblem(frametest::kDeviceKey, RegChange::Write,
                                                kRegisteredValueCount);
      return 0;
    });
    if (status == frametest::kChildSkipped)
      GTEST_SKIP() << "mounting a file system is not allowed here";
    if (status == kNotMade) {
      notMade += std::string(notMade.empty() ? "" : ", ") + c.inTheWay;
      continue;
    }
    ASSERT_EQ(status, 0) << c.inTheWay;
    std::ifstream in(report);
    std::string problem;
    std::getline(in, problem);
    const std::string seen(std::istreambuf_iterator<char>(in), {});
    const std::string said = problem.empty() ? "0\n" : "2\n" + small.refused(problem);
    EXPECT_EQ(seen, said + problem) << c.inTheWay;
  }
  if (!notMade.empty()) GTEST_SKIP() << "cannot be made here: " << notMade;
}

// Something that is not a directory at the device's key: list names it and
// shows the rest; unregister removes it; register replaces it.
TEST_F(FrameDdhost, AnythingButAKeyAtTheDevicesKeyIsNamedRemovedAndReplaced) {
  const fs::path key =
      registry.deviceTypesDirectory() / "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  const fs::path elsewhere = registry.directory() / "elsewhere";
  struct Case {
    const char* damage;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"a file", [&] { std::ofstream(key) << "x"; }},
      {"a link to a directory", [&] { fs::create_directory_symlink(elsewhere, key); }},
  };
  fs::create_directories(elsewhere);
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    // Another device type beside it, which stays listed.
    fs::create_directories(registry.deviceTypesDirectory() / "Other");
    c.arrange();
    const DdhostRun list = ddhost({"list"});
    EXPECT_EQ(list.status, 2) << c.damage;
    EXPECT_EQ(list.err, "ddhost: registry at " + registry.root().string() + ": the values of " +
                            frametest::kDeviceKey + " cannot be read: not a directory\n")
        << c.damage;
    // No device type: only named.
    const ordered_json listed = ordered_json::parse(list.out, nullptr, false);
    ASSERT_EQ(listed.size(), 1u) << c.damage << ": " << list.out;
    EXPECT_EQ(listed[0]["name"], "Other") << c.damage;

    const DdhostRun unregistered = ddhost({"unregister", "--module", DD_MODULE_PATH});
    EXPECT_EQ(unregistered.status, 0) << c.damage << ": " << unregistered.err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(key))) << c.damage;
    EXPECT_TRUE(fs::is_directory(elsewhere)) << c.damage;

    c.arrange();
    const DdhostRun registered = ddhost({"register", "--module", DD_MODULE_PATH});
    EXPECT_EQ(registered.status, 0) << c.damage << ": " << registered.err;
    EXPECT_EQ(json({"list"}).size(), 2u) << c.damage;
  }
}

// Something beside the device's key that is no key is no second device
// type: list names it with its reason, its name escaped as in every
// message, and choosing the registered module passes over it with one line.
TEST_F(FrameDdhost, WhatIsNoKeyBesideTheDevicesKeyIsNamedAndPassedOver) {
  struct Stray {
    const char* fileName;  // in E15
    const char* shown;     // its name in a message
  };
  // In the order listed: by name, without regard to case.
  const Stray strays[] = {
      {"Escape%1B%5B31m", "Escape\\x1B[31m"},
      {"Line%0ABreak", "Line\\nBreak"},
      {"Stray", "Stray"},
  };
  ASSERT_EQ(ddhost({"register", "--module", DD_MODULE_PATH}).status, 0);
  const std::string place = "ddhost: registry at " + registry.root().string() + ": ";
  std::string named;
  std::string passedOver;
  for (const Stray& stray : strays) {
    std::ofstream(registry.deviceTypesDirectory() / stray.fileName) << "x";
    const std::string key = std::string(kDeviceTypesKey) + '\\' + stray.shown;
    named += place + "the values of " + key + " cannot be read: not a directory\n";
    passedOver += place + "passed over " + key + ", which is no key: not a directory\n";
  }

  const DdhostRun list = ddhost({"list"});
  EXPECT_EQ(list.status, 2);
  EXPECT_EQ(list.err, named);
  const ordered_json listed = ordered_json::parse(list.out, nullptr, false);
  ASSERT_EQ(listed.size(), 1u) << list.out;
  EXPECT_EQ(listed[0]["name"], frametest::kDeviceName);
  for (const char* command : {"info", "unregister"}) {
    const DdhostRun run = ddhost({command});
    EXPECT_EQ(run.status, 0) << command << ": " << run.err;
    EXPECT_EQ(run.err, passedOver) << command;
  }
}

TEST_F(FrameDdhost, ReadingCommandsCreateNothing) {
  const fs::path absent = registry.directory() / "absent";
  registry.pointRootAt(absent / "registry");
  const DdhostRun list = ddhost({"list"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "[]\n");
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"info"}, {"dump"}}) {
    const DdhostRun run = ddhost(arguments);
    EXPECT_EQ(run.err, "ddhost: " + arguments.front() + ": no module is registered in " +
                           (absent / "registry").string() +
                           "; give --module, or run ddhost register --module PATH\n");
  }
  EXPECT_EQ(ddhost({"info", "--module", DD_MODULE_PATH}).status, 0);
  EXPECT_FALSE(fs::exists(absent));
}

// A command line names one subcommand: another's name, or "++", after it is
// an argument like any other, refused as one (run takes it as its METHOD),
// and nothing runs: the registered key stays as it was, not even rewritten.
TEST_F(FrameDdhost, ASecondSubcommandNameIsAnArgumentAndNothingRuns) {
  ASSERT_EQ(ddhost({"register", "--module", DD_MODULE_PATH}).status, 0);
  const fs::path key =
      registry.deviceTypesDirectory() / "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  const auto inode = [&] {
    struct stat info {};
    EXPECT_EQ(::stat(key.c_str(), &info), 0) << key;
    return info.st_ino;
  };
  const ino_t before = inode();
  const std::string listed = ddhost({"list"}).out;
  const std::vector<std::string> subcommands = {"register", "unregister", "list",
                                                "info",     "dump",       "run"};
  std::vector<std::string> words = subcommands;
  words.push_back("++");
  for (const std::string& subcommand : subcommands) {
    for (const std::string& word : words) {
      const DdhostRun run = ddhost({subcommand, word});
      const std::string expected = subcommand == "run"
                                       ? "run: unknown method \"" + word + "\""
                                       : subcommand + ": unexpected argument \"" + word +
                                             "\" (see ddhost " + subcommand + " --help)";
      EXPECT_EQ(run.status, 2) << subcommand << " " << word;
      EXPECT_EQ(run.out, "") << subcommand << " " << word;
      EXPECT_EQ(run.err, "ddhost: " + expected + "\n") << subcommand << " " << word;
    }
  }
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(ddhost({"list"}).out, listed);
}

// A damaged value hides neither the key nor the other values: list shows
// what it can, names the damage and fails; unregister still removes the key.
TEST_F(FrameDdhost, ADamagedValueIsNamedAndTheKeyStillUnregisters) {
  const fs::path key =
      registry.deviceTypesDirectory() / "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  const std::string problem = "registry at " + registry.root().string() + ": value ";
  const std::string ofKey = std::string(" of ") + frametest::kDeviceKey + " cannot be read: ";
  struct Case {
    const char* value;
    const char* contents;  // of its file; a larger one for the size limit
    std::uintmax_t size;
    const char* reason;
    std::vector<std::string> unregister;  // the arguments that still remove the key
  };
  const Case cases[] = {
      {"Description", "", 0, "damaged: not in the registry's file format", {"unregister"}},
      {"TechnicalDescription",
       "1 20\ncut",
       0,
       "damaged: not in the registry's file format",
       {"unregister"}},
      {"DLLPATH",
       "1 1000000\n",
       1000010,
       "larger than 65536 bytes",
       {"unregister", "--module", DD_MODULE_PATH}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ddhost({"register", "--module", DD_MODULE_PATH}).status, 0);
    const fs::path file = key / (std::string(c.value) + ".value");
    std::ofstream(file, std::ios::trunc) << c.contents;
    if (c.size > 0) fs::resize_file(file, c.size);

    const DdhostRun list = ddhost({"list"});
    EXPECT_EQ(list.status, 2) << c.value;
    EXPECT_EQ(list.err, "ddhost: " + problem + c.value + ofKey + c.reason + "\n") << c.value;
    const ordered_json listed = ordered_json::parse(list.out, nullptr, false);
    ASSERT_EQ(listed.size(), 1u) << c.value << ": " << list.out;
    EXPECT_EQ(listed[0]["name"], frametest::kDeviceName) << c.value;
    EXPECT_EQ(listed[0]["values"].size(), 4u) << c.value;
    EXPECT_FALSE(listed[0]["values"].contains(c.value)) << c.value;

    if (std::string(c.value) == "DLLPATH") {
      const DdhostRun run = ddhost({"unregister"});
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "ddhost: unregister: " + problem + c.value + ofKey + c.reason +
                             "; give --module\n");
    }
    const DdhostRun unregistered = ddhost(c.unregister);
    EXPECT_EQ(unregistered.status, 0) << c.value << ": " << unregistered.err;
    EXPECT_FALSE(fs::exists(key)) << c.value;
  }
}

// The module's path as the file system has it, also when it is not ASCII or
// not even UTF-8: listed, described and summarised, never converted as a
// text of the module, never an exception.
TEST_F(FrameDdhost, ModulePathsAreTheFileSystemsBytes) {
  struct Case {
    std::string directory;  // below the test's directory
    std::string printed;    // as ddhost prints it
  };
  const Case cases[] = {
      {"Ger\u00E4te \u00FC", "Ger\u00E4te \u00FC"},
      {"bad \xFF\xC3 byte", "bad \\xFF\\xC3 byte"},
  };
  for (const Case& c : cases) {
    const fs::path directory = registry.directory() / c.directory;
    fs::create_directories(directory);
    const fs::path module = directory / "liborv5x7dd.so";
    fs::copy_file(DD_MODULE_PATH, module, fs::copy_options::overwrite_existing);
    const std::string printed = (registry.directory() / c.printed / "liborv5x7dd.so").string();

    const DdhostRun registered = ddhost({"register", "--module", module.string()});
    ASSERT_EQ(registered.status, 0) << c.printed << ": " << registered.err;
    EXPECT_EQ(registered.out, "DllRegisterServer of " + printed + ": 0x00000000 (registry at " +
                                  registry.root().string() + ")\n");
    EXPECT_EQ(json({"list"})[0]["values"]["DLLPATH"], printed) << c.printed;
    const ordered_json info = json({"info"});
    EXPECT_EQ(info["GetModulePath"], printed) << c.printed;
    EXPECT_EQ(info["GetModulePathWithoutExtension"],
              printed.substr(0, printed.size() - std::string(".so").size()));
    EXPECT_EQ(json({"dump", "--summary"})["module"], printed) << c.printed;
    const DdhostRun unregistered = ddhost({"unregister"});
    EXPECT_EQ(unregistered.status, 0) << c.printed << ": " << unregistered.err;
  }
}

}  // namespace
}  // namespace frame_ddhost_test
