// The registry stand-in: keys and typed values in files under one root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame_test_support.h"
#include "platform/registry/Registry.h"

namespace registry_store_test {
namespace {

namespace fs = std::filesystem;

// Each test starts from a connected LocalMachine handle on a fresh temporary store and creates the
// keys it needs.
class RegistryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
  }

  // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns a
  // value. On failure an unopened key is returned and later calls report it.
  CRegKey createKey(std::string_view path) {
    CRegKey key;
    EXPECT_EQ(regCreateKey(machine, path, key), kRegSuccess) << path;
    return key;
  }

  // The size counts the terminating zero, so "abc" is stored as 4 bytes, as REG_SZ data is
  // expected to be.
  static RegStatus setText(const CRegKey& key, std::string_view name, const std::string& text) {
    return regSetValue(key, name, REG_SZ, text.c_str(),
                       static_cast<std::uint32_t>(text.size() + 1));
  }

  // Every file and directory below the registry's directory, relative to it.
  std::set<std::string> filesOnDisk() const {
    std::set<std::string> files;
    // Walking registry.directory() rather than the root also catches anything made beside the root
    // or outside it.
    for (const auto& entry : fs::recursive_directory_iterator(registry.directory())) {
      files.insert(fs::relative(entry.path(), registry.directory()).string());
    }
    return files;
  }

  frametest::TemporaryRegistry registry;
  CRegKey machine;
};

TEST_F(RegistryStore, ValuesKeepTheirTypeAndExactBytes) {
  const CRegKey key = createKey("SOFTWARE\\Vendor");
  const std::uint32_t one = 1;
  // Zero, newline, 0xFF and space are the bytes a line- or text-based format could alter, so they
  // must come back unchanged.
  const unsigned char binary[] = {0, '\n', 0xFF, ' ', 0};
  struct Case {
    const char* name;
    std::uint32_t type;
    const void* data;
    std::uint32_t size;
  };
  const Case cases[] = {
      {"Text", REG_SZ, "abc", 4},  // the terminating zero counted
      {"Switch", REG_DWORD, &one, 4},  {"Binary", REG_BINARY, binary, sizeof binary},
      {"Empty", REG_NONE, nullptr, 0}, {"", REG_SZ, "default", 8},  // the key's unnamed value
  };
  // Every value is written before any is read, so later writes in the same key must not disturb
  // earlier ones.
  for (const Case& c : cases) {
    ASSERT_EQ(regSetValue(key, c.name, c.type, c.data, c.size), kRegSuccess) << c.name;
  }
  for (const Case& c : cases) {
    RegValue value;
    ASSERT_EQ(regQueryValue(key, c.name, value), kRegSuccess) << c.name;
    EXPECT_EQ(value.name, c.name);
    EXPECT_EQ(value.type, c.type) << c.name;
    // The size is asserted first so that memcmp never reads past the stored bytes.
    ASSERT_EQ(value.data.size(), c.size) << c.name;
    // memcmp is skipped for the empty case, because passing it a null pointer is undefined even
    // with a size of 0.
    if (c.size > 0) {
      EXPECT_EQ(std::memcmp(value.data.data(), c.data, c.size), 0) << c.name;
    }
  }
  std::vector<RegValue> values;
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess);
  std::vector<std::string> names;
  for (const RegValue& value : values) names.push_back(value.name);
  // Values are listed in name order, with the unnamed value first.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Binary", "Empty", "Switch", "Text"}));

  // Set again: replaced, not added.
  ASSERT_EQ(setText(key, "TEXT", "longer text"), kRegSuccess);
  RegValue text;
  ASSERT_EQ(regQueryValue(key, "text", text), kRegSuccess);
  EXPECT_EQ(text.name, "Text");  // the first spelling stays
  EXPECT_EQ(text.data.size(), 12u);
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess);
  EXPECT_EQ(values.size(), 5u);
}

TEST_F(RegistryStore, NamesCompareWithoutRegardToCase) {
  // The byte after "Vendor " is given in another spelling on each later use, so case folding must
  // also cover it.
  const CRegKey created = createKey("Software\\Vendor \xC4rger");  // "Ärger"
  ASSERT_EQ(setText(created, "DllPath", "x"), kRegSuccess);
  CRegKey opened;
  ASSERT_EQ(regOpenKey(machine, "SOFTWARE\\VENDOR \xE4RGER", opened), kRegSuccess);
  RegValue value;
  EXPECT_EQ(regQueryValue(opened, "DLLPATH", value), kRegSuccess);
  // Creating under another spelling opens the same keys.
  createKey("software\\vendor \xE4rger\\Sub");
  std::vector<std::string> names;
  ASSERT_EQ(regEnumKeys(machine, names), kRegSuccess);
  // The hive lists one key under its first spelling, Software, not one per spelling used.
  EXPECT_EQ(names, std::vector<std::string>{"Software"});
  ASSERT_EQ(regEnumKeys(opened, names), kRegSuccess);
  EXPECT_EQ(names, std::vector<std::string>{"Sub"});
  // With a different character in that place the path names another key, which was never created.
  EXPECT_EQ(regOpenKey(machine, "Software\\Vendor Arger", opened), kRegNotFound);
}

TEST_F(RegistryStore, NamesCannotLeaveTheRootOrAddLevels) {
  // Each is one key component and one value name, stored one level deep.
  const std::string names[] = {"..",        ".",      "../..", "/",   "/etc/passwd",
                               "a/../../b", "%2E%2E", "~",     "*?[", std::string("nul\0byte", 8),
                               "\xFF\x80",  " "};
  // Each name becomes a key under Escape, plus two values in it: one with the same name, and one
  // with "\\x" appended.
  for (const std::string& name : names) {
    const CRegKey key = createKey("Escape\\" + name);
    ASSERT_EQ(setText(key, name, name), kRegSuccess) << name;
    // A backslash in a value name is kept as part of the name, not taken as a key separator.
    ASSERT_EQ(setText(key, name + "\\x", name), kRegSuccess) << name;  // values do not split
  }
  CRegKey escape;
  ASSERT_EQ(regOpenKey(machine, "Escape", escape), kRegSuccess);
  std::vector<std::string> keys;
  ASSERT_EQ(regEnumKeys(escape, keys), kRegSuccess);
  // One subkey per name, 12 in all. None merged into another or resolved to a parent, including
  // ".", ".." and the name with an embedded zero byte.
  EXPECT_EQ(keys.size(), std::size(names));
  for (const std::string& name : names) {
    CRegKey key;
    ASSERT_EQ(regOpenKey(escape, name, key), kRegSuccess) << name;
    std::vector<RegValue> values;
    ASSERT_EQ(regEnumValues(key, values), kRegSuccess) << name;
    // In name order each name sorts before itself with "\\x" appended.
    ASSERT_EQ(values.size(), 2u) << name;
    EXPECT_EQ(values[0].name, name);
    EXPECT_EQ(values[1].name, name + "\\x");
  }
  // Nothing outside the root; below it hive, Escape, the key and its values.
  for (const std::string& file : filesOnDisk()) {
    // The store's root is the "registry" entry under the temporary directory.
    EXPECT_TRUE(file == "registry" || file.starts_with("registry/")) << file;
    // At most 4 separators fit "registry/HKEY_LOCAL_MACHINE/Escape/<key>/<value>", so no name
    // added a directory level.
    const auto depth = std::count(file.begin(), file.end(), '/');
    EXPECT_LE(depth, 4) << file;
  }
}

TEST_F(RegistryStore, MalformedNamesAreRefused) {
  CRegKey key;
  // The doubled, leading and trailing separators, and the lone separator, each make an empty path
  // component.
  for (const char* path : {"a\\\\b", "\\a", "a\\", "\\"}) {
    EXPECT_EQ(regCreateKey(machine, path, key), kRegInvalidName) << path;
    EXPECT_EQ(regOpenKey(machine, path, key), kRegInvalidName) << path;
    EXPECT_EQ(regDeleteKey(machine, path), kRegInvalidName) << path;
  }
  const std::string tooLong(300, 'k');
  EXPECT_EQ(regCreateKey(machine, tooLong, key), kRegInvalidName);
  EXPECT_EQ(regSetValue(machine, tooLong, REG_SZ, "", 1), kRegInvalidName);
  // An empty path is refused for a delete and for regWriteKey, although opening "" reaches the
  // handle's own key.
  EXPECT_EQ(regDeleteKey(machine, ""), kRegInvalidName);
  // A nonzero size with no data is a parameter error rather than a name error.
  EXPECT_EQ(regSetValue(machine, "data", REG_BINARY, nullptr, 4), kRegInvalidParameter);
  EXPECT_EQ(regWriteKey(machine, tooLong, {}), kRegInvalidName);
  EXPECT_EQ(regWriteKey(machine, "", {}), kRegInvalidName);
  EXPECT_EQ(regWriteKey(machine, "Key", {{tooLong, REG_SZ, {0}}}), kRegInvalidName);
  // Two names that differ only in case are one value, so a single write may not contain both.
  EXPECT_EQ(regWriteKey(machine, "Key", {{"Twice", REG_SZ, {0}}, {"TWICE", REG_SZ, {0}}}),
            kRegInvalidParameter);
  // Refused before anything was touched: not even the store's root is made.
  EXPECT_EQ(filesOnDisk(), std::set<std::string>{});
}

TEST_F(RegistryStore, DeletingAKeyTakesItsValuesAndLeavesItsParents) {
  const CRegKey leaf = createKey("A\\B\\Leaf");
  ASSERT_EQ(setText(leaf, "one", "1"), kRegSuccess);
  ASSERT_EQ(setText(leaf, "two", "2"), kRegSuccess);
  // A key with subkeys stays.
  EXPECT_EQ(regDeleteKey(machine, "A\\B"), kRegAccessDenied);
  CRegKey parent;
  ASSERT_EQ(regOpenKey(machine, "a\\b", parent), kRegSuccess);
  // The delete goes through the parent handle and uses a different case for the name.
  EXPECT_EQ(regDeleteKey(parent, "LEAF"), kRegSuccess);

  CRegKey gone;
  EXPECT_EQ(regOpenKey(machine, "A\\B\\Leaf", gone), kRegNotFound);
  // The handle still held for the deleted key reports kRegKeyDeleted instead of creating the key
  // again.
  EXPECT_EQ(regSetValue(leaf, "three", REG_SZ, "3", 2), kRegKeyDeleted);
  std::vector<std::string> keys;
  ASSERT_EQ(regEnumKeys(parent, keys), kRegSuccess);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(regDeleteKey(parent, "Leaf"), kRegNotFound);
  EXPECT_EQ(regDeleteKey(machine, "Never\\There"), kRegNotFound);
  // Only Leaf's directory is gone: the empty parents A and B stay, next to the root's lock file.
  EXPECT_EQ(
      filesOnDisk(),
      (std::set<std::string>{"registry", "registry/.lock", "registry/HKEY_LOCAL_MACHINE",
                             "registry/HKEY_LOCAL_MACHINE/A", "registry/HKEY_LOCAL_MACHINE/A/B"}));
}

TEST_F(RegistryStore, AnInterruptedWriteLeavesThePreviousValue) {
  const CRegKey key = createKey("Vendor");
  ASSERT_EQ(setText(key, "Path", "old"), kRegSuccess);
  // What a writer that died before its rename leaves behind.
  std::ofstream(registry.hive() / "Vendor" / ".write-aside") << "1 4\nne";
  RegValue value;
  ASSERT_EQ(regQueryValue(key, "Path", value), kRegSuccess);
  // The stored data includes its terminating zero, so it can be compared as a C string.
  EXPECT_STREQ(reinterpret_cast<const char*>(value.data.data()), "old");
  std::vector<RegValue> values;
  ASSERT_EQ(regEnumValues(key, values), kRegSuccess);
  // The leftover is not listed as a value.
  EXPECT_EQ(values.size(), 1u);
  // The next write in the key removes the leftover, as the final check shows.
  ASSERT_EQ(setText(key, "Path", "new"), kRegSuccess);
  ASSERT_EQ(regQueryValue(key, "Path", value), kRegSuccess);
  EXPECT_STREQ(reinterpret_cast<const char*>(value.data.data()), "new");
  EXPECT_FALSE(fs::exists(registry.hive() / "Vendor" / ".write-aside"));
}

TEST_F(RegistryStore, FilesThatAreNotTheStoresAreReported) {
  fs::create_directories(registry.hive());
  std::ofstream(registry.hive() / "Blocked") << "not a key";
  CRegKey key;
  EXPECT_EQ(regCreateKey(machine, "Blocked\\Below", key), kRegNotADirectory);
  EXPECT_EQ(regOpenKey(machine, "Blocked", key), kRegNotADirectory);

  const CRegKey vendor = createKey("Vendor");
  // The header declares 40 bytes, but only 5 follow.
  std::ofstream(registry.hive() / "Vendor" / "Cut.value") << "1 40\nshort";
  RegValue value;
  EXPECT_EQ(regQueryValue(vendor, "Cut", value), kRegBadStore);
  std::vector<RegValue> values;
  // The two-argument listing fails on that one damaged value.
  EXPECT_EQ(regEnumValues(vendor, values), kRegBadStore);

  CRegKey closed = createKey("Other");
  // After regCloseKey the same object is refused with kRegInvalidHandle instead of still reaching
  // its key.
  regCloseKey(closed);
  EXPECT_EQ(regSetValue(closed, "x", REG_SZ, "", 1), kRegInvalidHandle);
  EXPECT_EQ(regCreateKey(closed, "x", key), kRegInvalidHandle);
}

TEST(RegistryRoot, ARootThatIsAFileCannotBeConnected) {
  const frametest::TemporaryRegistry registry;
  std::ofstream(registry.root()) << "a file";
  CRegKey machine;
  // A root that is a file fails the connect, and so does a root whose path leads below that file.
  EXPECT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegNotADirectory);
  registry.pointRootAt(registry.root() / "below");
  EXPECT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegNotADirectory);
  // After the failures the handle is not left open.
  EXPECT_FALSE(machine.isOpen());
}

TEST(RegistryRoot, ARootThatIsALinkToADirectoryIsFollowed) {
  const frametest::TemporaryRegistry registry;
  const fs::path target = registry.directory() / "target";
  // made = false lets the connect or write create the hive through the link. made = true has the
  // hive exist in the target beforehand.
  for (const bool made : {false, true}) {  // the store made through the link, or before it
    fs::remove_all(target);
    fs::remove(registry.root());
    fs::create_directory(target);
    if (made) fs::create_directory(target / "HKEY_LOCAL_MACHINE");
    fs::create_directory_symlink(target, registry.root());
    CRegKey machine;
    ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess) << made;
    ASSERT_EQ(regWriteKey(machine, "Vendor\\Device", {{"Path", REG_SZ, {'x', 0}}}), kRegSuccess);
    CRegKey key;
    ASSERT_EQ(regOpenKey(machine, "Vendor\\Device", key), kRegSuccess) << made;
    std::vector<RegValue> values;
    EXPECT_EQ(regEnumValues(key, values), kRegSuccess) << made;
    EXPECT_EQ(values.size(), 1u) << made;
    // The link at the root is still a link, so it was followed rather than replaced by a
    // directory.
    EXPECT_TRUE(fs::is_symlink(registry.root())) << made;
    EXPECT_TRUE(fs::is_directory(target / "HKEY_LOCAL_MACHINE" / "Vendor" / "Device")) << made;
  }
}

// What stands in the way of a change, named with the system's reason; the
// first such thing on the way from the root to the key.
TEST(RegistryRoot, AChangeProblemNamesTheFileAndTheReason) {
  // regChangeProblem describes what would stop a change at A\B\C: the first obstacle on the path
  // from the root, with the system's reason. The text is empty when nothing is in the way.
  const frametest::TemporaryRegistry registry;
  const std::string root = registry.root().string();
  const std::string hive = registry.hive().string();
  struct Case {
    const char* problem;
    std::string rootAt;  // DTM_REGISTRY_DIR
    std::function<void()> arrange;
    std::string expected;
    // unprivileged marks cases that depend on permissions. Root ignores permissions, so those
    // cases are checked in a child without root's rights.
    bool unprivileged = false;
    RegChange change = RegChange::Write;
  };
  // readOnly makes a directory that holds a value file and then takes away its write permission,
  // so nothing inside can be added or removed.
  const auto readOnly = [](const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "x.value") << "1 1\nx";
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  };
  // Segments of 200 'l' characters are appended until the path is at least 3800 characters long. A
  // key three levels below the hive plus its value file names then hits "File name too long".
  std::string longRoot = registry.directory().string();
  while (longRoot.size() < 3800) longRoot += '/' + std::string(200, 'l');
  const std::vector<Case> cases = {
      {"nothing yet", root, [] {}, ""},
      {"a sound store", root, [&] { fs::create_directories(registry.hive() / "A" / "B"); }, ""},
      {"below a device", "/dev/null/x", [] {}, "cannot use /dev/null/x: Not a directory"},
      {"below a missing directory in a file", root + "/file/a/b",
       [&] { std::ofstream(registry.root()) << "x"; },
       "cannot use " + root + "/file/a/b: Not a directory"},
      {"a root that is a file", root, [&] { std::ofstream(registry.root()) << "x"; },
       "cannot use " + root + ": Not a directory"},
      {"a lock file that is a FIFO", root,
       [&] {
         fs::create_directories(registry.root());
         mkfifo((registry.root() / ".lock").c_str(), 0666);
       },
       "cannot use " + root + "/.lock: not a regular file"},
      {"a file at a key on the way", root,
       [&] {
         fs::create_directories(registry.hive());
         std::ofstream(registry.hive() / "A") << "x";
       },
       "cannot use " + hive + "/A: Not a directory"},
      {"a root that may not be made", root + "/sub",
       [&] {
         fs::create_directories(registry.root());
         fs::permissions(registry.root(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       "cannot make " + root + "/sub: Permission denied", true},
      {"a root that may not be written", root,
       [&] {
         fs::create_directories(registry.root());
         fs::permissions(registry.root(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       "cannot write " + root + ": Permission denied", true},
      {"a leftover that may not be removed", root,
       [&] { readOnly(registry.hive() / "A" / "B" / ".key-aside"); },
       "cannot remove " + hive + "/A/B/.key-aside: Permission denied", true},
      {"a link at a leftover's name, put there while a change ran", root,
       [&] {
         fs::create_directories(registry.hive() / "A" / "B");
         fs::create_directory_symlink(registry.directory(),
                                      registry.hive() / "A" / "B" / ".key-aside");
       },
       "cannot make " + hive + "/A/B/.key-aside: File exists"},
      {"a key that may not be written", root, [&] { readOnly(registry.hive() / "A" / "B" / "C"); },
       "cannot write " + hive + "/A/B/C: Permission denied", true},
      {"a subkey that may not be removed", root,
       [&] { readOnly(registry.hive() / "A" / "B" / "C" / "D"); },
       "cannot remove " + hive + "/A/B/C/D: Permission denied", true},
      {"a key with a subkey, deleted", root,
       [&] { fs::create_directories(registry.hive() / "A" / "B" / "C" / "D"); },
       "cannot delete " + hive + "/A/B/C: it has subkeys (" + hive + "/A/B/C/D)", false,
       RegChange::Delete},
      {"a key with a parked subkey, deleted", root,
       [&] { fs::create_directories(registry.hive() / "A" / "B" / "C" / ".parked" / "D"); },
       "cannot delete " + hive + "/A/B/C: it has subkeys (" + hive + "/A/B/C/.parked/D)", false,
       RegChange::Delete},
      {"a key too deep for the names of its values", longRoot,
       [&] { fs::create_directories(longRoot); },
       "cannot write in " + longRoot + "/HKEY_LOCAL_MACHINE/A/B/C: File name too long"},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    // Owner rights are restored on every entry first, because a read-only directory left by an
    // earlier case would stop remove_all. Errors are ignored because the root may not exist yet.
    for (const auto& entry : fs::recursive_directory_iterator(registry.root(), ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(registry.root());
    // The root is pointed at the case's location, which may lie below a file or a device.
    registry.pointRootAt(c.rootAt);
    c.arrange();
    if (!c.unprivileged) {
      EXPECT_EQ(regChangeProblem("A\\B\\C", c.change), c.expected) << c.problem;
      continue;
    }
    // Owned by nobody else: the unprivileged child needs the directories as its own.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(registry.root().c_str(), 65534, 65534), 0);
      // lchown changes the entries themselves, so a link is not followed to its target.
      for (const auto& entry : fs::recursive_directory_iterator(registry.root())) {
        ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
      }
    }
    const int status = frametest::runInChild(
        [&] { return regChangeProblem("A\\B\\C", c.change) == c.expected ? 0 : 1; }, true);
    // A child that could not drop root's rights skips the case without failing it.
    if (status == frametest::kChildSkipped) continue;
    // On failure the parent calls regChangeProblem again to show the actual text it produces.
    EXPECT_EQ(status, 0) << c.problem << ": " << regChangeProblem("A\\B\\C", c.change);
  }
}

TEST(RegistryRoot, DefaultsToThePerUserDataDirectory) {
  // Only the location is asked for: nothing is read or written there.
  const frametest::TemporaryRegistry registry;
  // Each variable's current value, or nullopt when it is unset, is captured so it can be put back
  // afterwards.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> home = saved("HOME");
  const std::optional<std::string> data = saved("XDG_DATA_HOME");
  // While DTM_REGISTRY_DIR is set, it decides the root, ahead of HOME and XDG_DATA_HOME.
  EXPECT_EQ(registryRootDirectory(), registry.root().string());

  unsetenv("DTM_REGISTRY_DIR");
  setenv("HOME", "/home/someone", 1);
  setenv("XDG_DATA_HOME", "/data/someone", 1);
  // The root is XDG_DATA_HOME with "/dtm-registry" appended when that variable holds an absolute
  // path.
  EXPECT_EQ(registryRootDirectory(), "/data/someone/dtm-registry");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  // A relative XDG_DATA_HOME, like an unset one, falls back to HOME with
  // "/.local/share/dtm-registry" appended.
  EXPECT_EQ(registryRootDirectory(), "/home/someone/.local/share/dtm-registry");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(registryRootDirectory(), "/home/someone/.local/share/dtm-registry");

  // Variables that were unset before are unset again, so later tests see the environment they
  // started with.
  for (const auto& [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_DATA_HOME", data}}) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
}

}  // namespace
}  // namespace registry_store_test
