#pragma once
// An open directory of the registry: the root, or one below it. Only the
// root is opened by its path (it may be a link to a directory); every file
// below it is reached by its name in the open directory that holds it, and
// every directory is opened from the one above without following a link. A
// directory replaced by a link between two steps is then never followed: the
// calls keep working on the directory that was opened. The path is kept for
// messages only and never reaches the kernel.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#pragma GCC visibility push(hidden)

// What stands at a name, not followed.
struct RegistryEntryInfo {
  mode_t mode = 0;  // type and permissions
  uid_t owner = 0;
  gid_t group = 0;
  std::uint64_t size = 0;
  // What it takes up, in units of 512 bytes.
  std::uint64_t blocks = 0;
  // Immutable or append-only: neither removed, renamed nor linked.
  bool fixed = false;
  // Which file it is: the same pair for the same file only.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

class CRegistryDirectory {
 public:
  CRegistryDirectory() = default;
  // Not open: a directory that is not there (yet), named by path.
  explicit CRegistryDirectory(std::string path) : m_path(std::move(path)) {}
  ~CRegistryDirectory();
  CRegistryDirectory(CRegistryDirectory&& other) noexcept;
  CRegistryDirectory& operator=(CRegistryDirectory&& other) noexcept;
  CRegistryDirectory(const CRegistryDirectory&) = delete;
  CRegistryDirectory& operator=(const CRegistryDirectory&) = delete;

  // Each call answers 0 or the errno.

  // The root at path, a link to a directory followed.
  int openRoot(const std::string& path);
  // The directory at name in this one; anything else there, a link too, is ENOTDIR.
  int openChild(const std::string& name, CRegistryDirectory& child) const;
  // The same, for a walk down a tree: the child may let go of its
  // descriptor while the walk is below it (release) and take it again from
  // this one (reacquire), so that a walk holds a few descriptors however
  // deep the tree. This one must outlive the child.
  int openBelow(const std::string& name, CRegistryDirectory& child) const;
  // Closes the descriptor of a directory opened by openBelow; others keep theirs.
  void release() const;
  // Opens it again by its name in the directory above (itself taken again
  // for the while): 0, or ESTALE when that name holds another directory by
  // now, which is never used.
  int reacquire() const;

  bool isOpen() const { return m_fd >= 0; }
  // For messages.
  const std::string& path() const { return m_path; }
  std::string pathOf(std::string_view name) const;

  // The names it holds but "." and "..".
  int list(std::vector<std::string>& names) const;
  int stat(const std::string& name, RegistryEntryInfo& info) const;
  int statSelf(RegistryEntryInfo& info) const;
  // faccessat with the effective ids, a link at name not followed.
  int access(const std::string& name, int mode) const;
  // A descriptor of the file at name, in fd; a link there is ELOOP.
  int openFile(const std::string& name, int flags, mode_t mode, int& fd) const;
  int makeDirectory(const std::string& name, mode_t mode) const;
  // unlinkat; a directory that a link has replaced goes as the link.
  int remove(const std::string& name, bool directory) const;
  // renameat, or renameat2 with RENAME_EXCHANGE.
  int rename(const std::string& name, const CRegistryDirectory& to, const std::string& toName,
             bool exchange) const;
  int link(const std::string& name, const CRegistryDirectory& to, const std::string& toName) const;
  int readLink(const std::string& name, std::size_t size, std::string& target) const;
  int makeLink(const std::string& target, const std::string& name) const;
  int makeNode(const std::string& name, mode_t mode) const;
  // The owner of what stands at name (a link itself); refused (EPERM) is no
  // error: a process keeps the owners it may.
  int setOwner(const std::string& name, uid_t owner, gid_t group) const;
  // The mode of what stands at name, a link not followed.
  int setMode(const std::string& name, mode_t mode) const;
  // The directory's own owner (where it may) and mode.
  int setOwnerAndMode(const RegistryEntryInfo& like) const;
  int sync() const;
  // What its file system has left for the process: bytes, and files
  // (inodes); and the size of the blocks it hands out.
  int room(std::uint64_t& bytes, std::uint64_t& files, std::uint64_t& blockSize) const;

 private:
  // Every file keeps a path the system takes (PATH_MAX), as other tools
  // and the messages need one: a name below it is refused (ENAMETOOLONG).
  bool tooLong(std::string_view name) const;

  // Released and reacquired by walks, which see the same directory either way.
  mutable int m_fd = -1;
  std::string m_path;
  // Set by openBelow: where it is taken again from, and what it must then be.
  const CRegistryDirectory* m_above = nullptr;
  std::string m_name;
  std::uint64_t m_device = 0;
  std::uint64_t m_inode = 0;
};

// Called before each call by which a directory is opened, listed or looked
// at, the lock taken or the root looked at. Null but in tests, which stop a
// reader at each of its calls to let a change fall between two of them.
extern void (*registryBeforeLook)();

#pragma GCC visibility pop
