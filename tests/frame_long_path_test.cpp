// The module's long path: the algorithm over a look-up the test controls,
// and the look-up itself on a real directory tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/LongModulePath.h"
#include "frame/ModuleFile.h"
#include "frame/ModuleTexts.h"
#include "frame_test_support.h"

namespace frame_long_path_test {
namespace {

namespace fs = std::filesystem;

// A file system of short names: each path that exists, with the long name of
// its last component. Every look-up is recorded.
struct FakeFileSystem {
  static inline std::map<std::string, std::string> longNames;
  static inline std::vector<std::string> lookups;

  static std::optional<std::string> lookup(const char* path) {
    lookups.emplace_back(path);
    const auto found = longNames.find(path);
    if (found == longNames.end()) return std::nullopt;
    return found->second;
  }
};

class FrameLongPath : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeFileSystem::longNames = {
        {"/opt", "opt"},
        {"/opt/DEVICE~1", "Device Types"},
        {"/opt/DEVICE~1/AQUENT~1", "Aquentra [ORV] *5x7?"},
        {"/opt/DEVICE~1/AQUENT~1/LIBORV~1.SO", "liborv5x7dd.so"},
        {"lib", "lib"},
        {"lib/MODULE~1.SO", "module.so"},
    };
    FakeFileSystem::lookups.clear();
  }
  void TearDown() override { FakeFileSystem::longNames.clear(); }

  static std::string longPath(const char* name) {
    return longModulePath(CStrPP(name), FakeFileSystem::lookup).str();
  }
};

TEST_F(FrameLongPath, ShortComponentsBecomeLong) {
  EXPECT_EQ(longPath("/opt/DEVICE~1/AQUENT~1/LIBORV~1.SO"),
            "/opt/Device Types/Aquentra [ORV] *5x7?/liborv5x7dd.so");
  // Each component once, the path up to it and no further.
  EXPECT_EQ(FakeFileSystem::lookups,
            (std::vector<std::string>{"/opt", "/opt/DEVICE~1", "/opt/DEVICE~1/AQUENT~1",
                                      "/opt/DEVICE~1/AQUENT~1/LIBORV~1.SO"}));
}

TEST_F(FrameLongPath, WhatPrecedesTheFirstSeparatorIsKeptAsGiven) {
  EXPECT_EQ(longPath("lib/MODULE~1.SO"), "lib/module.so");
  EXPECT_EQ(FakeFileSystem::lookups, (std::vector<std::string>{"lib/MODULE~1.SO"}));
}

TEST_F(FrameLongPath, AFailingLookupGivesTheNameAsGiven) {
  struct Case {
    const char* name;
    std::size_t lookups;  // made before the failure stops the scan
  };
  const Case cases[] = {
      {"/opt/MISSING/AQUENT~1/LIBORV~1.SO", 2},  // a directory in the middle
      {"/opt/DEVICE~1/AQUENT~1/OTHER.SO", 4},    // the module file itself
      {"/nowhere", 1},                           // the first component
      {"/opt/DEVICE~1/", 3},                     // ends with a separator: an empty component
  };
  for (const Case& c : cases) {
    FakeFileSystem::lookups.clear();
    EXPECT_EQ(longPath(c.name), c.name) << c.name;
    EXPECT_EQ(FakeFileSystem::lookups.size(), c.lookups) << c.name;
  }
}

TEST_F(FrameLongPath, ANameWithoutSeparatorIsTakenWhole) {
  for (const char* name : {"liborv5x7dd.so", "", "a", "C:"}) {
    EXPECT_EQ(longPath(name), name) << '"' << name << '"';
  }
  EXPECT_TRUE(FakeFileSystem::lookups.empty());
}

TEST(FrameLongPathExtension, EverythingBeforeTheLastPoint) {
  struct Case {
    const char* path;
    const char* withoutExtension;
  };
  const Case cases[] = {
      {"/opt/lib/liborv5x7dd.so", "/opt/lib/liborv5x7dd"},
      {"/opt/V2.40/liborv5x7dd.so", "/opt/V2.40/liborv5x7dd"},
      {"/opt/V2.40/liborv5x7dd", "/opt/V2"},  // the last point of the whole path
      {"/opt/lib/module", ""},                // no point at all
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pathWithoutExtension(CStrPP(c.path)).str(), c.withoutExtension) << c.path;
  }
}

// The look-up on a real tree, with names that a pattern match would misread.
class FrameComponentLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    tree = registry.directory() / "tree";
    fs::create_directories(tree / "Device [ORV] *?" / "sub");
    fs::create_directories(tree / "Device O *x");  // what "[ORV] *?" would match as a pattern
    std::ofstream(tree / "Device [ORV] *?" / "liborv5x7dd.so") << "module";
  }

  frametest::TemporaryRegistry registry;
  fs::path tree;
};

TEST_F(FrameComponentLookup, FindsEachComponentAsStored) {
  const fs::path file = tree / "Device [ORV] *?" / "liborv5x7dd.so";
  EXPECT_EQ(storedComponentName(file.c_str()), "liborv5x7dd.so");
  EXPECT_EQ(storedComponentName((tree / "Device [ORV] *?").c_str()), "Device [ORV] *?");
  EXPECT_EQ(storedComponentName("/"), std::nullopt);
  EXPECT_EQ(storedComponentName((tree / "Device [O] *").c_str()), std::nullopt);
  EXPECT_EQ(storedComponentName((tree / "missing").c_str()), std::nullopt);
  EXPECT_EQ(storedComponentName((tree / "Device [ORV] *?" / "").c_str()), std::nullopt);
  // The whole path through the real look-up stays what it is.
  EXPECT_EQ(longModulePath(CStrPP(file.c_str()), storedComponentName).str(), file.string());
}

TEST_F(FrameComponentLookup, ADirectoryThatCannotBeListedGivesTheNameAsGiven) {
  const fs::path locked = tree / "Device [ORV] *?";
  const fs::path file = locked / "liborv5x7dd.so";
  // Others may pass through the directory but not list it.
  chmod(tree.c_str(), 0755);
  chmod(locked.c_str(), 0711);
  const int status = frametest::runInChild(
      [&] {
        const bool opens = std::ifstream(file).good();
        const bool raw =
            longModulePath(CStrPP(file.c_str()), storedComponentName).str() == file.string();
        const bool lookupFails = !storedComponentName(file.c_str());
        return opens && raw && lookupFails ? 0 : 1;
      },
      true);
  if (status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights here";
  EXPECT_EQ(status, 0);
}

TEST(FrameModulePath, TheProgramsOwnPathIsSetAtLoad) {
  // This test program holds the frame's objects, so its start-up ran too.
  ASSERT_GT(modulePath->Length(), 0);
  EXPECT_EQ(modulePath->ptr()[0], '/');
  struct stat reported {};
  struct stat self {};
  ASSERT_EQ(stat(modulePath->ptr(), &reported), 0) << modulePath->ptr();
  ASSERT_EQ(stat("/proc/self/exe", &self), 0);
  EXPECT_EQ(reported.st_ino, self.st_ino) << modulePath->ptr();
  EXPECT_EQ(modulePathWithoutExtension->str(), pathWithoutExtension(*modulePath).str());
  EXPECT_EQ(moduleFileName(), modulePath->str());
}

}  // namespace
}  // namespace frame_long_path_test
