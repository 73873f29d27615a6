// Self-registration: the module's key, its five values, their removal, and
// the result codes when the registry will not take them.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/ModuleTexts.h"
#include "frame/SelfRegistration.h"
#include "frame_test_support.h"
#include "host/RegistryCommands.h"
#include "host/Subcommand.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

extern "C" std::int32_t DllRegisterServer();
extern "C" std::int32_t DllUnregisterServer();

namespace frame_registration_test {
namespace {

namespace fs = std::filesystem;
using frametest::kDeviceKey;
using frametest::kDeviceName;
using frametest::setInodeFlag;

// Where ddhost's notices about the registry go: none are expected here.
std::ostringstream noNotices;

class FrameRegistration : public ::testing::Test {
 protected:
  // The values under the module's key; empty when the key is not there.
  static std::vector<RegValue> registeredValues() {
    CRegKey machine;
    CRegKey key;
    std::vector<RegValue> values;
    if (regConnectRegistry(RegHive::LocalMachine, machine) == kRegSuccess &&
        regOpenKey(machine, kDeviceKey, key) == kRegSuccess) {
      EXPECT_EQ(regEnumValues(key, values), kRegSuccess);
    }
    return values;
  }

  // What ddhost list prints; nothing may be damaged.
  static nlohmann::ordered_json listed() {
    std::vector<std::string> problems;
    nlohmann::ordered_json list =
        nlohmann::ordered_json::parse(ddhost::registeredDeviceTypes(problems).dump());
    EXPECT_EQ(problems, std::vector<std::string>{});
    return list;
  }

  static bool deviceTypesKeyExists() {
    CRegKey machine;
    CRegKey key;
    return regConnectRegistry(RegHive::LocalMachine, machine) == kRegSuccess &&
           regOpenKey(machine, kDeviceTypesKey, key) == kRegSuccess;
  }

  frametest::TemporaryRegistry registry;
};

TEST_F(FrameRegistration, RegisterWritesTheFiveValues) {
  ASSERT_EQ(DllRegisterServer(), 0);
  const std::vector<RegValue> values = registeredValues();
  struct Expected {
    const char* name;
    std::uint32_t type;
    std::string text;  // REG_SZ: the characters before the zero
  };
  const Expected expected[] = {
      {"BottomBarStyle", REG_DWORD, ""},
      {"Description", REG_SZ, "Electrochemical Analyser  (Disolved Oxygen Analysis)"},
      {"DLLPATH", REG_SZ, modulePath->str()},
      {"TechnicalDescription", REG_SZ, "1:17;5400,1,2"},
      {"WriteNotAvailableVariablesToDevice", REG_DWORD, ""},
  };
  ASSERT_EQ(values.size(), std::size(expected));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const RegValue& value = values[i];
    const Expected& want = expected[i];
    EXPECT_EQ(value.name, want.name);
    EXPECT_EQ(value.type, want.type) << want.name;
    if (want.type == REG_SZ) {
      // The terminating zero is part of the data and counted in its size.
      ASSERT_EQ(value.data.size(), want.text.size() + 1) << want.name;
      EXPECT_EQ(value.data.back(), 0) << want.name;
      EXPECT_EQ(std::string(value.data.begin(), value.data.end() - 1), want.text);
    } else {
      ASSERT_EQ(value.data.size(), 4u) << want.name;
      std::uint32_t number = 0;
      std::memcpy(&number, value.data.data(), 4);
      EXPECT_EQ(number, 1u) << want.name;
    }
  }
  // The device name is one key, with its slashes and points.
  EXPECT_TRUE(fs::is_directory(registry.deviceTypesDirectory() /
                               "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41"));
}

TEST_F(FrameRegistration, RoundTripThroughTheHostsList) {
  ASSERT_EQ(DllRegisterServer(), 0);
  ASSERT_EQ(DllRegisterServer(), 0);  // again: the same key, the same values
  const nlohmann::ordered_json list = listed();
  ASSERT_EQ(list.size(), 1u) << list.dump(2);
  EXPECT_EQ(list[0]["name"], kDeviceName);
  EXPECT_EQ(list[0]["key"], kDeviceKey);
  EXPECT_EQ(list[0]["values"]["DLLPATH"], modulePath->str());
  EXPECT_EQ(list[0]["values"]["BottomBarStyle"], 1);
  EXPECT_EQ(list[0]["values"].size(), 5u);
  EXPECT_EQ(ddhost::registeredModulePath(noNotices), modulePath->str());

  ASSERT_EQ(DllUnregisterServer(), 0);
  EXPECT_TRUE(registeredValues().empty());
  EXPECT_TRUE(listed().empty());
  // The parents stay, and nothing of the key is left on disk.
  EXPECT_TRUE(deviceTypesKeyExists());
  EXPECT_TRUE(fs::is_empty(registry.deviceTypesDirectory()));
  EXPECT_THROW(ddhost::registeredModulePath(noNotices), ddhost::UsageError);
}

TEST_F(FrameRegistration, UnregisterSucceedsWhenNothingWasRegistered) {
  EXPECT_EQ(DllUnregisterServer(), 0);  // a fresh registry: no parents either
  EXPECT_FALSE(deviceTypesKeyExists());
  ASSERT_EQ(DllRegisterServer(), 0);
  ASSERT_EQ(DllUnregisterServer(), 0);
  EXPECT_EQ(DllUnregisterServer(), 0);
}

// Each case puts something in the registry's way; the module must say so.
TEST_F(FrameRegistration, FailuresGiveTheFailureCode) {
  struct Case {
    const char* fault;
    std::function<void()> arrange;
    std::int32_t registerResult;
    std::size_t valuesWritten;
    std::int32_t unregisterResult;  // 0 exactly when the key is gone afterwards
  };
  const fs::path deviceDirectory =
      registry.deviceTypesDirectory() / "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  const Case cases[] = {
      {"the root is a file", [&] { std::ofstream(registry.root()) << "x"; },
       kSelfRegistrationFailed, 0, kSelfRegistrationFailed},
      {"a file where a parent key goes",
       [&] {
         fs::create_directories(registry.hive());
         std::ofstream(registry.hive() / "SOFTWARE") << "x";
       },
       kSelfRegistrationFailed, 0, kSelfRegistrationSucceeded},
      {"a directory where a value goes",  // the key is replaced whole
       [&] { fs::create_directories(deviceDirectory / "DLLPATH.value"); },
       kSelfRegistrationSucceeded, 5, kSelfRegistrationSucceeded},
      {"a file where the key goes",  // replaced by the key
       [&] {
         fs::create_directories(registry.deviceTypesDirectory());
         std::ofstream(deviceDirectory) << "x";
       },
       kSelfRegistrationSucceeded, 5, kSelfRegistrationSucceeded},
      {"the key has a subkey",  // kept; deleting the key would lose it
       [&] { fs::create_directories(deviceDirectory / "Sub"); }, kSelfRegistrationSucceeded, 5,
       kSelfRegistrationFailed},
  };
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    c.arrange();
    EXPECT_EQ(DllRegisterServer(), c.registerResult) << c.fault;
    if (!fs::is_regular_file(registry.root())) {
      EXPECT_EQ(registeredValues().size(), c.valuesWritten) << c.fault;
    }
    EXPECT_EQ(DllUnregisterServer(), c.unregisterResult) << c.fault;
  }
}

TEST_F(FrameRegistration, AReadOnlyRegistryGivesTheFailureCode) {
  // One registered device type, then nobody may write any more.
  ASSERT_EQ(DllRegisterServer(), 0);
  for (const auto& entry : fs::recursive_directory_iterator(registry.root())) {
    chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0444);
  }
  chmod(registry.root().c_str(), 0555);

  const int registerStatus =
      frametest::runInChild([] { return frametest::exitStatusOf(DllRegisterServer()); }, true);
  if (registerStatus == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
  EXPECT_EQ(registerStatus, 1);
  EXPECT_EQ(
      frametest::runInChild([] { return frametest::exitStatusOf(DllUnregisterServer()); }, true),
      1);
  // Still readable, and still registered.
  EXPECT_EQ(
      frametest::runInChild(
          [] { return ddhost::registeredModulePath(noNotices) == modulePath->str() ? 0 : 1; }, true),
      0);
  EXPECT_EQ(registeredValues().size(), 5u);
}

TEST_F(FrameRegistration, AKeyThatCannotBeLookedForIsNotTakenForGone) {
  ASSERT_EQ(DllRegisterServer(), 0);
  // Anybody may write anywhere, but the key's grandparent (DTMs) can be
  // listed and not entered: whether the key is there cannot be told.
  for (const auto& entry : fs::recursive_directory_iterator(registry.root())) {
    chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
  }
  chmod(registry.root().c_str(), 0777);
  const fs::path unsearchable = registry.deviceTypesDirectory().parent_path();
  chmod(unsearchable.c_str(), 0666);

  const int unregisterStatus =
      frametest::runInChild([] { return frametest::exitStatusOf(DllUnregisterServer()); }, true);
  const int registerStatus =
      frametest::runInChild([] { return frametest::exitStatusOf(DllRegisterServer()); }, true);
  chmod(unsearchable.c_str(), 0777);
  if (unregisterStatus == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
  EXPECT_EQ(unregisterStatus, 1) << "DllUnregisterServer, DTMs not searchable, key still there";
  EXPECT_EQ(registerStatus, 1) << "DllRegisterServer, DTMs not searchable";
  EXPECT_EQ(registeredValues().size(), 5u);
}

bool hardLinksProtected() {
  std::ifstream setting("/proc/sys/fs/protected_hardlinks");
  int value = 1;
  setting >> value;
  return value != 0;
}

// Something in a key, or a subkey, that its user may not change or carry
// into the rewritten key: registration and unregistration fail and name it
// with the system's reason, leave nothing that could not be cleared, and
// work once it is mended. Run as the registry's owner, without root's rights.
TEST_F(FrameRegistration, AKeyThatMayNotBeChangedIsRefusedAndLeavesNothing) {
  const fs::path key =
      registry.deviceTypesDirectory() / "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  const fs::path value = key / "Other.value";
  const fs::path device = key / "Device";
  // Made as root after the registry became the child's: another user's.
  const auto makeValue = [&] { std::ofstream(value) << "1 1\nx"; };
  const auto flagged = [&](int flag) {
    return [&, flag] {
      makeValue();
      return setInodeFlag(value, flag, true);
    };
  };
  const auto unflagged = [&](int flag) { return [&, flag] { setInodeFlag(value, flag, false); }; };
  // Another user's file in a sticky directory that is another user's too.
  const auto inStickyDirectory = [](const fs::path& dir) {
    return [dir] {
      fs::create_directories(dir);
      std::ofstream(dir / "Other.value") << "1 1\nx";
      return geteuid() == 0 && lchown(dir.c_str(), 0, 0) == 0 && chmod(dir.c_str(), 01777) == 0;
    };
  };
  const auto emptied = [](const fs::path& dir) {
    return [dir] { fs::remove(dir / "Other.value"); };
  };
  const fs::path shared = key / "Shared.d";
  const std::string keptByShared =
      "cannot remove " + (shared / "Other.value").string() + ": Operation not permitted";
  const std::string keptBySub =
      "cannot remove " + (key / "Sub" / "Other.value").string() + ": Operation not permitted";
  struct Case {
    const char* fault;
    bool withSubkey;
    // As root, on the registry of the child; false: cannot be made here.
    std::function<bool()> arrange;
    std::function<void()> mend;  // undoes arrange
    std::string problem;         // of a write, and of a delete when that is refused too
    bool deleteRefused;
    int withoutHardLinks = 0;  // the errno of link(2), as where they are refused
    int withoutExchange = 0;   // the errno of the exchange, as where there is none
  };
  const Case cases[] = {
      {"the key", false, [&] { return chmod(key.c_str(), 0555) == 0; },
       [&] { chmod(key.c_str(), 0755); }, "cannot write " + key.string() + ": Permission denied",
       true},
      {"its subkey", true, [&] { return chmod((key / "Sub").c_str(), 0555) == 0; },
       [&] { chmod((key / "Sub").c_str(), 0755); },
       "cannot remove " + (key / "Sub").string() + ": Permission denied", false},
      {"a private value of another user, where hard links are protected", false,
       [&] {
         makeValue();
         return geteuid() == 0 && hardLinksProtected() && chmod(value.c_str(), 0600) == 0;
       },
       [&] { chmod(value.c_str(), 0644); }, "cannot copy " + value.string() + ": Permission denied",
       false},
      {"a private value of another user, where hard links are refused", false,
       [&] {
         makeValue();
         return geteuid() == 0 && chmod(value.c_str(), 0600) == 0;
       },
       [&] { chmod(value.c_str(), 0644); }, "cannot copy " + value.string() + ": Permission denied",
       false, EXDEV},
      {"a value of its own that nobody may read, where hard links are refused", false,
       [&] {
         makeValue();
         return (geteuid() != 0 || lchown(value.c_str(), 65534, 65534) == 0) &&
                chmod(value.c_str(), 0) == 0;
       },
       [&] { chmod(value.c_str(), 0644); }, "cannot copy " + value.string() + ": Permission denied",
       false, EXDEV},
      {"a device, where hard links are refused", false,
       [&] {
         return mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                lchown(device.c_str(), 65534, 65534) == 0;
       },
       [&] { fs::remove(device); },
       "cannot link " + device.string() + ": Invalid cross-device link", false, EXDEV},
      {"an immutable value", false, flagged(FS_IMMUTABLE_FL), unflagged(FS_IMMUTABLE_FL),
       "cannot remove " + value.string() + ": Operation not permitted", true},
      {"an append-only value", false, flagged(FS_APPEND_FL), unflagged(FS_APPEND_FL),
       "cannot remove " + value.string() + ": Operation not permitted", true},
      {"an append-only parent key", false,
       [&] { return setInodeFlag(registry.deviceTypesDirectory(), FS_APPEND_FL, true); },
       [&] { setInodeFlag(registry.deviceTypesDirectory(), FS_APPEND_FL, false); },
       "cannot write " + registry.deviceTypesDirectory().string() + ": Operation not permitted",
       true},
      {"a sticky directory in the key", false, inStickyDirectory(shared), emptied(shared),
       keptByShared, true},
      {"a sticky subkey", true, inStickyDirectory(key / "Sub"), emptied(key / "Sub"), keptBySub,
       false},
      {"a sticky subkey, where hard links are refused", true, inStickyDirectory(key / "Sub"),
       emptied(key / "Sub"), keptBySub, false, EXDEV},
      {"a sticky subkey, where there is no exchange", true, inStickyDirectory(key / "Sub"),
       emptied(key / "Sub"), keptBySub, false, 0, EINVAL},
  };
  const auto leftovers = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(registry.root())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with('.') && name != ".lock") found.push_back(entry.path().string());
    }
    return found;
  };
  std::vector<std::string> notArranged;
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    ASSERT_EQ(DllRegisterServer(), 0);
    if (c.withSubkey) {
      CRegKey machine;
      ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
      ASSERT_EQ(
          regWriteKey(machine, std::string(kDeviceKey) + "\\Sub", {{"Inner", REG_SZ, {'1', 0}}}),
          kRegSuccess);
    }
    // The registry is the unprivileged child's own.
    if (geteuid() == 0) {
      ASSERT_EQ(lchown(registry.root().c_str(), 65534, 65534), 0);
      for (const auto& entry : fs::recursive_directory_iterator(registry.root())) {
        ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
      }
    }
    const bool arranged = c.arrange();
    // Mended however the case ends: an immutable file would outlast the test.
    const std::unique_ptr<const Case, void (*)(const Case*)> mended(&c, [](const Case* done) {
      registryWithoutHardLinks = 0;
      registryWithoutExchange = 0;
      done->mend();
    });
    if (!arranged) {
      notArranged.push_back(c.fault);
      continue;
    }
    const std::size_t valuesBefore = registeredValues().size();
    registryWithoutHardLinks = c.withoutHardLinks;
    registryWithoutExchange = c.withoutExchange;
    const int refused = frametest::runInChild(
        [&] {
          if (DllRegisterServer() != kSelfRegistrationFailed) return 1;
          if (regChangeProblem(kDeviceKey, RegChange::Write) != c.problem) return 2;
          if (!c.deleteRefused) return 0;
          if (DllUnregisterServer() != kSelfRegistrationFailed) return 3;
          return regChangeProblem(kDeviceKey, RegChange::Delete) == c.problem ? 0 : 4;
        },
        true);
    if (refused == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
    EXPECT_EQ(refused, 0) << c.fault << ": 1, 3 succeeded; 2, 4 another problem: "
                          << regChangeProblem(kDeviceKey, RegChange::Write);
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << c.fault;
    EXPECT_EQ(registeredValues().size(), valuesBefore) << c.fault;

    c.mend();
    EXPECT_EQ(
        frametest::runInChild([] { return frametest::exitStatusOf(DllRegisterServer()); }, true), 0)
        << c.fault;
    if (!c.withSubkey) {
      EXPECT_EQ(frametest::runInChild([] { return frametest::exitStatusOf(DllUnregisterServer()); },
                                      true),
                0)
          << c.fault;
    }
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << c.fault;
  }
  if (!notArranged.empty()) {
    std::string names;
    for (const std::string& fault : notArranged) names += (names.empty() ? "" : ", ") + fault;
    GTEST_SKIP() << "cannot be made here: " << names;
  }
}

// Two modules registering at once, their parents created in another spelling
// by each: both keys arrive, under one set of parents.
TEST_F(FrameRegistration, TwoProcessesRegisteringAtOnceLoseNoKey) {
  const auto registerSecondDeviceType = [] {
    CRegKey machine;
    CRegKey key;
    const std::uint32_t one = 1;
    if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess ||
        regCreateKey(machine, "software\\kestrabuild\\pb\\dtms\\e15\\Second / Device 1.0", key) !=
            kRegSuccess)
      return 1;
    for (const char* name : {"DLLPATH", "Description", "TechnicalDescription"}) {
      if (regSetValue(key, name, REG_SZ, "second", 7) != kRegSuccess) return 1;
    }
    for (const char* name : {"BottomBarStyle", "WriteNotAvailableVariablesToDevice"}) {
      if (regSetValue(key, name, REG_DWORD, &one, 4) != kRegSuccess) return 1;
    }
    return 0;
  };
  for (int round = 0; round < 10; ++round) {
    fs::remove_all(registry.root());
    frametest::StartGate gate;
    const pid_t first = frametest::startChild(
        gate.behind([] { return frametest::exitStatusOf(DllRegisterServer()); }));
    const pid_t second = frametest::startChild(gate.behind(registerSecondDeviceType));
    gate.open();
    ASSERT_EQ(frametest::waitForChild(first), 0) << "round " << round;
    ASSERT_EQ(frametest::waitForChild(second), 0) << "round " << round;

    const nlohmann::ordered_json list = listed();
    ASSERT_EQ(list.size(), 2u) << "round " << round << '\n' << list.dump(2);
    EXPECT_EQ(list[0]["name"], kDeviceName) << "round " << round;
    EXPECT_EQ(list[0]["values"].size(), 5u) << "round " << round;
    EXPECT_EQ(list[1]["name"], "Second / Device 1.0") << "round " << round;
    EXPECT_EQ(list[1]["values"].size(), 5u) << "round " << round;
  }
}

}  // namespace
}  // namespace frame_registration_test
