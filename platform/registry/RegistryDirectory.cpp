/*
 * Wraps one directory descriptor, opened with O_PATH, and does every lookup, creation, removal,
 * rename and link as an *at call relative to it, so each name is resolved only inside the
 * directory held open. Only openRoot follows a link; openChild and openBelow refuse one and report
 * ELOOP as ENOTDIR. A directory opened by openBelow records its parent, its name and its device
 * and inode, so release can drop its descriptor and reacquire can open it again, refusing with
 * ESTALE a different directory found at the name. Calls that return an int give 0 or the errno.
 */
#include "platform/registry/RegistryDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

void (*registryBeforeLook)() = nullptr;

namespace {

void beforeLook() {
  if (registryBeforeLook) registryBeforeLook();
}

// A directory opened only to be used as the starting point of *at calls:
// no right to read it is needed, as for a path through it.
constexpr int kDirectoryFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Call it right after the libc call: a non-zero result is turned into the errno that call left,
// before anything else can overwrite it.
int errorOf(int result) { return result == 0 ? 0 : errno; }

struct DirectoryCloser {
  void operator()(DIR* stream) const { ::closedir(stream); }
};

// AT_SYMLINK_NOFOLLOW is always added, so a link at name is described as the link itself.
int statAt(int fd, const char* name, int flags, RegistryEntryInfo& info) {
  struct statx found {};
  constexpr unsigned kWanted =
      STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_SIZE | STATX_BLOCKS;
  if (::statx(fd, name, flags | AT_SYMLINK_NOFOLLOW, kWanted, &found) != 0) return errno;
  info.mode = found.stx_mode;
  info.owner = found.stx_uid;
  info.group = found.stx_gid;
  info.size = found.stx_size;
  info.blocks = found.stx_blocks;
  constexpr std::uint64_t kFixed = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  // An attribute bit counts only where stx_attributes_mask says the file system reports it; a bit
  // outside the mask is ignored.
  info.fixed = (found.stx_attributes & found.stx_attributes_mask & kFixed) != 0;
  // The major and minor numbers are joined into one value, so device and inode together compare as
  // one pair.
  info.device = makedev(found.stx_dev_major, found.stx_dev_minor);
  info.inode = found.stx_ino;
  return 0;
}

}  // namespace

// A moved-from or released object holds -1 and closes nothing.
CRegistryDirectory::~CRegistryDirectory() {
  if (m_fd >= 0) ::close(m_fd);
}

// The source is left with -1 and no parent, so its destructor and release do nothing.
CRegistryDirectory::CRegistryDirectory(CRegistryDirectory&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_path(std::move(other.m_path)),
      m_above(std::exchange(other.m_above, nullptr)),
      m_name(std::move(other.m_name)),
      m_device(other.m_device),
      m_inode(other.m_inode) {}

CRegistryDirectory& CRegistryDirectory::operator=(CRegistryDirectory&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed before the other's is taken; the self-move guard keeps
    // this from closing the descriptor being moved in.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
    m_path = std::move(other.m_path);
    m_above = std::exchange(other.m_above, nullptr);
    m_name = std::move(other.m_name);
    m_device = other.m_device;
    m_inode = other.m_inode;
  }
  return *this;
}

int CRegistryDirectory::openRoot(const std::string& path) {
  beforeLook();
  // Built in a temporary and moved in only on success, so a failed open leaves *this as it was. No
  // O_NOFOLLOW here, and m_above stays null, so release never closes the root.
  CRegistryDirectory root(path);
  root.m_fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (root.m_fd < 0) return errno;
  *this = std::move(root);
  return 0;
}

int CRegistryDirectory::openChild(const std::string& name, CRegistryDirectory& child) const {
  if (tooLong(name)) return ENAMETOOLONG;
  beforeLook();
  CRegistryDirectory opened(pathOf(name));
  opened.m_fd = ::openat(m_fd, name.c_str(), kDirectoryFlags);
  // O_NOFOLLOW makes a link at the name fail with ELOOP; it is reported as ENOTDIR, like any other
  // non-directory. On failure child is left untouched.
  if (opened.m_fd < 0) return errno == ELOOP ? ENOTDIR : errno;
  child = std::move(opened);
  return 0;
}

int CRegistryDirectory::openBelow(const std::string& name, CRegistryDirectory& child) const {
  CRegistryDirectory opened;
  if (const int error = openChild(name, opened); error != 0) return error;
  RegistryEntryInfo info;
  // The identity is taken right after the open, so reacquire can later tell whether the name still
  // holds this very directory.
  if (const int error = opened.statSelf(info); error != 0) return error;
  opened.m_above = this;
  opened.m_name = name;
  opened.m_device = info.device;
  opened.m_inode = info.inode;
  child = std::move(opened);
  return 0;
}

void CRegistryDirectory::release() const {
  // Only a directory opened by openBelow has somewhere to reopen from, so only it gives up its
  // descriptor; m_fd is mutable so a const walk can do this.
  if (m_above && m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

int CRegistryDirectory::reacquire() const {
  // A descriptor already held is kept; without m_above there is nothing to reopen from, and 0 is
  // returned.
  if (m_fd >= 0 || !m_above) return 0;
  const bool aboveReleased = !m_above->isOpen();
  // Ancestors are reopened first, each released again once its child is open. Tracing a walk a/b/c
  // with all three released: c asks b, b asks a; a reopens from the root, b opens from a and a
  // closes, then c opens from b and b closes, so at most two are held besides the root.
  if (const int error = m_above->reacquire(); error != 0) return error;
  beforeLook();
  const int fd = ::openat(m_above->m_fd, m_name.c_str(), kDirectoryFlags);
  const int error = fd < 0 ? (errno == ELOOP ? ENOTDIR : errno) : 0;
  if (aboveReleased) m_above->release();
  if (error != 0) return error;
  m_fd = fd;
  RegistryEntryInfo info;
  const int statError = statSelf(info);
  // A stat failure or a different device or inode closes the new descriptor, so a replaced
  // directory is never used.
  if (statError == 0 && info.device == m_device && info.inode == m_inode) return 0;
  ::close(m_fd);
  m_fd = -1;
  return statError != 0 ? statError : ESTALE;
}

bool CRegistryDirectory::tooLong(std::string_view name) const {
  // The kept path, a slash and the name must stay below PATH_MAX, which leaves room for the
  // terminating zero: with PATH_MAX 4096 and a 4000-byte path, a 94-byte name passes (4095) and a
  // 95-byte one is refused.
  return m_path.size() + 1 + name.size() >= PATH_MAX;
}

std::string CRegistryDirectory::pathOf(std::string_view name) const {
  std::string path = m_path;
  path += '/';
  path += name;
  return path;
}

int CRegistryDirectory::list(std::vector<std::string>& names) const {
  // A descriptor of its own: the handle is never read, so no listing
  // depends on where another one stopped.
  beforeLook();
  // An O_PATH descriptor cannot be read, so "." is opened for reading; this needs the right to
  // read the directory, unlike the handle.
  const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const std::unique_ptr<DIR, DirectoryCloser> stream(::fdopendir(fd));
  // On failure fdopendir has not taken the descriptor, so it is closed here, after errno is saved.
  if (!stream) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  while (true) {
    // errno is cleared so that the end of the listing (null with errno 0) returns 0 and only a
    // real failure returns an error. Names are appended to what names already holds.
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (!entry) return errno;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
}

int CRegistryDirectory::stat(const std::string& name, RegistryEntryInfo& info) const {
  if (tooLong(name)) return ENAMETOOLONG;
  beforeLook();
  return statAt(m_fd, name.c_str(), 0, info);
}

int CRegistryDirectory::statSelf(RegistryEntryInfo& info) const {
  beforeLook();
  // AT_EMPTY_PATH with an empty name describes the descriptor's own directory.
  return statAt(m_fd, "", AT_EMPTY_PATH, info);
}

int CRegistryDirectory::access(const std::string& name, int mode) const {
  if (tooLong(name)) return ENAMETOOLONG;
  beforeLook();
  return errorOf(::faccessat(m_fd, name.c_str(), mode, AT_EACCESS | AT_SYMLINK_NOFOLLOW));
}

int CRegistryDirectory::openFile(const std::string& name, int flags, mode_t mode, int& fd) const {
  // fd is -1 after every failure, a name refused as too long included, so a caller may test fd
  // alone.
  fd = -1;
  if (tooLong(name)) return ENAMETOOLONG;
  beforeLook();
  fd = ::openat(m_fd, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  return fd < 0 ? errno : 0;
}

int CRegistryDirectory::makeDirectory(const std::string& name, mode_t mode) const {
  if (tooLong(name)) return ENAMETOOLONG;
  return errorOf(::mkdirat(m_fd, name.c_str(), mode));
}

int CRegistryDirectory::remove(const std::string& name, bool directory) const {
  if (tooLong(name)) return ENAMETOOLONG;
  if (!directory) return errorOf(::unlinkat(m_fd, name.c_str(), 0));
  // When the name holds no directory, AT_REMOVEDIR fails with ENOTDIR and the entry is unlinked as
  // a file; any other error, such as a directory not empty, is returned as it is.
  if (::unlinkat(m_fd, name.c_str(), AT_REMOVEDIR) == 0) return 0;
  if (errno != ENOTDIR) return errno;
  return errorOf(::unlinkat(m_fd, name.c_str(), 0));
}

int CRegistryDirectory::rename(const std::string& name, const CRegistryDirectory& to,
                               const std::string& toName, bool exchange) const {
  // Each name is checked against the path of its own directory.
  if (tooLong(name) || to.tooLong(toName)) return ENAMETOOLONG;
  return errorOf(
      ::renameat2(m_fd, name.c_str(), to.m_fd, toName.c_str(), exchange ? RENAME_EXCHANGE : 0));
}

int CRegistryDirectory::link(const std::string& name, const CRegistryDirectory& to,
                             const std::string& toName) const {
  if (tooLong(name) || to.tooLong(toName)) return ENAMETOOLONG;
  // Flags 0: a link at name gets a new name itself, not its target.
  return errorOf(::linkat(m_fd, name.c_str(), to.m_fd, toName.c_str(), 0));
}

int CRegistryDirectory::readLink(const std::string& name, std::size_t size,
                                 std::string& target) const {
  if (tooLong(name)) return ENAMETOOLONG;
  // The buffer is one byte larger than size, because readlinkat cuts a longer target without
  // saying so: with size 10, a result of 11 bytes means the target is longer than 10 and gives
  // ENAMETOOLONG.
  target.assign(size + 1, '\0');
  const ssize_t length = ::readlinkat(m_fd, name.c_str(), target.data(), target.size());
  if (length < 0) return errno;
  if (static_cast<std::size_t>(length) >= target.size()) return ENAMETOOLONG;
  target.resize(static_cast<std::size_t>(length));
  return 0;
}

int CRegistryDirectory::makeLink(const std::string& target, const std::string& name) const {
  if (tooLong(name)) return ENAMETOOLONG;
  // The target is stored as text, neither checked nor resolved.
  return errorOf(::symlinkat(target.c_str(), m_fd, name.c_str()));
}

int CRegistryDirectory::makeNode(const std::string& name, mode_t mode) const {
  if (tooLong(name)) return ENAMETOOLONG;
  // The type comes from mode; the device number is always 0.
  return errorOf(::mknodat(m_fd, name.c_str(), mode, 0));
}

int CRegistryDirectory::setOwner(const std::string& name, uid_t owner, gid_t group) const {
  if (tooLong(name)) return ENAMETOOLONG;
  // EPERM counts as success, so a process that may not give a file away keeps going; any other
  // error is returned.
  if (::fchownat(m_fd, name.c_str(), owner, group, AT_SYMLINK_NOFOLLOW) == 0 || errno == EPERM)
    return 0;
  return errno;
}

int CRegistryDirectory::setMode(const std::string& name, mode_t mode) const {
  if (tooLong(name)) return ENAMETOOLONG;
  return errorOf(::fchmodat(m_fd, name.c_str(), mode, AT_SYMLINK_NOFOLLOW));
}

int CRegistryDirectory::setOwnerAndMode(const RegistryEntryInfo& like) const {
  // The owner first: a change of owner may clear the set-id bits.
  if (::fchownat(m_fd, "", like.owner, like.group, AT_EMPTY_PATH) != 0 && errno != EPERM)
    return errno;
  // fchmod does not work on an O_PATH descriptor, so a readable one is opened; the 07777 mask
  // keeps the permission, set-id and sticky bits and drops the type.
  const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = errorOf(::fchmod(fd, like.mode & 07777));
  ::close(fd);
  return error;
}

int CRegistryDirectory::sync() const {
  // fsync, like fchmod, needs a descriptor opened for reading rather than the O_PATH one; it makes
  // the directory's entries durable.
  const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = errorOf(::fsync(fd));
  ::close(fd);
  return error;
}

int CRegistryDirectory::room(std::uint64_t& bytes, std::uint64_t& files,
                             std::uint64_t& blockSize) const {
  struct statvfs found {};
  if (::fstatvfs(m_fd, &found) != 0) return errno;
  blockSize = found.f_frsize;
  // Root may use what is kept back for it.
  const bool root = ::geteuid() == 0;
  // Blocks are counted in fragments of f_frsize bytes: 1000 available fragments of 4096 bytes give
  // 4096000 bytes.
  bytes = static_cast<std::uint64_t>(root ? found.f_bfree : found.f_bavail) * found.f_frsize;
  files = root ? found.f_ffree : found.f_favail;
  // A file system that counts no blocks or no files has no such limit.
  if (found.f_blocks == 0) bytes = UINT64_MAX;
  if (found.f_files == 0) files = UINT64_MAX;
  return 0;
}
