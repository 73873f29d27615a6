// Why a change would fail, in words a user can act on: the file in the way
// and the system's reason. Looked at only, never changed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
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

// Why nothing can be made in the root, found at path by stat; empty when
// something can.
std::string rootProblem(const std::string& path, const struct stat& info) {
  if (!S_ISDIR(info.st_mode)) return problem("cannot use", path, ENOTDIR);
  if (::access(path.c_str(), W_OK | X_OK) != 0) return problem("cannot write", path, errno);
  return {};
}

// The same for the directory at name in parent.
std::string directoryProblem(const CRegistryDirectory& parent, const std::string& name,
                             const RegistryEntryInfo& info) {
  if (!S_ISDIR(info.mode)) return problem("cannot use", parent.pathOf(name), ENOTDIR);
  if (const int error = parent.access(name, W_OK | X_OK); error != 0)
    return problem("cannot write", parent.pathOf(name), error);
  return {};
}

// Why the root, missing, cannot be made with its missing parents: the
// nearest parent there, put in above, must take them; missing counts them
// with the root.
std::string rootCreationProblem(const std::string& root, std::string& above, std::size_t& missing) {
  std::string parent = root;
  struct stat info {};
  int error = ENOENT;
  missing = 0;
  while (error == ENOENT && parent != "/") {
    ++missing;  // parent is not there
    const std::size_t slash = parent.find_last_of('/');
    if (slash == std::string::npos) {  // below the working directory
      above.assign(1, '.');
      return {};
    }
    parent.resize(slash == 0 ? 1 : slash);
    error = ::stat(parent.c_str(), &info) == 0 ? 0 : errno;
  }
  if (error != 0) return problem("cannot make", root, error);
  if (!S_ISDIR(info.st_mode)) return problem("cannot make", root, ENOTDIR);
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return problem("cannot make", root, errno);
  above = parent;
  return {};
}

std::string lockFileProblem(const CRegistryDirectory& root) {
  const std::string name = ".lock";
  RegistryEntryInfo info;
  if (root.stat(name, info) != 0) return {};
  if (!S_ISREG(info.mode)) return "cannot use " + root.pathOf(name) + ": not a regular file";
  if (const int error = root.access(name, W_OK); error != 0)
    return problem("cannot write", root.pathOf(name), error);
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

// What a change of a key would fail to remove at name in dir.
std::string removalProblem(const CRegistryDirectory& dir, const std::string& name) {
  std::string refusedAt;
  const int error = treeRemovalError(dir, name, refusedAt);
  return error == 0 ? std::string() : problem("cannot remove", refusedAt, error);
}

// The leftovers of killed changes in dir, which the change clears first, and
// what no change leaves that stands at their names (put there by others
// while a change ran: in the way of the change).
std::string leftoverProblem(const CRegistryDirectory& dir) {
  for (const std::string name : {".write-aside", ".key-aside", ".deleted", ".parked"}) {
    RegistryEntryInfo info;
    if (dir.stat(name, info) != 0) continue;
    const bool own = name == ".write-aside" ? S_ISREG(info.mode) : S_ISDIR(info.mode);
    if (!own) return problem("cannot make", dir.pathOf(name), EEXIST);
    if (std::string found = removalProblem(dir, name); !found.empty()) return found;
  }
  return {};
}

// A key written at keyDir holds values: files whose names take up to NAME_MAX.
std::string roomProblem(const std::string& root, const std::string& keyDir) {
  if (keyHasRoom(hiveDirectory(root), keyDir, NAME_MAX)) return {};
  return problem("cannot write in", keyDir, ENAMETOOLONG);
}

// What the key open at keyDir holds that would pass PATH_MAX wherever a
// change moves the key.
std::string holdsProblem(const std::string& root, const CRegistryDirectory& keyDir) {
  std::string refusedAt;
  const int error = keyHoldsRoom(hiveDirectory(root), keyDir, refusedAt);
  return error == ENAMETOOLONG ? problem("cannot move", refusedAt, error) : std::string();
}

// What a write makes in a file system: directories, and files of these sizes.
struct Needs {
  std::uint64_t directories = 0;
  std::vector<std::uint64_t> files;
};

// What a write makes where directories are missing down to the key: them,
// the key's values, and the lock file where it is missing.
Needs madeNeeds(std::size_t directories, std::size_t values, bool lockMissing) {
  return {directories, std::vector<std::uint64_t>(values + (lockMissing ? 1 : 0), 0)};
}

// Why a write that makes what needs holds cannot, in the file system of
// dir, naming the key at path: fewer files (inodes) or blocks left than it
// needs, a block at least for each file, and for each directory where
// directories take blocks as dir does (in memory they take none). Empty
// when there are enough.
std::string spaceProblem(const CRegistryDirectory& dir, const std::string& path,
                         const Needs& needs) {
  std::uint64_t bytes = 0;
  std::uint64_t files = 0;
  std::uint64_t blockSize = 0;
  RegistryEntryInfo self;
  if (dir.room(bytes, files, blockSize) != 0 || blockSize == 0 || dir.statSelf(self) != 0)
    return {};
  std::uint64_t blocks = self.blocks == 0 ? 0 : needs.directories;
  for (const std::uint64_t size : needs.files)
    blocks += std::max<std::uint64_t>(1, (size + blockSize - 1) / blockSize);
  if (files >= needs.directories + needs.files.size() && bytes / blockSize >= blocks) return {};
  return problem("cannot write", path, ENOSPC);
}

// Why a write that makes what needs holds down to the key at keyPath, in
// the file system of dir, fails: a path too long, else too little room.
std::string madeProblem(const std::string& root, const CRegistryDirectory& dir,
                        const std::string& keyPath, const Needs& needs) {
  if (std::string found = roomProblem(root, keyPath); !found.empty()) return found;
  return spaceProblem(dir, keyPath, needs);
}

// Whether the process may open count more files at once.
bool descriptorsLeft(int count) {
  std::vector<int> opened;
  for (int fd = 0; fd >= 0 && static_cast<int>(opened.size()) < count;) {
    fd = ::open("/", O_PATH | O_CLOEXEC);
    if (fd >= 0) opened.push_back(fd);
  }
  for (const int fd : opened) ::close(fd);
  return static_cast<int>(opened.size()) == count;
}

// Why the key open at keyDir cannot be deleted: a subkey, also a parked one
// whose place is empty.
std::string subkeyProblem(const CRegistryDirectory& keyDir) {
  const std::string& path = keyDir.path();
  std::vector<StoreEntry> subkeys;
  if (listEntries(keyDir, EntryKind::Key, subkeys) == kRegSuccess) {
    for (const StoreEntry& subkey : subkeys) {
      if (subkey.status == kRegSuccess)
        return "cannot delete " + path + ": it has subkeys (" + keyDir.pathOf(subkey.fileName) +
               ")";
    }
  }
  CRegistryDirectory parked;
  if (keyDir.openChild(".parked", parked) != 0) return {};
  std::vector<StoreEntry> parkedKeys;
  if (listEntries(parked, EntryKind::Key, parkedKeys) != kRegSuccess) return {};
  for (const StoreEntry& subkey : parkedKeys) {
    RegistryEntryInfo info;
    if (subkey.status == kRegSuccess && keyDir.stat(subkey.fileName, info) == ENOENT)
      return "cannot delete " + path + ": it has subkeys (" + parked.pathOf(subkey.fileName) + ")";
  }
  return {};
}

bool hardLinksProtected() {
  std::FILE* setting = std::fopen("/proc/sys/fs/protected_hardlinks", "re");
  if (!setting) return true;  // as where it cannot be read: the usual default
  const int first = std::fgetc(setting);
  std::fclose(setting);
  return first != '0';
}

// The errno a hard link to name in dir would get for want of rights; 0 when
// it would be made as far as they tell.
int linkError(const CRegistryDirectory& dir, const std::string& name,
              const RegistryEntryInfo& info) {
  if (registryWithoutHardLinks != 0) return registryWithoutHardLinks;
  if (info.fixed) return EPERM;
  if (::geteuid() == 0 || info.owner == ::geteuid() || !hardLinksProtected()) return 0;
  // What anybody may link to where links are protected.
  const bool setId =
      (info.mode & S_ISUID) != 0 || (info.mode & (S_ISGID | S_IXGRP)) == (S_ISGID | S_IXGRP);
  if (S_ISREG(info.mode) && !setId && dir.access(name, R_OK | W_OK) == 0) return 0;
  return EPERM;
}

// What a rewrite brings of the key open at keyDir (RegistryWrites.cpp),
// added to needs: its values written anew (all it holds now, counted in
// values), a directory for each below it, and a copy of each file that
// cannot be linked (a regular file or a link copied, a FIFO or socket made
// anew; a device only linked). Returns the first file it could neither
// link nor copy.
std::string addRewritten(const CRegistryDirectory& keyDir, bool top, Needs& needs,
                         std::size_t& values) {
  std::vector<std::string> names;
  if (keyDir.list(names) != 0) return {};
  for (const std::string& name : names) {
    if (name.find('.') != std::string::npos && !name.ends_with(".value")) continue;  // leftovers
    RegistryEntryInfo info;
    if (keyDir.stat(name, info) != 0) continue;
    if (S_ISDIR(info.mode)) {
      ++needs.directories;
      CRegistryDirectory below;
      std::string found;
      if (keyDir.openChild(name, below) == 0) found = addRewritten(below, false, needs, values);
      if (!found.empty()) return found;
      continue;
    }
    const bool written = top && name.ends_with(".value");
    if (written) ++values;
    const int link = linkError(keyDir, name, info);
    if (written || link != 0) needs.files.push_back(info.size);
    if (link == 0 || S_ISLNK(info.mode) || S_ISFIFO(info.mode) || S_ISSOCK(info.mode)) continue;
    if (!S_ISREG(info.mode)) return problem("cannot link", keyDir.pathOf(name), link);
    if (const int copy = keyDir.access(name, R_OK); copy != 0)
      return problem("cannot copy", keyDir.pathOf(name), copy);
  }
  return {};
}

// What regChangeProblem finds but too few open files; keyPath gets the
// path of the key to be changed once the look reaches it.
std::string changeProblem(std::string_view subKey, RegChange change, std::size_t values,
                          std::string& keyPath) {
  const std::string root = registryRootDirectory();
  if (root.empty()) return "no place for the registry: neither DTM_REGISTRY_DIR nor HOME is set";
  const std::optional<std::vector<std::string>> components = splitKeyPath(subKey);
  const bool write = change == RegChange::Write;
  // The path of the key's directory once a write has made it, from the
  // directory at path (the next'th key's, or the hive's for 0) down.
  const auto madeKeyPath = [&](std::string path, std::size_t next) {
    for (std::size_t below = next; below < components->size(); ++below) {
      path += '/' + entryFileName((*components)[below], EntryKind::Key).value_or("");
    }
    return path;
  };
  struct stat info {};
  if (::stat(root.c_str(), &info) != 0) {
    const int error = errno;
    if (error != ENOENT) return problem("cannot use", root, error);
    if (std::string found = danglingRoot(root); !found.empty()) return found;
    std::string above;
    std::size_t missing = 0;
    if (std::string found = rootCreationProblem(root, above, missing); !found.empty()) return found;
    if (!write || !components) return {};
    keyPath = madeKeyPath(hiveDirectory(root), 0);
    // Made in the nearest directory there, with the hive and the keys.
    CRegistryDirectory nearest;
    if (nearest.openRoot(above) != 0) return roomProblem(root, keyPath);
    return madeProblem(root, nearest, keyPath,
                       madeNeeds(missing + 1 + components->size(), values, true));
  }
  if (std::string found = rootProblem(root, info); !found.empty()) return found;
  CRegistryDirectory parent;
  if (const int error = parent.openRoot(root); error != 0)
    return problem("cannot use", root, error);
  if (std::string found = lockFileProblem(parent); !found.empty()) return found;
  // The hive and the keys on the way, then the key itself, as far as they are there.
  if (!components) return {};
  const bool lockMissing = [&] {
    RegistryEntryInfo lock;
    return parent.stat(".lock", lock) == ENOENT;
  }();
  std::string name = hiveDirectoryName(RegHive::LocalMachine);
  for (std::size_t next = 0;; ++next) {
    const bool isKey = next == components->size();
    const std::string path = parent.pathOf(name);
    RegistryEntryInfo info;
    if (const int error = parent.stat(name, info); error != 0) {
      if (error != ENOENT) return problem("cannot use", path, error);
      if (!write) return {};
      keyPath = madeKeyPath(path, next);
      // Made by the write, with the keys below it.
      return madeProblem(root, parent, keyPath,
                         madeNeeds(components->size() - next + 1, values, lockMissing));
    }
    if (isKey) keyPath = path;
    // Something else at the key itself goes, by a write or a delete.
    if (isKey && !S_ISDIR(info.mode))
      return write ? spaceProblem(parent, path, madeNeeds(1, values, false)) : std::string();
    if (std::string found = directoryProblem(parent, name, info); !found.empty()) return found;
    CRegistryDirectory dir;
    if (const int error = parent.openChild(name, dir); error != 0)
      return problem("cannot use", path, error);
    if (isKey) {
      if (!write) {
        if (std::string found = subkeyProblem(dir); !found.empty()) return found;
        if (std::string found = removalProblem(parent, name); !found.empty()) return found;
        return holdsProblem(root, dir);
      }
      if (std::string found = removalProblem(parent, name); !found.empty()) return found;
      if (std::string found = roomProblem(root, path); !found.empty()) return found;
      if (std::string found = holdsProblem(root, dir); !found.empty()) return found;
      // Its new directory, and what it brings.
      Needs needs{1, {}};
      std::size_t held = 0;
      if (std::string found = addRewritten(dir, true, needs, held); !found.empty()) return found;
      for (; held < values; ++held) needs.files.push_back(0);
      return spaceProblem(parent, path, needs);
    }
    if (next + 1 == components->size()) {
      // The key is renamed in and out of it.
      if (info.fixed) return problem("cannot write", path, EPERM);
      if (std::string found = leftoverProblem(dir); !found.empty()) return found;
    }
    std::string fileName;
    // Not found, or not looked for: its own spelling, which the next look names.
    if (const RegStatus status = findEntry(dir, (*components)[next], EntryKind::Key, fileName);
        status != kRegSuccess && status != kRegNotADirectory) {
      fileName = entryFileName((*components)[next], EntryKind::Key).value_or("");
      if (fileName.empty()) return {};
    }
    parent = std::move(dir);
    name = std::move(fileName);
  }
}

}  // namespace

std::string regChangeProblem(std::string_view subKey, RegChange change, std::size_t values) {
  // Counted before anything is opened, as a change finds them; named only
  // when nothing else is found, as a shallow key needs fewer.
  const bool fewDescriptors = !descriptorsLeft(kMostChangeDescriptors);
  std::string keyPath;
  std::string found = changeProblem(subKey, change, values, keyPath);
  if (found.empty() && fewDescriptors && !keyPath.empty())
    return problem("cannot open", keyPath, EMFILE);
  return found;
}
