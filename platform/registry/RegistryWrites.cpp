// The registry's changes on disk. Each becomes visible in one rename, after
// everything it brings is flushed; until then a reader, or a process that
// finds the change killed, sees the state before it. Every file is reached
// by its name in an open directory (RegistryDirectory.h).
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/registry/RegistryStore.h"

void (*registryWriteStep)() = nullptr;
int registryWithoutExchange = 0;
int registryWithoutHardLinks = 0;
int registryListingsToFail = 0;
void (*registryAfterFirstEntry)(const std::string& directory) = nullptr;

namespace {

constexpr const char* kWriteAsideName = ".write-aside";
constexpr const char* kKeyAsideName = ".key-aside";
constexpr const char* kDeletedName = ".deleted";
constexpr const char* kParkedName = ".parked";

void step() {
  if (registryWriteStep) registryWriteStep();
}

// Says, once per directory, that its first entry has been dealt with.
class FirstEntry {
 public:
  explicit FirstEntry(const CRegistryDirectory& dir) : m_dir(dir) {}
  void done() {
    if (!m_done && registryAfterFirstEntry) registryAfterFirstEntry(m_dir.path());
    m_done = true;
  }

 private:
  const CRegistryDirectory& m_dir;
  bool m_done = false;
};

void syncDirectory(const CRegistryDirectory& dir) {
  step();
  dir.sync();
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

// The owner (where the process may set it) and mode of like, for the file open at fd.
int takeOwnerAndMode(int fd, const RegistryEntryInfo& like) {
  // The owner first: a change of owner may clear the set-id bits.
  if (::fchown(fd, like.owner, like.group) != 0 && errno != EPERM) return errno;
  return ::fchmod(fd, like.mode & 07777) == 0 ? 0 : errno;
}

// Creates name in dir with contents, the owner and mode of like when given,
// and flushes it; nothing is left on failure. 0 or the errno.
int writeNewFile(const CRegistryDirectory& dir, const std::string& name, std::string_view contents,
                 bool replace, const RegistryEntryInfo* like) {
  step();
  int fd = -1;
  const int flags = O_WRONLY | O_CREAT | (replace ? O_TRUNC : O_EXCL);
  if (const int error = dir.openFile(name, flags, like ? 0600 : 0666, fd); error != 0) return error;
  int error = writeAll(fd, contents) ? 0 : errno;
  if (error == 0 && like) error = takeOwnerAndMode(fd, *like);
  if (error == 0) {
    step();
    if (::fsync(fd) != 0) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return 0;
  step();
  dir.remove(name, false);
  return error;
}

// The names in dir but "." and ".."; 0, or the errno when it cannot be read whole.
int namesIn(const CRegistryDirectory& dir, std::vector<std::string>& names) {
  if (registryListingsToFail > 0) {
    --registryListingsToFail;
    return EMFILE;
  }
  return dir.list(names);
}

RegStatus removeTree(const CRegistryDirectory& dir, const std::string& name);

// Removes everything in dir.
RegStatus removeEntries(const CRegistryDirectory& dir) {
  std::vector<std::string> names;
  if (const int error = namesIn(dir, names); error != 0)
    return statusForError(error, kRegWriteFailed);
  FirstEntry first(dir);
  for (const std::string& name : names) {
    if (const RegStatus removed = removeTree(dir, name); removed != kRegSuccess) return removed;
    first.done();
  }
  return kRegSuccess;
}

// Removes name from dir and, when it is a directory, everything below it;
// done when name is gone. A directory that a link replaced meanwhile is
// emptied as it was opened, and the link removed as a link.
RegStatus removeTree(const CRegistryDirectory& dir, const std::string& name) {
  RegistryEntryInfo info;
  if (const int error = dir.stat(name, info); error != 0)
    return error == ENOENT ? kRegSuccess : statusForError(error, kRegWriteFailed);
  const bool directory = S_ISDIR(info.mode);
  if (directory) {
    CRegistryDirectory below;
    if (const int error = dir.openBelow(name, below); error == ENOENT) {
      return kRegSuccess;
    } else if (error == 0) {
      dir.release();
      const RegStatus emptied = removeEntries(below);
      if (emptied != kRegSuccess) return emptied;
      if (const int error = dir.reacquire(); error != 0)
        return statusForError(error, kRegWriteFailed);
    } else if (error != ENOTDIR) {
      return statusForError(error, kRegWriteFailed);
    }
  }
  step();
  if (const int error = dir.remove(name, directory); error != 0 && error != ENOENT)
    return statusForError(error, kRegWriteFailed);
  return kRegSuccess;
}

// Something stands at the name that a call would create.
bool nameTaken(int error) {
  return error == EEXIST || error == ENOTEMPTY || error == ENOTDIR || error == EISDIR ||
         error == ELOOP;
}

// Runs make, which creates or renames something at name (one of the store's
// leftover names) in dir. The leftovers were cleared before: what stands
// there is no part of the store, put there meanwhile, and is removed (not
// followed) and make tried again, a few times. 0, EEXIST when something
// still stands there (never taken for the key itself being gone or no
// directory), or make's errno.
template <typename Make>
int atLeftoverName(const CRegistryDirectory& dir, const std::string& name, Make make) {
  int error = make();
  for (int attempt = 0; attempt < 3 && nameTaken(error); ++attempt) {
    if (removeTree(dir, name) != kRegSuccess) break;
    error = make();
  }
  return nameTaken(error) ? EEXIST : error;
}

bool hardLinksRefused(int error) {
  return error == EPERM || error == EXDEV || error == EMLINK || error == ENOSYS ||
         error == EOPNOTSUPP;
}

// A copy of the regular file at name in from, with its owner (where the
// process may set it) and mode, flushed, at the same name in to; 0 or the
// errno.
int copyFile(const CRegistryDirectory& from, const std::string& name,
             const CRegistryDirectory& to) {
  int source = -1;
  if (const int error = from.openFile(name, O_RDONLY | O_NONBLOCK, 0, source); error != 0)
    return error;
  struct stat sourceInfo {};
  int error = ::fstat(source, &sourceInfo) != 0 ? errno : S_ISREG(sourceInfo.st_mode) ? 0 : EINVAL;
  int target = -1;
  if (error == 0) {
    step();
    error = to.openFile(name, O_WRONLY | O_CREAT | O_EXCL, 0600, target);
  }
  char buffer[4096];
  while (error == 0) {
    const ssize_t count = ::read(source, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0) break;
    if (!writeAll(target, std::string_view(buffer, static_cast<std::size_t>(count)))) error = errno;
  }
  if (error == 0) {
    RegistryEntryInfo like;
    like.mode = sourceInfo.st_mode;
    like.owner = sourceInfo.st_uid;
    like.group = sourceInfo.st_gid;
    error = takeOwnerAndMode(target, like);
  }
  if (error == 0) {
    step();
    if (::fsync(target) != 0) error = errno;
  }
  if (target >= 0 && ::close(target) != 0 && error == 0) error = errno;
  ::close(source);
  return error;
}

// What stands at name in from (no directory) given the same name in to as
// well: a hard link, or where the file system refuses them, a copy (values
// are small) with the same owner and mode. 0 or the errno.
int linkOrCopy(const CRegistryDirectory& from, const std::string& name,
               const CRegistryDirectory& to, const RegistryEntryInfo& info) {
  step();
  int error = registryWithoutHardLinks;
  if (error == 0) {
    error = from.link(name, to, name);
    if (error == 0) return 0;
  }
  if (!hardLinksRefused(error)) return error;
  if (S_ISREG(info.mode)) return copyFile(from, name, to);
  if (S_ISLNK(info.mode)) {
    std::string destination;
    if (const int read = from.readLink(name, info.size, destination); read != 0) return read;
    if (const int made = to.makeLink(destination, name); made != 0) return made;
    return to.setOwner(name, info.owner, info.group);
  }
  if (S_ISFIFO(info.mode) || S_ISSOCK(info.mode)) {
    if (const int made = to.makeNode(name, info.mode & (S_IFMT | 07777)); made != 0) return made;
    if (const int owned = to.setOwner(name, info.owner, info.group); owned != 0) return owned;
    // Made through the umask: its mode set again, after the owner as for files.
    return to.setMode(name, info.mode & 07777);
  }
  return error;  // a device: not ours to make
}

// Gives to everything in from (but leftovers and the names in skip) a name
// in to: the same directories, hard links to (or copies of) the same files,
// which no change ever writes in place. Parked keys are put back first, so
// that they come along. Only what from held when it was opened is read.
RegStatus linkTree(const CRegistryDirectory& from, const CRegistryDirectory& to,
                   const std::vector<std::string>& skip) {
  if (const RegStatus restored = restoreParkedKeys(from); restored != kRegSuccess) return restored;
  std::vector<std::string> names;
  if (const int error = namesIn(from, names); error != 0)
    return statusForError(error, kRegWriteFailed);
  FirstEntry first(from);
  for (const std::string& name : names) {
    const bool leftover = name.find('.') != std::string::npos && !name.ends_with(".value");
    if (leftover || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    RegistryEntryInfo info;
    if (const int error = from.stat(name, info); error != 0)
      return statusForError(error, kRegWriteFailed);
    if (S_ISDIR(info.mode)) {
      step();
      CRegistryDirectory source;
      CRegistryDirectory target;
      int error = from.openBelow(name, source);
      if (error == 0) error = source.statSelf(info);
      if (error == 0) error = to.makeDirectory(name, 0700);
      if (error == 0) error = to.openBelow(name, target);
      if (error != 0) return statusForError(error, kRegWriteFailed);
      from.release();
      to.release();
      if (const RegStatus linked = linkTree(source, target, {}); linked != kRegSuccess)
        return linked;
      syncDirectory(target);
      error = target.setOwnerAndMode(info);
      if (error == 0) error = from.reacquire();
      if (error == 0) error = to.reacquire();
      if (error != 0) return statusForError(error, kRegWriteFailed);
    } else if (const int error = linkOrCopy(from, name, to, info); error != 0) {
      return statusForError(error, kRegWriteFailed);
    }
    first.done();
  }
  return kRegSuccess;
}

// renameat(2), or the exchange of two existing names, each in one step; 0
// or the errno.
int renameEntry(const CRegistryDirectory& fromDir, const std::string& from,
                const CRegistryDirectory& toDir, const std::string& to, bool exchange) {
  step();
  if (exchange && registryWithoutExchange != 0) return registryWithoutExchange;
  return fromDir.rename(from, toDir, to, exchange);
}

// Makes the directory name in dir, one of the store's leftover names.
int makeLeftoverDirectory(const CRegistryDirectory& dir, const std::string& name, mode_t mode,
                          CRegistryDirectory& made) {
  step();
  int error = atLeftoverName(dir, name, [&] { return dir.makeDirectory(name, mode); });
  if (error == 0) error = dir.openChild(name, made);
  return error;
}

// Puts the directory aside in the place of fileName in dir in one step;
// what was there then lies at aside, or is gone.
RegStatus putInPlace(const CRegistryDirectory& dir, const std::string& aside,
                     const std::string& fileName, bool exists) {
  int error = renameEntry(dir, aside, dir, fileName, exists);
  // Whatever way the file system says it has no exchange.
  if (exists && (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)) {
    // A file system without the exchange: the old key is parked under its
    // own name, so that a write killed before the second rename leaves it
    // to be put back (restoreParkedKeys).
    CRegistryDirectory parked;
    if (const int made = makeLeftoverDirectory(dir, kParkedName, 0777, parked); made != 0)
      return statusForError(made, kRegWriteFailed);
    error = renameEntry(dir, fileName, parked, fileName, false);
    if (error == 0) {
      error = renameEntry(dir, aside, dir, fileName, false);
      // Not back in place: left parked for the next reader or writer.
      if (error != 0 && renameEntry(parked, fileName, dir, fileName, false) != 0)
        return statusForError(error, kRegWriteFailed);
    }
    removeTree(dir, kParkedName);
  }
  return error == 0 ? kRegSuccess : statusForError(error, kRegWriteFailed);
}

}  // namespace

RegStatus openParkedKeys(const CRegistryDirectory& dir, CRegistryDirectory& parked) {
  if (!dir.isOpen()) return kRegNotFound;  // the hive before the first change
  RegistryEntryInfo info;
  if (const int error = dir.stat(kParkedName, info); error != 0)
    return statusForError(error, kRegReadFailed);
  // Only a directory holds parked keys; anything else is never entered.
  if (!S_ISDIR(info.mode)) return kRegNotFound;
  if (const int error = dir.openChild(kParkedName, parked); error != 0)
    return error == ENOTDIR ? kRegNotFound : statusForError(error, kRegReadFailed);
  return kRegSuccess;
}

RegStatus keyPlaces(const CRegistryDirectory& dir, KeyPlaces& places) {
  places.clear();
  std::vector<std::string> names;
  if (!dir.isOpen()) return kRegSuccess;  // the hive before the first change
  if (const int error = dir.list(names); error != 0) return statusForError(error, kRegReadFailed);
  for (std::string& name : names) {
    if (name.find('.') != std::string::npos && name != kParkedName) continue;
    RegistryEntryInfo info;
    if (const int error = dir.stat(name, info); error != 0)
      return error == ENOENT ? kRegKeyChanged : statusForError(error, kRegReadFailed);
    places.emplace_back(std::move(name), info.inode);
  }
  std::sort(places.begin(), places.end());
  return kRegSuccess;
}

RegStatus restoreParkedKeys(const CRegistryDirectory& dir) {
  CRegistryDirectory parked;
  if (const RegStatus opened = openParkedKeys(dir, parked); opened != kRegSuccess)
    return opened == kRegNotFound ? kRegSuccess : opened;
  RegistryEntryInfo info;
  std::vector<std::string> names;
  if (const int error = namesIn(parked, names); error != 0)
    return statusForError(error, kRegReadFailed);
  for (const std::string& name : names) {
    if (name.find('.') != std::string::npos) continue;  // no key's name
    if (const int error = parked.stat(name, info); error != 0) {
      if (error == ENOENT) continue;
      return statusForError(error, kRegReadFailed);
    }
    if (!S_ISDIR(info.mode)) continue;
    // A filled place holds the key that replaced it.
    if (const int error = dir.stat(name, info); error == 0) {
      continue;
    } else if (error != ENOENT) {
      return statusForError(error, kRegReadFailed);
    }
    const int error = renameEntry(parked, name, dir, name, false);
    // Put back meanwhile by another reader.
    if (error == ENOENT || error == EEXIST || error == ENOTEMPTY) continue;
    if (error != 0) return statusForError(error, kRegWriteFailed);
    syncDirectory(dir);
  }
  return kRegSuccess;
}

namespace {

// Whether the process may remove what others own from a sticky directory.
bool overridesSticky() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_FOWNER / 32].effective & (1U << (CAP_FOWNER % 32))) != 0;
}

// From a sticky directory only the owner of a file, or of the directory,
// removes or renames it.
bool keptBySticky(const RegistryEntryInfo& dir, const RegistryEntryInfo& entry) {
  const uid_t self = ::geteuid();
  return (dir.mode & S_ISVTX) != 0 && entry.owner != self && dir.owner != self &&
         !overridesSticky();
}

// treeRemovalError for dir, as dirInfo tells it.
int removalError(const CRegistryDirectory& dir, const RegistryEntryInfo& dirInfo,
                 const std::string& name, std::string& refusedAt) {
  RegistryEntryInfo info;
  int error = dir.stat(name, info);
  if (error == ENOENT) return 0;
  if (error == 0 && (info.fixed || keptBySticky(dirInfo, info))) error = EPERM;
  if (error != 0 || !S_ISDIR(info.mode)) {
    if (error != 0) refusedAt = dir.pathOf(name);
    return error;
  }
  CRegistryDirectory below;
  error = dir.access(name, R_OK | W_OK | X_OK);
  if (error == 0) error = dir.openBelow(name, below);
  std::vector<std::string> names;
  if (error == 0) error = below.list(names);
  if (error != 0) {
    refusedAt = dir.pathOf(name);
    return error;
  }
  dir.release();
  for (const std::string& entry : names) {
    if (const int belowError = removalError(below, info, entry, refusedAt); belowError != 0)
      return belowError;
  }
  if (error = dir.reacquire(); error != 0) refusedAt = dir.path();
  return error;
}

}  // namespace

// 0 when name in dir, and everything below it, can be removed.
int treeRemovalError(const CRegistryDirectory& dir, const std::string& name,
                     std::string& refusedAt) {
  RegistryEntryInfo dirInfo;
  if (const int error = dir.statSelf(dirInfo); error != 0) {
    refusedAt = dir.path();
    return error;
  }
  return removalError(dir, dirInfo, name, refusedAt);
}

namespace {

// EPERM for an immutable or append-only dir, where nothing is renamed out
// of it: a change that needs to would leave its work aside; else 0.
int fixedError(const CRegistryDirectory& dir) {
  RegistryEntryInfo info;
  const int error = dir.statSelf(info);
  return error != 0 ? error : info.fixed ? EPERM : 0;
}

}  // namespace

RegStatus clearLeftovers(const CRegistryDirectory& dir) {
  // A parked key that could not be looked at may be the only copy of a key.
  if (const RegStatus restored = restoreParkedKeys(dir); restored != kRegSuccess) return restored;
  for (const char* name : {kWriteAsideName, kKeyAsideName, kDeletedName, kParkedName}) {
    if (const RegStatus removed = removeTree(dir, name); removed != kRegSuccess) return removed;
  }
  return kRegSuccess;
}

namespace {

// The longest path below dir that anything in it has, relative to dir
// ("Sub/Setting.value"; empty when dir is empty), links not followed. 0, or
// the errno and, in refusedAt, what could not be looked at.
int longestPathIn(const CRegistryDirectory& dir, std::string& longest, std::string& refusedAt) {
  std::vector<std::string> names;
  if (const int error = dir.list(names); error != 0) {
    refusedAt = dir.path();
    return error;
  }
  for (const std::string& name : names) {
    RegistryEntryInfo info;
    int error = dir.stat(name, info);
    std::string path = name;
    if (error == 0 && S_ISDIR(info.mode)) {
      CRegistryDirectory below;
      error = dir.openBelow(name, below);
      if (error == ENOTDIR) error = 0;  // no directory by now: a file as long as its name
      if (below.isOpen()) {
        dir.release();
        std::string deeper;
        if (const int belowError = longestPathIn(below, deeper, refusedAt); belowError != 0)
          return belowError;
        if (!deeper.empty()) path += '/' + deeper;
        if (error = dir.reacquire(); error != 0) {
          refusedAt = dir.path();
          return error;
        }
      }
    }
    if (error == ENOENT) continue;  // gone meanwhile
    if (error != 0) {
      refusedAt = dir.pathOf(name);
      return error;
    }
    if (path.size() > longest.size()) longest = std::move(path);
  }
  return 0;
}

}  // namespace

int keyHoldsRoom(std::string_view hiveDir, const CRegistryDirectory& keyDir,
                 std::string& refusedAt) {
  std::string longest;
  if (const int error = longestPathIn(keyDir, longest, refusedAt); error != 0) return error;
  if (keyHasRoom(hiveDir, keyDir.path(), longest.size())) return 0;
  refusedAt = keyDir.pathOf(longest);
  return ENAMETOOLONG;
}

bool keyHasRoom(std::string_view hiveDir, std::string_view keyDir, std::size_t nameLength) {
  std::size_t length = hiveDir.size();
  std::string_view below = keyDir.substr(std::min(keyDir.size(), hiveDir.size() + 1));
  while (!below.empty()) {
    const std::size_t slash = std::min(below.find('/'), below.size());
    length += 1 + std::max(slash, std::string_view(kKeyAsideName).size());
    below.remove_prefix(std::min(slash + 1, below.size()));
  }
  length += 1 + std::string_view(kParkedName).size();
  return length + 1 + std::max(nameLength, std::string_view(kWriteAsideName).size()) < PATH_MAX;
}

RegStatus replaceFile(const CRegistryDirectory& dir, const std::string& fileName,
                      std::string_view contents) {
  if (const int error = fixedError(dir); error != 0) return statusForError(error, kRegWriteFailed);
  RegistryEntryInfo old;
  const bool keep = dir.stat(fileName, old) == 0 && S_ISREG(old.mode);
  if (const int error = atLeftoverName(dir, kWriteAsideName,
                                       [&] {
                                         return writeNewFile(dir, kWriteAsideName, contents, true,
                                                             keep ? &old : nullptr);
                                       });
      error != 0)
    return statusForError(error, kRegWriteFailed);
  if (const int error = renameEntry(dir, kWriteAsideName, dir, fileName, false); error != 0) {
    removeTree(dir, kWriteAsideName);
    return statusForError(error, kRegWriteFailed);
  }
  syncDirectory(dir);
  return kRegSuccess;
}

RegStatus makeDirectory(const CRegistryDirectory& dir, const std::string& fileName) {
  step();
  if (const int error = dir.makeDirectory(fileName, 0777); error != 0) {
    // Something that is not a key stands where the key would go.
    if (error == EEXIST) return kRegNotADirectory;
    return statusForError(error, kRegWriteFailed);
  }
  syncDirectory(dir);
  return kRegSuccess;
}

namespace {

// The key's directory built aside (RegistryStore.h), in aside; the old key
// open at oldKey when it replaces one.
RegStatus buildKey(const CRegistryDirectory& aside, const CRegistryDirectory* oldKey,
                   const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<std::string> written;
  for (const auto& [name, contents] : files) {
    // A value written again keeps the old one's owner and mode.
    RegistryEntryInfo old;
    const bool keep = oldKey && oldKey->stat(name, old) == 0 && S_ISREG(old.mode);
    if (const int error = writeNewFile(aside, name, contents, false, keep ? &old : nullptr);
        error != 0)
      return statusForError(error, kRegWriteFailed);
    written.push_back(name);
  }
  if (!oldKey) return kRegSuccess;
  if (const RegStatus linked = linkTree(*oldKey, aside, written); linked != kRegSuccess)
    return linked;
  syncDirectory(aside);
  RegistryEntryInfo info;
  int error = oldKey->statSelf(info);
  if (error == 0) error = aside.setOwnerAndMode(info);
  return error == 0 ? kRegSuccess : statusForError(error, kRegWriteFailed);
}

}  // namespace

RegStatus replaceKey(const CRegistryDirectory& dir, const std::string& fileName, bool exists,
                     const std::vector<std::pair<std::string, std::string>>& files) {
  if (const int error = fixedError(dir); error != 0) return statusForError(error, kRegWriteFailed);
  RegistryEntryInfo old;
  const bool replacesKey = exists && dir.stat(fileName, old) == 0 && S_ISDIR(old.mode);
  CRegistryDirectory oldKey;
  if (replacesKey) {
    // The old key is removed once replaced: what could not be is refused first.
    std::string refusedAt;
    int error = treeRemovalError(dir, fileName, refusedAt);
    if (error == 0) error = dir.openChild(fileName, oldKey);
    if (error != 0) return statusForError(error, kRegWriteFailed);
  }
  CRegistryDirectory aside;
  if (const int error = makeLeftoverDirectory(dir, kKeyAsideName, replacesKey ? 0700 : 0777, aside);
      error != 0) {
    removeTree(dir, kKeyAsideName);
    return statusForError(error, kRegWriteFailed);
  }
  RegStatus status = buildKey(aside, replacesKey ? &oldKey : nullptr, files);
  if (status == kRegSuccess) {
    if (!replacesKey) syncDirectory(aside);
    status = putInPlace(dir, kKeyAsideName, fileName, exists);
  }
  if (status != kRegSuccess) {
    // Its own again, whatever mode it was to have, so that it can be removed.
    RegistryEntryInfo own;
    own.mode = 0700;
    own.owner = ::geteuid();
    own.group = ::getegid();
    aside.setOwnerAndMode(own);
    removeTree(dir, kKeyAsideName);
    return status;
  }
  syncDirectory(dir);
  // After an exchange the old key lies aside; a failure to remove it now
  // leaves it to the next change.
  if (exists) removeTree(dir, kKeyAsideName);
  return kRegSuccess;
}

RegStatus removeDirectory(const CRegistryDirectory& parentDir, const std::string& fileName) {
  std::string refusedAt;
  int refused = fixedError(parentDir);
  if (refused == 0) refused = treeRemovalError(parentDir, fileName, refusedAt);
  if (refused != 0) return statusForError(refused, kRegWriteFailed);
  if (const int error = atLeftoverName(
          parentDir, kDeletedName,
          [&] { return renameEntry(parentDir, fileName, parentDir, kDeletedName, false); });
      error != 0)
    return statusForError(error, kRegWriteFailed);
  syncDirectory(parentDir);
  removeTree(parentDir, kDeletedName);
  return kRegSuccess;
}
