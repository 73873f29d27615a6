// Value files that cannot be read: each is reported as that value, with its
// reason, and hides neither its key nor the other values; a key written
// whole; reading an empty store creates nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame_test_support.h"
#include "platform/registry/Registry.h"

namespace {

namespace fs = std::filesystem;

RegValue text(const std::string& name, const std::string& characters) {
  std::vector<unsigned char> data(characters.begin(), characters.end());
  data.push_back(0);
  return {name, REG_SZ, data};
}

std::vector<std::string> namesOf(const std::vector<RegValue>& values) {
  std::vector<std::string> names;
  for (const RegValue& value : values) names.push_back(value.name);
  return names;
}

class RegistryDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
    ASSERT_EQ(regWriteKey(machine, "Vendor\\Device",
                          {text("Sound", "ok"), text("Victim", "soon damaged")}),
              kRegSuccess);
    ASSERT_EQ(regOpenKey(machine, "Vendor\\Device", key), kRegSuccess);
  }

  fs::path keyDirectory() const { return registry.hive() / "Vendor" / "Device"; }
  fs::path victim() const { return keyDirectory() / "Victim.value"; }
  // Where Victim was: each case starts with nothing there.
  void replaceVictim(const std::string& contents) const {
    std::ofstream(victim(), std::ios::binary) << contents;
  }

  frametest::TemporaryRegistry registry;
  CRegKey machine;
  CRegKey key;
};

TEST_F(RegistryDamage, AnUnreadableValueIsReportedAsThatValue) {
  struct Case {
    const char* damage;
    std::function<void()> arrange;
    RegStatus status;
  };
  const Case cases[] = {
      {"empty file", [&] { replaceVictim(""); }, kRegBadStore},
      {"truncated data", [&] { replaceVictim("1 13\nsoon"); }, kRegBadStore},
      {"data too long", [&] { replaceVictim("1 2\nabc"); }, kRegBadStore},
      {"type not a number", [&] { replaceVictim("sz 3\nab"); }, kRegBadStore},
      {"no header line", [&] { replaceVictim("1 3"); }, kRegBadStore},
      {"size above the limit in the header", [&] { replaceVictim("3 70000\n"); }, kRegBadStore},
      {"a directory", [&] { fs::create_directory(victim()); }, kRegBadStore},
      {"a FIFO (never waited on)", [&] { mkfifo(victim().c_str(), 0666); }, kRegBadStore},
      {"a symbolic link", [&] { fs::create_symlink(keyDirectory() / "Sound.value", victim()); },
       kRegBadStore},
      {"a file of 1 GiB (not read)",
       [&] {
         replaceVictim("3 1073741824\n");
         fs::resize_file(victim(), 1u << 30);
       },
       kRegValueTooLarge},
  };
  for (const Case& c : cases) {
    fs::remove_all(victim());
    c.arrange();
    std::vector<RegValue> values;
    std::vector<RegDamagedValue> damaged;
    ASSERT_EQ(regEnumValues(key, values, damaged), kRegSuccess) << c.damage;
    EXPECT_EQ(namesOf(values), std::vector<std::string>{"Sound"}) << c.damage;
    ASSERT_EQ(damaged.size(), 1u) << c.damage;
    EXPECT_EQ(damaged[0].name, "Victim") << c.damage;
    EXPECT_EQ(damaged[0].status, c.status) << c.damage << ": " << regStatusText(damaged[0].status);
    EXPECT_EQ(regEnumValues(key, values), c.status) << c.damage;
    RegValue value;
    EXPECT_EQ(regQueryValue(key, "victim", value), c.status) << c.damage;
    EXPECT_EQ(regQueryValue(key, "Sound", value), kRegSuccess) << c.damage;
  }
  // A damaged key is still removed whole.
  EXPECT_EQ(regDeleteKey(machine, "Vendor\\Device"), kRegSuccess);
  EXPECT_FALSE(fs::exists(keyDirectory()));
}

TEST_F(RegistryDamage, AValueNobodyMayReadIsReportedWithItsReason) {
  chmod(victim().c_str(), 0);
  const int status = frametest::runInChild(
      [this] {
        std::vector<RegValue> values;
        std::vector<RegDamagedValue> damaged;
        if (regEnumValues(key, values, damaged) != kRegSuccess || values.size() != 1 ||
            damaged.size() != 1)
          return 1;
        return damaged[0].name == "Victim" && damaged[0].status == kRegAccessDenied ? 0 : 2;
      },
      true);
  if (status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
  EXPECT_EQ(status, 0);
}

TEST_F(RegistryDamage, ValuesAboveTheLimitAreNotWritten) {
  const std::vector<unsigned char> largest(kRegMaxValueSize, 'x');
  const std::vector<unsigned char> tooLarge(kRegMaxValueSize + 1, 'x');
  ASSERT_EQ(regSetValue(key, "Largest", REG_BINARY, largest.data(), kRegMaxValueSize), kRegSuccess);
  RegValue value;
  ASSERT_EQ(regQueryValue(key, "Largest", value), kRegSuccess);
  EXPECT_EQ(value.data, largest);
  EXPECT_EQ(regSetValue(key, "TooLarge", REG_BINARY, tooLarge.data(), kRegMaxValueSize + 1),
            kRegValueTooLarge);
  EXPECT_EQ(regWriteKey(machine, "Vendor\\Device", {{"TooLarge", REG_BINARY, tooLarge}}),
            kRegValueTooLarge);
  // Nothing changed.
  std::vector<RegValue> values;
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess);
  EXPECT_EQ(namesOf(values), (std::vector<std::string>{"Largest", "Sound", "Victim"}));
}

TEST_F(RegistryDamage, WritingAKeyReplacesAllItsValuesAndKeepsItsSpelling) {
  ASSERT_EQ(regWriteKey(machine, "VENDOR\\DEVICE", {text("New", "1"), text("sound", "again")}),
            kRegSuccess);
  std::vector<RegValue> values;
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess) << "the open handle sees the new key";
  EXPECT_EQ(namesOf(values), (std::vector<std::string>{"New", "sound"}));
  std::vector<std::string> keys;
  CRegKey vendor;
  ASSERT_EQ(regOpenKey(machine, "Vendor", vendor), kRegSuccess);
  ASSERT_EQ(regEnumKeys(vendor, keys), kRegSuccess);
  EXPECT_EQ(keys, std::vector<std::string>{"Device"});
  // A key with subkeys is not replaced: they would be lost.
  CRegKey sub;
  ASSERT_EQ(regCreateKey(key, "Sub", sub), kRegSuccess);
  EXPECT_EQ(regWriteKey(machine, "Vendor\\Device", {}), kRegAccessDenied);
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(RegistryDamage, StatusesAreSaidInWords) {
  EXPECT_EQ(regStatusText(kRegNotFound), "not found");
  EXPECT_EQ(regStatusText(kRegAccessDenied), "access denied");
  EXPECT_EQ(regStatusText(kRegValueTooLarge), "larger than 65536 bytes");
  EXPECT_EQ(regStatusText(kRegBadStore), "damaged: not in the registry's file format");
  EXPECT_EQ(regStatusText(4711), "status 4711");
}

TEST(RegistryEmpty, ReadingCreatesNothing) {
  const frametest::TemporaryRegistry registry;
  registry.pointRootAt(registry.directory() / "not" / "there");
  CRegKey machine;
  ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
  std::vector<std::string> keys;
  EXPECT_EQ(regEnumKeys(machine, keys), kRegSuccess);
  EXPECT_TRUE(keys.empty());
  std::vector<RegValue> values;
  EXPECT_EQ(regEnumValues(machine, values), kRegSuccess);
  CRegKey key;
  EXPECT_EQ(regOpenKey(machine, "SOFTWARE", key), kRegNotFound);
  RegValue value;
  EXPECT_EQ(regQueryValue(machine, "x", value), kRegNotFound);
  EXPECT_EQ(regDeleteKey(machine, "SOFTWARE\\Vendor"), kRegNotFound);
  EXPECT_TRUE(fs::is_empty(registry.directory()));
  // The first change makes the store.
  EXPECT_EQ(regCreateKey(machine, "SOFTWARE", key), kRegSuccess);
  EXPECT_TRUE(fs::is_directory(registry.directory() / "not" / "there" / "HKEY_LOCAL_MACHINE"));
}

}  // namespace
