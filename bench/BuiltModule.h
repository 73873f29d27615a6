#pragma once
// The built module, found beside this program (../lib) rather than by the
// build tree's path, so that a moved build tree still runs its benchmarks.
#include <filesystem>
#include <string>

namespace ddbench {

inline std::string builtModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (program.parent_path().parent_path() / "lib" / DD_MODULE_FILE).string();
}

}  // namespace ddbench
