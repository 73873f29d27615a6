// Every test of this program, and every ddhost it starts, works on a registry
// in a temporary directory of its own, never on the user's. Tests that need a
// fresh one set their own on top (frame_test_support.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace registry_isolation {
namespace {

class RegistryIsolation : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dtm-registry-tests-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_directory = pattern;
    setenv("DTM_REGISTRY_DIR", m_directory.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
  }

 private:
  std::filesystem::path m_directory;
};

::testing::Environment* const registryIsolation =
    ::testing::AddGlobalTestEnvironment(new RegistryIsolation);

}  // namespace
}  // namespace registry_isolation
