// The registry's changes on disk. Each becomes visible in one rename, after
// everything it brings is flushed; until then a reader, or a process that
// finds the change killed, sees the state before it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/registry/RegistryStore.h"

void (*registryWriteStep)() = nullptr;
int registryWithoutExchange = 0;
int registryWithoutHardLinks = 0;
int registryListingsToFail = 0;

namespace {

constexpr const char* kWriteAsideName = ".write-aside";
constexpr const char* kKeyAsideName = ".key-aside";
constexpr const char* kDeletedName = ".deleted";
constexpr const char* kParkedName = ".parked";

void step() {
  if (registryWriteStep) registryWriteStep();
}

void syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  step();
  ::fsync(fd);
  ::close(fd);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    step();
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Creates path with contents and flushes it; nothing is left on failure.
RegStatus writeNewFile(const std::string& path, std::string_view contents, bool replace) {
  step();
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return statusForError(errno, kRegWriteFailed);
  bool written = writeAll(fd, contents);
  if (written) {
    step();
    written = ::fsync(fd) == 0;
  }
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) return kRegSuccess;
  step();
  ::unlink(path.c_str());
  return statusForError(error, kRegWriteFailed);
}

// The names in the directory at path but "." and ".."; 0, or the errno when
// it cannot be read whole. A link at path is not followed (ELOOP).
int namesIn(const std::string& path, std::vector<std::string>& names) {
  if (registryListingsToFail > 0) {
    --registryListingsToFail;
    return EMFILE;
  }
  const DirectoryStream stream = openDirectory(path);
  if (!stream) return errno;
  while (true) {
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (!entry) return errno;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
}

// Removes path and, when it is a directory, everything below it; done when
// path is gone.
RegStatus removeTree(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? kRegSuccess : statusForError(errno, kRegWriteFailed);
  }
  if (S_ISDIR(info.st_mode)) {
    std::vector<std::string> names;
    if (const int error = namesIn(path, names); error != 0)
      return statusForError(error, kRegWriteFailed);
    for (const std::string& name : names) {
      if (const RegStatus removed = removeTree(path + '/' + name); removed != kRegSuccess)
        return removed;
    }
    step();
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT)
      return statusForError(errno, kRegWriteFailed);
    return kRegSuccess;
  }
  step();
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return statusForError(errno, kRegWriteFailed);
  return kRegSuccess;
}

bool hardLinksRefused(int error) {
  return error == EPERM || error == EXDEV || error == EMLINK || error == ENOSYS ||
         error == EOPNOTSUPP;
}

// A copy of the regular file at source, flushed, at target; 0 or the errno.
int copyFile(const std::string& source, const std::string& target) {
  const int from = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (from < 0) return errno;
  struct stat info {};
  if (const int error = ::fstat(from, &info) != 0 ? errno
                        : S_ISREG(info.st_mode)   ? 0
                                                  : EINVAL;
      error != 0) {
    ::close(from);
    return error;
  }
  step();
  const int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  int error = to < 0 ? errno : 0;
  char buffer[4096];
  while (error == 0) {
    const ssize_t count = ::read(from, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0) break;
    if (!writeAll(to, std::string_view(buffer, static_cast<std::size_t>(count)))) error = errno;
  }
  if (error == 0) {
    step();
    if (::fsync(to) != 0) error = errno;
  }
  if (to >= 0 && ::close(to) != 0 && error == 0) error = errno;
  ::close(from);
  return error;
}

// What stands at source (no directory) given a name at target as well: a
// hard link, or where the file system refuses them, a copy (values are
// small). 0 or the errno.
int linkOrCopy(const std::string& source, const std::string& target, const struct stat& info) {
  step();
  int error = registryWithoutHardLinks;
  if (error == 0) {
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), 0) == 0) return 0;
    error = errno;
  }
  if (!hardLinksRefused(error)) return error;
  if (S_ISREG(info.st_mode)) return copyFile(source, target);
  if (S_ISLNK(info.st_mode)) {
    std::vector<char> destination(static_cast<std::size_t>(info.st_size) + 1);
    const ssize_t length = ::readlink(source.c_str(), destination.data(), destination.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= destination.size()) return ENAMETOOLONG;
    destination[static_cast<std::size_t>(length)] = 0;
    return ::symlink(destination.data(), target.c_str()) == 0 ? 0 : errno;
  }
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
    return ::mknod(target.c_str(), (info.st_mode & S_IFMT) | 0666, 0) == 0 ? 0 : errno;
  return error;  // a device: not ours to make
}

// Gives to everything below from (but leftovers and the names in skip) a
// name below to: the same directories, hard links to (or copies of) the same
// files, which no change ever writes in place. Parked keys are put back
// first, so that they come along.
RegStatus linkTree(const std::string& from, const std::string& to,
                   const std::vector<std::string>& skip) {
  if (const RegStatus restored = restoreParkedKeys(from); restored != kRegSuccess) return restored;
  std::vector<std::string> names;
  if (const int error = namesIn(from, names); error != 0)
    return statusForError(error, kRegWriteFailed);
  for (const std::string& name : names) {
    const bool leftover = name.find('.') != std::string::npos && !name.ends_with(".value");
    if (leftover || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    const std::string source = from + '/' + name;
    const std::string target = to + '/' + name;
    struct stat info {};
    if (::lstat(source.c_str(), &info) != 0) return statusForError(errno, kRegWriteFailed);
    if (S_ISDIR(info.st_mode)) {
      step();
      if (::mkdir(target.c_str(), 0777) != 0) return statusForError(errno, kRegWriteFailed);
      if (const RegStatus linked = linkTree(source, target, {}); linked != kRegSuccess)
        return linked;
      syncDirectory(target);
    } else if (const int error = linkOrCopy(source, target, info); error != 0) {
      return statusForError(error, kRegWriteFailed);
    }
  }
  return kRegSuccess;
}

// rename(2), or the exchange of two existing names, each in one step; 0 or
// the errno.
int renameEntry(const std::string& from, const std::string& to, bool exchange) {
  step();
  if (exchange && registryWithoutExchange != 0) return registryWithoutExchange;
  const int result =
      exchange ? ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE)
               : ::rename(from.c_str(), to.c_str());
  return result == 0 ? 0 : errno;
}

// Puts the directory aside in the place of fileName in one step; what was
// there then lies at aside, or is gone.
RegStatus putInPlace(const std::string& dir, const std::string& aside, const std::string& fileName,
                     bool exists) {
  const std::string target = dir + '/' + fileName;
  int error = renameEntry(aside, target, exists);
  // Whatever way the file system says it has no exchange.
  if (exists && (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)) {
    // A file system without the exchange: the old key is parked under its
    // own name, so that a write killed before the second rename leaves it
    // to be put back (restoreParkedKeys).
    const std::string parked = dir + '/' + kParkedName;
    const std::string old = parked + '/' + fileName;
    step();
    if (::mkdir(parked.c_str(), 0777) != 0) return statusForError(errno, kRegWriteFailed);
    error = renameEntry(target, old, false);
    if (error == 0) {
      error = renameEntry(aside, target, false);
      // Not back in place: left parked for the next reader or writer.
      if (error != 0 && renameEntry(old, target, false) != 0)
        return statusForError(error, kRegWriteFailed);
    }
    removeTree(parked);
  }
  return error == 0 ? kRegSuccess : statusForError(error, kRegWriteFailed);
}

// 0 when the directory open at fd (named path) and everything below it can
// be removed; else the errno, and refusedAt. Looked at relative to fd, so
// that no path grows longer than the file system takes. Takes fd.
int removalErrorBelow(int fd, const std::string& path, std::string& refusedAt) {
  const DirectoryStream stream(
      ::faccessat(fd, ".", R_OK | W_OK | X_OK, AT_EACCESS) == 0 ? ::fdopendir(fd) : nullptr);
  if (!stream) {
    const int error = errno;
    ::close(fd);
    refusedAt = path;
    return error;
  }
  int error = 0;
  while (error == 0) {
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (!entry) {
      error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::fstatat(::dirfd(stream.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) {
        error = errno;
        refusedAt = path;
      }
    } else if (S_ISDIR(info.st_mode)) {
      const std::string below = path + '/' + entry->d_name;
      const int belowFd =
          ::openat(::dirfd(stream.get()), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (belowFd < 0) {
        error = errno;
        refusedAt = below;
      } else {
        error = removalErrorBelow(belowFd, below, refusedAt);
      }
    }
  }
  if (error != 0 && refusedAt.empty()) refusedAt = path;
  return error;
}

}  // namespace

RegStatus restoreParkedKeys(const std::string& dir) {
  const std::string parked = dir + '/' + kParkedName;
  struct stat info {};
  if (::lstat(parked.c_str(), &info) != 0)
    return errno == ENOENT ? kRegSuccess : statusForError(errno, kRegReadFailed);
  // Only a directory holds parked keys; anything else is never entered.
  if (!S_ISDIR(info.st_mode)) return kRegSuccess;
  std::vector<std::string> names;
  if (const int error = namesIn(parked, names); error != 0)
    return statusForError(error, kRegReadFailed);
  for (const std::string& name : names) {
    if (name.find('.') != std::string::npos) continue;  // no key's name
    const std::string from = parked + '/' + name;
    const std::string place = dir + '/' + name;
    if (::lstat(from.c_str(), &info) != 0) {
      if (errno == ENOENT) continue;
      return statusForError(errno, kRegReadFailed);
    }
    if (!S_ISDIR(info.st_mode)) continue;
    // A filled place holds the key that replaced it.
    if (::lstat(place.c_str(), &info) == 0) continue;
    if (errno != ENOENT) return statusForError(errno, kRegReadFailed);
    const int error = renameEntry(from, place, false);
    // Put back meanwhile by another reader.
    if (error == ENOENT || error == EEXIST || error == ENOTEMPTY) continue;
    if (error != 0) return statusForError(error, kRegWriteFailed);
    syncDirectory(dir);
  }
  return kRegSuccess;
}

RegStatus clearLeftovers(const std::string& dir) {
  // A parked key that could not be looked at may be the only copy of a key.
  if (const RegStatus restored = restoreParkedKeys(dir); restored != kRegSuccess) return restored;
  for (const char* name : {kWriteAsideName, kKeyAsideName, kDeletedName, kParkedName}) {
    if (const RegStatus removed = removeTree(dir + '/' + name); removed != kRegSuccess)
      return removed;
  }
  return kRegSuccess;
}

int treeRemovalError(const std::string& path, std::string& refusedAt) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return 0;
    refusedAt = path;
    return errno;
  }
  if (!S_ISDIR(info.st_mode)) return 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) return removalErrorBelow(fd, path, refusedAt);
  const int error = errno;
  refusedAt = path;
  return error;
}

RegStatus replaceFile(const std::string& dir, const std::string& fileName,
                      std::string_view contents) {
  const std::string aside = dir + '/' + kWriteAsideName;
  if (const RegStatus written = writeNewFile(aside, contents, true); written != kRegSuccess)
    return written;
  if (const int error = renameEntry(aside, dir + '/' + fileName, false); error != 0) {
    removeTree(aside);
    return statusForError(error, kRegWriteFailed);
  }
  syncDirectory(dir);
  return kRegSuccess;
}

RegStatus makeDirectory(const std::string& dir, const std::string& fileName) {
  step();
  if (::mkdir((dir + '/' + fileName).c_str(), 0777) != 0) {
    // Something that is not a key stands where the key would go.
    if (errno == EEXIST) return kRegNotADirectory;
    return statusForError(errno, kRegWriteFailed);
  }
  syncDirectory(dir);
  return kRegSuccess;
}

RegStatus replaceKey(const std::string& dir, const std::string& fileName, bool exists,
                     const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string aside = dir + '/' + kKeyAsideName;
  const std::string target = dir + '/' + fileName;
  const bool replacesKey = exists && isDirectory(target);
  // The old key is removed once replaced: what could not be is refused first.
  std::string refusedAt;
  if (replacesKey) {
    if (const int error = treeRemovalError(target, refusedAt); error != 0)
      return statusForError(error, kRegWriteFailed);
  }
  step();
  if (::mkdir(aside.c_str(), 0777) != 0) return statusForError(errno, kRegWriteFailed);
  RegStatus status = kRegSuccess;
  std::vector<std::string> written;
  for (const auto& [name, contents] : files) {
    status = writeNewFile(aside + '/' + name, contents, false);
    if (status != kRegSuccess) break;
    written.push_back(name);
  }
  if (status == kRegSuccess && replacesKey) status = linkTree(target, aside, written);
  if (status == kRegSuccess) {
    syncDirectory(aside);
    status = putInPlace(dir, aside, fileName, exists);
  }
  if (status != kRegSuccess) {
    removeTree(aside);
    return status;
  }
  syncDirectory(dir);
  // After an exchange the old key lies aside; a failure to remove it now
  // leaves it to the next change.
  if (exists) removeTree(aside);
  return kRegSuccess;
}

RegStatus removeDirectory(const std::string& parentDir, const std::string& fileName) {
  const std::string deleted = parentDir + '/' + kDeletedName;
  std::string refusedAt;
  if (const int error = treeRemovalError(parentDir + '/' + fileName, refusedAt); error != 0)
    return statusForError(error, kRegWriteFailed);
  if (const int error = renameEntry(parentDir + '/' + fileName, deleted, false); error != 0)
    return statusForError(error, kRegWriteFailed);
  syncDirectory(parentDir);
  removeTree(deleted);
  return kRegSuccess;
}
