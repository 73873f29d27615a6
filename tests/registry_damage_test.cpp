// Value files that cannot be read: each is reported as that value, with its
// reason, and hides neither its key nor the other values. Anything but a
// directory where a key should be, and anything but a regular file at the
// lock file, is named, never waited on. A key written whole; reading an
// empty store creates nothing; a root that is a link is followed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame_test_support.h"
#include "platform/registry/Registry.h"
#include "registry_test_support.h"

namespace registry_damage_test {
namespace {

namespace fs = std::filesystem;

using registrytest::text;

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

  // Key path components become nested directories under the hive, so "Vendor\\Device" is
  // hive/Vendor/Device on disk.
  fs::path keyDirectory() const { return registry.hive() / "Vendor" / "Device"; }
  // Each value is a file named after the value with ".value" appended, in its key's directory.
  fs::path victim() const { return keyDirectory() / "Victim.value"; }
  // Where Victim was: each case starts with nothing there.
  void replaceVictim(const std::string& contents) const {
    // The stream truncates or creates the file and writes the bytes unchanged. It cannot replace a
    // directory, FIFO or link, which is why the loop removes the old victim first.
    std::ofstream(victim(), std::ios::binary) << contents;
  }

  // Declared before both handles, so the temporary store is set up before SetUp connects and is
  // torn down only after the handles are destroyed.
  frametest::TemporaryRegistry registry;
  CRegKey machine;
  CRegKey key;
};

// Each damage sits beside an intact value. The key must stay listable and Sound readable, while
// Victim alone carries the failure status.
TEST_F(RegistryDamage, AnUnreadableValueIsReportedAsThatValue) {
  struct Case {
    const char* damage;
    std::function<void()> arrange;
    RegStatus status;
  };
  // A value file holds a header line "type size" followed by exactly size bytes. For example, "1
  // 13\nsoon" declares 13 bytes but only 4 follow, and "1 2\nabc" declares 2 but 3 follow. "3
  // 70000\n" declares more than the 65536-byte limit.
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
         // The header declares 1073741824 bytes, which is 1 << 30, and the file is then extended
         // to that length. The expected status is kRegValueTooLarge rather than kRegBadStore, so
         // the size is refused from the header without the data being read.
         replaceVictim("3 1073741824\n");
         fs::resize_file(victim(), 1u << 30);
       },
       kRegValueTooLarge},
  };
  // remove_all deletes a leftover file, directory, FIFO or link itself without following the link,
  // so each case starts with nothing at Victim's name.
  for (const Case& c : cases) {
    fs::remove_all(victim());
    c.arrange();
    std::vector<RegValue> values;
    std::vector<RegDamagedEntry> damaged;
    // The three-argument form still succeeds overall. Readable values go into values and
    // unreadable ones into damaged, each with its own status.
    ASSERT_EQ(regEnumValues(key, values, damaged), kRegSuccess) << c.damage;
    EXPECT_EQ(namesOf(values), std::vector<std::string>{"Sound"}) << c.damage;
    ASSERT_EQ(damaged.size(), 1u) << c.damage;
    EXPECT_EQ(damaged[0].name, "Victim") << c.damage;
    // The status text is appended so a mismatch shows the reason in words, not only the number.
    EXPECT_EQ(damaged[0].status, c.status) << c.damage << ": " << regStatusText(damaged[0].status);
    // The two-argument form has nowhere to put damaged entries, so it fails with the damaged
    // value's status instead.
    EXPECT_EQ(regEnumValues(key, values), c.status) << c.damage;
    RegValue value;
    // The lower-case spelling still finds Victim, because names compare without case, and reports
    // its damage. The neighbouring Sound stays readable.
    EXPECT_EQ(regQueryValue(key, "victim", value), c.status) << c.damage;
    EXPECT_EQ(regQueryValue(key, "Sound", value), kRegSuccess) << c.damage;
  }
  // A damaged key is still removed whole.
  EXPECT_EQ(regDeleteKey(machine, "Vendor\\Device"), kRegSuccess);
  // The last case left the 1 GiB file in the key, and the delete still succeeded and removed the
  // whole directory.
  EXPECT_FALSE(fs::exists(keyDirectory()));
}

TEST_F(RegistryDamage, AValueNobodyMayReadIsReportedWithItsReason) {
  // Mode 0 takes away read permission. Root ignores permissions, so the check runs in a child that
  // drops root's rights.
  chmod(victim().c_str(), 0);
  // The second argument asks for the unprivileged child. Its return value comes back as the exit
  // status, and kChildSkipped means the rights could not be dropped.
  const int status = frametest::runInChild(
      [this] {
        std::vector<RegValue> values;
        std::vector<RegDamagedEntry> damaged;
        // Return code 1 means the listing itself went wrong. Return code 2 means Victim was listed
        // but with the wrong reason.
        if (regEnumValues(key, values, damaged) != kRegSuccess || values.size() != 1 ||
            damaged.size() != 1)
          return 1;
        return damaged[0].name == "Victim" && damaged[0].status == kRegAccessDenied ? 0 : 2;
      },
      true);
  if (status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
  EXPECT_EQ(status, 0);
}

// The limit is inclusive: a value of exactly kRegMaxValueSize bytes is stored and read back byte
// for byte, while one byte more is refused.
TEST_F(RegistryDamage, ValuesAboveTheLimitAreNotWritten) {
  const std::vector<unsigned char> largest(kRegMaxValueSize, 'x');
  const std::vector<unsigned char> tooLarge(kRegMaxValueSize + 1, 'x');
  ASSERT_EQ(regSetValue(key, "Largest", REG_BINARY, largest.data(), kRegMaxValueSize), kRegSuccess);
  RegValue value;
  ASSERT_EQ(regQueryValue(key, "Largest", value), kRegSuccess);
  EXPECT_EQ(value.data, largest);
  EXPECT_EQ(regSetValue(key, "TooLarge", REG_BINARY, tooLarge.data(), kRegMaxValueSize + 1),
            kRegValueTooLarge);
  // regWriteKey applies the same limit and refuses the whole write, so neither TooLarge nor any
  // change to Sound or Victim reaches the store.
  EXPECT_EQ(regWriteKey(machine, "Vendor\\Device", {{"TooLarge", REG_BINARY, tooLarge}}),
            kRegValueTooLarge);
  // Nothing changed.
  std::vector<RegValue> values;
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess);
  // The listing is in name order, holding the fixture's two values plus Largest.
  EXPECT_EQ(namesOf(values), (std::vector<std::string>{"Largest", "Sound", "Victim"}));
}

TEST_F(RegistryDamage, WritingAKeyKeepsItsOtherValuesAndSubkeys) {
  CRegKey sub;
  ASSERT_EQ(regCreateKey(key, "Sub", sub), kRegSuccess);
  ASSERT_EQ(regSetValue(sub, "Inner", REG_SZ, "1", 2), kRegSuccess);
  // The key is addressed in upper case and "sound" in lower case. Both reach the existing entries,
  // and the listing below shows that the stored name keeps its first spelling, Sound.
  ASSERT_EQ(regWriteKey(machine, "VENDOR\\DEVICE", {text("New", "1"), text("sound", "again")}),
            kRegSuccess);
  std::vector<RegValue> values;
  // The handle opened in SetUp, before the write, still reads the key after it, and the write kept
  // Victim.
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess) << "the open handle sees the new key";
  EXPECT_EQ(namesOf(values), (std::vector<std::string>{"New", "Sound", "Victim"}));
  // values[1] is Sound in name order. text("", "again") is built only to get the expected bytes.
  EXPECT_EQ(values[1].data, text("", "again").data);
  std::vector<std::string> keys;
  CRegKey vendor;
  ASSERT_EQ(regOpenKey(machine, "Vendor", vendor), kRegSuccess);
  ASSERT_EQ(regEnumKeys(vendor, keys), kRegSuccess);
  // Vendor lists only Device, so the write left no second key under another spelling and no
  // visible leftover.
  EXPECT_EQ(keys, std::vector<std::string>{"Device"});
  // The subkey, through the handle opened before, and again.
  RegValue inner;
  // A handle to the subkey opened before a regWriteKey on its parent still works after one write
  // and after a second.
  EXPECT_EQ(regQueryValue(sub, "Inner", inner), kRegSuccess);
  ASSERT_EQ(regWriteKey(machine, "Vendor\\Device", {text("New", "2")}), kRegSuccess);
  EXPECT_EQ(regQueryValue(sub, "Inner", inner), kRegSuccess);
  ASSERT_EQ(regEnumKeys(key, keys), kRegSuccess);
  EXPECT_EQ(keys, std::vector<std::string>{"Sub"});
  // Deleting still leaves a key with subkeys alone.
  EXPECT_EQ(regDeleteKey(machine, "Vendor\\Device"), kRegAccessDenied);
}

// Something that is not a directory at a key's name is no key: listing names
// it, opening says why; at the key itself a delete removes it and a write
// replaces it, at a key on the way a write fails.
TEST_F(RegistryDamage, AnythingButADirectoryWhereAKeyShouldBeIsNamed) {
  struct Case {
    const char* damage;
    // The key's on-disk name is replaced by the damage; the other key path is then examined
    // through its parent.
    const char* path;  // the key that is damaged, below the hive
    std::function<void(const fs::path&)> arrange;
  };
  // This is a real directory outside the hive, used as the link target. The end of each case
  // checks that it survives, which shows the link was not followed.
  const fs::path elsewhere = registry.directory() / "elsewhere";
  fs::create_directories(elsewhere);
  const Case cases[] = {
      {"a file at the key", "Vendor\\Device", [](const fs::path& at) { std::ofstream(at) << "x"; }},
      {"a link to a directory at the key", "Vendor\\Device",
       [&](const fs::path& at) { fs::create_directory_symlink(elsewhere, at); }},
      {"a FIFO at the key", "Vendor\\Device", [](const fs::path& at) { mkfifo(at.c_str(), 0666); }},
      {"a file at a key on the way", "Vendor",
       [](const fs::path& at) { std::ofstream(at) << "x"; }},
  };
  for (const Case& c : cases) {
    // remove_all removes the link rather than its target, so elsewhere survives this reset.
    fs::remove_all(registry.hive() / "Vendor");
    const bool onTheWay = std::string_view(c.path) == "Vendor";
    if (!onTheWay) fs::create_directories(registry.hive() / "Vendor");
    // In the on-the-way case the damage takes Vendor's own place. Otherwise it takes Device's
    // place inside a fresh Vendor directory.
    c.arrange(onTheWay ? registry.hive() / "Vendor" : keyDirectory());
    // An empty path opens the hive itself, which is the parent of Vendor.
    const std::string parent = onTheWay ? "" : "Vendor";
    const std::string name = onTheWay ? "Vendor" : "Device";

    CRegKey parentKey;
    ASSERT_EQ(regOpenKey(machine, parent, parentKey), kRegSuccess) << c.damage;
    std::vector<std::string> names;
    std::vector<RegDamagedEntry> damaged;
    // The damaged entry is left out of names and reported once with kRegNotADirectory. This holds
    // even for a link to a real directory, which is not taken as a key.
    ASSERT_EQ(regEnumKeys(parentKey, names, damaged), kRegSuccess) << c.damage;
    EXPECT_EQ(names, std::vector<std::string>{}) << c.damage;
    ASSERT_EQ(damaged.size(), 1u) << c.damage;
    EXPECT_EQ(damaged[0].name, name) << c.damage;
    EXPECT_EQ(damaged[0].status, kRegNotADirectory) << c.damage;
    EXPECT_EQ(regEnumKeys(parentKey, names), kRegNotADirectory) << c.damage;
    CRegKey opened;
    // Opening the key and creating below it fail with the same status, whether the damage is at
    // Device or at Vendor.
    EXPECT_EQ(regOpenKey(machine, "Vendor\\Device", opened), kRegNotADirectory) << c.damage;
    EXPECT_EQ(regCreateKey(machine, "Vendor\\Device\\Sub", opened), kRegNotADirectory) << c.damage;

    const RegStatus written = regWriteKey(machine, "Vendor\\Device", {text("Sound", "new")});
    if (onTheWay) {
      // With a file in place of Vendor the write refuses and leaves that file as it was, rather
      // than replacing a key on the way.
      EXPECT_EQ(written, kRegNotADirectory) << c.damage;
      EXPECT_TRUE(fs::is_regular_file(registry.hive() / "Vendor")) << c.damage;
      // Deleting Vendor removes the file. symlink_status makes a dangling link count as existing,
      // so the check covers links too.
      EXPECT_EQ(regDeleteKey(machine, "Vendor"), kRegSuccess) << c.damage;
      EXPECT_FALSE(fs::exists(fs::symlink_status(registry.hive() / "Vendor"))) << c.damage;
      continue;
    }
    // At the key itself the write replaces the non-directory with a real key that holds only the
    // written value.
    ASSERT_EQ(written, kRegSuccess) << c.damage;
    ASSERT_EQ(regOpenKey(machine, "Vendor\\Device", opened), kRegSuccess) << c.damage;
    std::vector<RegValue> values;
    EXPECT_EQ(regEnumValues(opened, values), kRegSuccess) << c.damage;
    EXPECT_EQ(namesOf(values), std::vector<std::string>{"Sound"}) << c.damage;
    // Removed in its place, never followed.
    fs::remove_all(keyDirectory());
    // The same damage is put back at Device to check that a delete removes it.
    c.arrange(keyDirectory());
    // The delete, spelled in lower case, removes the file, FIFO or link itself.
    EXPECT_EQ(regDeleteKey(machine, "vendor\\device"), kRegSuccess) << c.damage;
    EXPECT_FALSE(fs::exists(fs::symlink_status(keyDirectory()))) << c.damage;
    EXPECT_TRUE(fs::is_directory(elsewhere)) << c.damage;
  }
}

// A link or a file at a leftover's name, at any level, is never followed nor
// entered: readers pass over it, and the next change there removes it as
// it is. Where it points stays as it was.
TEST_F(RegistryDamage, ALinkAtALeftoversNameIsNeverFollowed) {
  // This directory lies outside the hive. Each case gives it a subkey-like directory Stolen and a
  // value-like file Taken, so that following the link would be visible.
  const fs::path elsewhere = registry.directory() / "elsewhere";
  struct Case {
    const char* leftover;
    const char* level;  // the key it lies in, below the hive
    bool asFile = false;
  };
  // Four leftover names at three levels make 12 cases. A 13th case puts a regular file named
  // .parked in Vendor.
  std::vector<Case> cases;
  for (const char* leftover : {".parked", ".key-aside", ".write-aside", ".deleted"}) {
    for (const char* level : {"", "Vendor", "Vendor\\Device"}) cases.push_back({leftover, level});
  }
  cases.push_back({".parked", "Vendor", true});
  for (const Case& c : cases) {
    const std::string what = std::string(c.leftover) + " in \"" + c.level + "\"";
    fs::remove_all(elsewhere);
    // What a key with a subkey and a value looks like.
    fs::create_directories(elsewhere / "Stolen");
    std::ofstream(elsewhere / "Taken.value") << "1 2\nx";
    CRegKey level;
    ASSERT_EQ(regOpenKey(machine, c.level, level), kRegSuccess) << what;
    fs::path dir = registry.hive();
    // The level's directory is built from the components its path contains. For example,
    // "Vendor\\Device" gives hive/Vendor/Device, and "" gives the hive itself.
    for (const std::string_view component : {"Vendor", "Device"}) {
      if (std::string_view(c.level).find(component) != std::string_view::npos) dir /= component;
    }
    const fs::path at = dir / c.leftover;
    if (c.asFile) {
      std::ofstream(at) << "x";
    } else {
      // The link uses the leftover name and points at elsewhere, so Stolen would appear if readers
      // entered it.
      fs::create_directory_symlink(elsewhere, at);
    }
    // Readers: listing, and looking for a key that is not there.
    std::vector<std::string> keys;
    std::vector<RegDamagedEntry> damaged;
    EXPECT_EQ(regEnumKeys(level, keys, damaged), kRegSuccess) << what;
    EXPECT_EQ(std::ranges::count(keys, "Stolen"), 0) << what;
    CRegKey missing;
    // Not found rather than opened: the lookup did not reach Stolen through the link.
    EXPECT_EQ(regOpenKey(level, "Stolen", missing), kRegNotFound) << what;
    // Writers: a key written and deleted there, and the key rewritten.
    const std::string below = *c.level ? std::string(c.level) + "\\New" : "New";
    EXPECT_EQ(regWriteKey(machine, below, {text("Sound", "new")}), kRegSuccess) << what;
    EXPECT_EQ(regWriteKey(machine, "Vendor\\Device", {text("Sound", "again")}), kRegSuccess)
        << what;
    EXPECT_EQ(regDeleteKey(machine, below), kRegSuccess) << what;
    // Checked with symlink_status so the link itself, not its target, must be gone after these
    // changes.
    EXPECT_FALSE(fs::exists(fs::symlink_status(at))) << what << ": removed as it is";
    std::vector<RegValue> values;
    ASSERT_EQ(regEnumValues(key, values), kRegSuccess) << what;
    // Device keeps Victim from the fixture beside the rewritten Sound.
    EXPECT_EQ(namesOf(values), (std::vector<std::string>{"Sound", "Victim"})) << what;
    ASSERT_EQ(regEnumKeys(level, keys), kRegSuccess) << what;
    EXPECT_EQ(std::ranges::count(keys, "Stolen"), 0) << what;
    // The link's target keeps both of its entries, so nothing was removed through the link.
    EXPECT_TRUE(fs::is_directory(elsewhere / "Stolen")) << what;
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "Taken.value")) << what;
  }
}

// A lock file that is no regular file is refused by every call that takes
// the lock, at once: each runs in a child that an alarm would end.
TEST_F(RegistryDamage, ALockFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  // This one lock file in the root is what each call that takes the lock opens.
  const fs::path lock = registry.root() / ".lock";
  const fs::path elsewhere = registry.directory() / "lock-target";
  struct Case {
    const char* damage;
    std::function<void()> arrange;
  };
  // Every case puts something other than a regular file at .lock, including a link that points at
  // a regular file.
  const Case cases[] = {
      {"a FIFO", [&] { mkfifo(lock.c_str(), 0666); }},
      {"a directory", [&] { fs::create_directory(lock); }},
      {"a link to a regular file",
       [&] {
         std::ofstream(elsewhere) << "";
         fs::create_symlink(elsewhere, lock);
       }},
      {"a socket",
       [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // Copying at most sizeof sun_path - 1 characters leaves the zero from the
         // value-initialised address as the terminator.
         lock.string().copy(address.sun_path, sizeof address.sun_path - 1);
         // Binding a Unix socket creates a socket file at that path, and the file stays after the
         // descriptor is closed.
         bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
         close(fd);
       }},
  };
  for (const Case& c : cases) {
    fs::remove_all(lock);
    c.arrange();
    // The calls run in a child so that a call blocked on the lock ends only the child and not the
    // test program.
    const int status = frametest::runInChild([this] {
      // After 20 seconds SIGALRM's default action ends the child. The message below reads that
      // outcome as -1.
      alarm(20);
      std::vector<std::string> names;
      std::vector<RegValue> values;
      CRegKey opened;
      // The six calls run in order as the braced list is evaluated. Readers and writers alike must
      // return kRegBadLockFile, not only the calls that change the store.
      const RegStatus statuses[] = {
          regEnumKeys(machine, names),
          regEnumValues(key, values),
          regOpenKey(machine, "Vendor", opened),
          regSetValue(key, "x", REG_SZ, "", 1),
          regWriteKey(machine, "Vendor\\Device", {}),
          regDeleteKey(machine, "Vendor\\Device"),
      };
      for (const RegStatus status : statuses) {
        if (status != kRegBadLockFile) return 1;
      }
      return 0;
    });
    EXPECT_EQ(status, 0) << c.damage << ": -1 when it waited";
  }
  // The status text names the lock file, so the message shows which file to look at.
  EXPECT_EQ(regStatusText(kRegBadLockFile), "its lock file .lock is not a regular file");
}

TEST_F(RegistryDamage, StatusesAreSaidInWords) {
  EXPECT_EQ(regStatusText(kRegNotFound), "not found");
  EXPECT_EQ(regStatusText(kRegAccessDenied), "access denied");
  EXPECT_EQ(regStatusText(kRegValueTooLarge), "larger than 65536 bytes");
  EXPECT_EQ(regStatusText(kRegBadStore), "damaged: not in the registry's file format");
  EXPECT_EQ(regStatusText(kRegNotADirectory), "not a directory");
  // A status that has no text of its own is printed as "status " followed by its number.
  EXPECT_EQ(regStatusText(4711), "status 4711");
}

TEST(RegistryEmpty, ReadingCreatesNothing) {
  const frametest::TemporaryRegistry registry;
  // The root is moved two missing levels below the temporary directory, so any directory a reader
  // made would show up.
  registry.pointRootAt(registry.directory() / "not" / "there");
  CRegKey machine;
  ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
  std::vector<std::string> keys;
  // Reading a store that does not exist gives an empty listing for keys and values, and
  // kRegNotFound for opening, querying and deleting.
  EXPECT_EQ(regEnumKeys(machine, keys), kRegSuccess);
  EXPECT_TRUE(keys.empty());
  std::vector<RegValue> values;
  EXPECT_EQ(regEnumValues(machine, values), kRegSuccess);
  CRegKey key;
  EXPECT_EQ(regOpenKey(machine, "SOFTWARE", key), kRegNotFound);
  RegValue value;
  EXPECT_EQ(regQueryValue(machine, "x", value), kRegNotFound);
  EXPECT_EQ(regDeleteKey(machine, "SOFTWARE\\Vendor"), kRegNotFound);
  // The directory is still empty: no reader made the root, the hive or the lock file.
  EXPECT_TRUE(fs::is_empty(registry.directory()));
  // The first change makes the store.
  EXPECT_EQ(regCreateKey(machine, "SOFTWARE", key), kRegSuccess);
  // The first change creates every missing level, from "not" down to the hive.
  EXPECT_TRUE(fs::is_directory(registry.directory() / "not" / "there" / "HKEY_LOCAL_MACHINE"));
}

}  // namespace
}  // namespace registry_damage_test
