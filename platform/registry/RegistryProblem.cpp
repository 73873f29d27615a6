// Why a change would fail, in words a user can act on: the file in the way
// and the system's reason. Looked at only, never changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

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

// The root as a link to nothing, named with where it points; empty when it
// is no link.
std::string danglingRoot(const std::string& root) {
  struct stat info {};
  if (::lstat(root.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
  std::vector<char> target(PATH_MAX);
  const ssize_t length = ::readlink(root.c_str(), target.data(), target.size() - 1);
  if (length < 0) return {};
  return problem(
      "cannot use",
      root + " (a link to " + std::string(target.data(), static_cast<std::size_t>(length)) + ")",
      ENOENT);
}

// What a change of a key would fail to remove below path.
std::string removalProblem(const std::string& path) {
  std::string refusedAt;
  const int error = treeRemovalError(path, refusedAt);
  return error == 0 ? std::string() : problem("cannot remove", refusedAt, error);
}

// The leftovers of killed changes in dir, which the change clears first.
std::string leftoverProblem(const std::string& dir) {
  for (const char* name : {".write-aside", ".key-aside", ".deleted", ".parked"}) {
    if (std::string found = removalProblem(dir + '/' + name); !found.empty()) return found;
  }
  return {};
}

// A key written at keyDir holds values: files whose names take up to NAME_MAX.
std::string roomProblem(const std::string& keyDir) {
  if (keyDir.size() + 1 + NAME_MAX < PATH_MAX) return {};
  return problem("cannot write in", keyDir, ENAMETOOLONG);
}

// Why the key at keyDir, a directory, cannot be deleted: a subkey, also a
// parked one whose place is empty.
std::string subkeyProblem(const std::string& keyDir) {
  std::vector<StoreEntry> subkeys;
  if (listEntries(keyDir, EntryKind::Key, subkeys) == kRegSuccess) {
    for (const StoreEntry& subkey : subkeys) {
      if (subkey.status == kRegSuccess)
        return "cannot delete " + keyDir + ": it has subkeys (" + keyDir + '/' + subkey.fileName +
               ")";
    }
  }
  const std::string parked = keyDir + "/.parked";
  struct stat info {};
  if (::lstat(parked.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  std::vector<StoreEntry> parkedKeys;
  if (listEntries(parked, EntryKind::Key, parkedKeys) != kRegSuccess) return {};
  for (const StoreEntry& subkey : parkedKeys) {
    if (subkey.status == kRegSuccess &&
        ::lstat((keyDir + '/' + subkey.fileName).c_str(), &info) != 0 && errno == ENOENT)
      return "cannot delete " + keyDir + ": it has subkeys (" + parked + '/' + subkey.fileName +
             ")";
  }
  return {};
}

}  // namespace

std::string regChangeProblem(std::string_view subKey, RegChange change) {
  const std::string root = registryRootDirectory();
  if (root.empty()) return "no place for the registry: neither DTM_REGISTRY_DIR nor HOME is set";
  struct stat info {};
  if (::stat(root.c_str(), &info) != 0) {
    const int error = errno;
    if (error != ENOENT) return problem("cannot use", root, error);
    if (std::string found = danglingRoot(root); !found.empty()) return found;
    return rootCreationProblem(root);
  }
  if (std::string found = directoryProblem(root, info); !found.empty()) return found;
  if (std::string found = lockFileProblem(root); !found.empty()) return found;
  // The hive and the keys on the way, then the key itself, as far as they are there.
  const std::optional<std::vector<std::string>> components = splitKeyPath(subKey);
  if (!components) return {};
  const bool write = change == RegChange::Write;
  std::string dir = root + '/' + hiveDirectoryName(RegHive::LocalMachine);
  for (std::size_t next = 0;; ++next) {
    const bool isKey = next == components->size();
    if (::lstat(dir.c_str(), &info) != 0) {
      const int error = errno;
      if (error != ENOENT) return problem("cannot use", dir, error);
      if (!write) return {};
      // Made by the write, with the keys below it.
      for (std::size_t below = next; below < components->size(); ++below) {
        dir += '/' + entryFileName((*components)[below], EntryKind::Key).value_or("");
      }
      return roomProblem(dir);
    }
    // Something else at the key itself goes, by a write or a delete.
    if (isKey && !S_ISDIR(info.st_mode)) return {};
    if (std::string found = directoryProblem(dir, info); !found.empty()) return found;
    if (isKey) {
      if (!write) {
        if (std::string found = subkeyProblem(dir); !found.empty()) return found;
      }
      if (std::string found = removalProblem(dir); !found.empty()) return found;
      return write ? roomProblem(dir) : std::string();
    }
    if (next + 1 == components->size()) {
      if (std::string found = leftoverProblem(dir); !found.empty()) return found;
    }
    std::string fileName;
    // Not found, or not looked for: its own spelling, which the next look names.
    if (const RegStatus status = findEntry(dir, (*components)[next], EntryKind::Key, fileName);
        status != kRegSuccess && status != kRegNotADirectory) {
      fileName = entryFileName((*components)[next], EntryKind::Key).value_or("");
      if (fileName.empty()) return {};
    }
    dir += '/' + fileName;
  }
}
