// Why a change would fail, in words a user can act on: the file in the way
// and the system's reason. Looked at only, never changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryNames.h"
#include "platform/registry/RegistryStore.h"

namespace {

std::string problem(const char* verb, const std::string& path, int error) {
  return std::string(verb) + ' ' + path + ": " + std::strerror(error);
}

// Why nothing can be made in the directory at path that lstat or stat
// (look) found; empty when something can.
std::string directoryProblem(const std::string& path, const struct stat& info) {
  if (!S_ISDIR(info.st_mode)) return problem("cannot use", path, ENOTDIR);
  if (::access(path.c_str(), W_OK | X_OK) != 0) return problem("cannot write", path, errno);
  return {};
}

// Why the root, missing, cannot be made with its missing parents: the
// nearest parent there must take them.
std::string rootCreationProblem(const std::string& root) {
  std::string parent = root;
  struct stat info {};
  int error = ENOENT;
  while (error == ENOENT && parent != "/") {
    const std::size_t slash = parent.find_last_of('/');
    if (slash == std::string::npos) return {};  // below the working directory
    parent.resize(slash == 0 ? 1 : slash);
    error = ::stat(parent.c_str(), &info) == 0 ? 0 : errno;
  }
  if (error != 0) return problem("cannot make", root, error);
  if (!S_ISDIR(info.st_mode)) return problem("cannot make", root, ENOTDIR);
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return problem("cannot make", root, errno);
  return {};
}

std::string lockFileProblem(const std::string& root) {
  const std::string lock = root + "/.lock";
  struct stat info {};
  if (::lstat(lock.c_str(), &info) != 0) return {};
  if (!S_ISREG(info.st_mode)) return "cannot use " + lock + ": not a regular file";
  if (::access(lock.c_str(), W_OK) != 0) return problem("cannot write", lock, errno);
  return {};
}

}  // namespace

std::string regChangeProblem(std::string_view subKey) {
  const std::string root = registryRootDirectory();
  if (root.empty()) return "no place for the registry: neither DTM_REGISTRY_DIR nor HOME is set";
  struct stat info {};
  if (::stat(root.c_str(), &info) != 0) {
    return errno == ENOENT ? rootCreationProblem(root) : problem("cannot use", root, errno);
  }
  if (std::string found = directoryProblem(root, info); !found.empty()) return found;
  if (std::string found = lockFileProblem(root); !found.empty()) return found;
  // The hive and the keys on the way, as far as they are there.
  const std::optional<std::vector<std::string>> components = splitKeyPath(subKey);
  if (!components) return {};
  std::string dir = root + '/' + hiveDirectoryName(RegHive::LocalMachine);
  for (std::size_t next = 0;; ++next) {
    if (::lstat(dir.c_str(), &info) != 0) {
      return errno == ENOENT ? std::string() : problem("cannot use", dir, errno);
    }
    if (std::string found = directoryProblem(dir, info); !found.empty()) return found;
    std::string fileName;
    if (next == components->size()) return {};
    const RegStatus status = findEntry(dir, (*components)[next], EntryKind::Key, fileName);
    if (status != kRegSuccess && status != kRegNotADirectory) return {};
    dir += '/' + fileName;
  }
}
