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
bool registryWithoutExchange = false;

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
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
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

// The names in the directory but "." and ".."; false when it cannot be read.
bool namesIn(const std::string& path, std::vector<std::string>& names) {
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(path.c_str()), ::closedir);
  if (!stream) return false;
  while (const dirent* entry = ::readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return true;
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
    if (!namesIn(path, names)) return statusForError(errno, kRegWriteFailed);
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

// Gives to everything below from (but leftovers and the names in skip) a
// name below to: the same directories, hard links to the same files, which
// no change ever writes in place.
RegStatus linkTree(const std::string& from, const std::string& to,
                   const std::vector<std::string>& skip) {
  std::vector<std::string> names;
  if (!namesIn(from, names)) return statusForError(errno, kRegWriteFailed);
  for (const std::string& name : names) {
    const bool leftover = name.find('.') != std::string::npos && !name.ends_with(".value");
    if (leftover || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    const std::string source = from + '/' + name;
    const std::string target = to + '/' + name;
    struct stat info {};
    if (::lstat(source.c_str(), &info) != 0) return statusForError(errno, kRegWriteFailed);
    step();
    if (S_ISDIR(info.st_mode)) {
      if (::mkdir(target.c_str(), 0777) != 0) return statusForError(errno, kRegWriteFailed);
      if (const RegStatus linked = linkTree(source, target, {}); linked != kRegSuccess)
        return linked;
      syncDirectory(target);
    } else if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), 0) != 0) {
      return statusForError(errno, kRegWriteFailed);
    }
  }
  return kRegSuccess;
}

// rename(2), or the exchange of two existing names, each in one step; 0 or
// the errno.
int renameEntry(const std::string& from, const std::string& to, bool exchange) {
  step();
  if (exchange && registryWithoutExchange) return EINVAL;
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
  if (error == EINVAL && exists) {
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

}  // namespace

void restoreParkedKeys(const std::string& dir) {
  const std::string parked = dir + '/' + kParkedName;
  std::vector<std::string> names;
  if (!namesIn(parked, names)) return;
  for (const std::string& name : names) {
    struct stat info {};
    if (::lstat((dir + '/' + name).c_str(), &info) != 0 && errno == ENOENT &&
        renameEntry(parked + '/' + name, dir + '/' + name, false) == 0)
      syncDirectory(dir);
  }
}

RegStatus clearLeftovers(const std::string& dir) {
  restoreParkedKeys(dir);
  for (const char* name : {kWriteAsideName, kKeyAsideName, kDeletedName, kParkedName}) {
    if (const RegStatus removed = removeTree(dir + '/' + name); removed != kRegSuccess)
      return removed;
  }
  return kRegSuccess;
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
  step();
  if (::mkdir(aside.c_str(), 0777) != 0) return statusForError(errno, kRegWriteFailed);
  RegStatus status = kRegSuccess;
  std::vector<std::string> written;
  for (const auto& [name, contents] : files) {
    status = writeNewFile(aside + '/' + name, contents, false);
    if (status != kRegSuccess) break;
    written.push_back(name);
  }
  if (status == kRegSuccess && exists && isDirectory(target))
    status = linkTree(target, aside, written);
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
  if (const int error = renameEntry(parentDir + '/' + fileName, deleted, false); error != 0)
    return statusForError(error, kRegWriteFailed);
  syncDirectory(parentDir);
  removeTree(deleted);
  return kRegSuccess;
}
