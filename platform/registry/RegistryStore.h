#pragma once
// The file work under the registry: the lock that serialises changes between
// processes, finding a key's or value's file by name, reading a value file
// (RegistryStore.cpp), and the changes, each made visible in one rename
// (RegistryWrites.cpp).
//
// Layout below the root: ".lock"; one directory per hive; a key is a
// directory named by its encoded name; a value is a file "<encoded>.value"
// holding a line "<type> <size>\n" and then exactly size data bytes. Other
// names with a '.' are the store's own, left only by a change that was
// killed: ".write-aside" (a value file being written), ".key-aside" (a key
// being built, or the old one being removed), ".deleted" (a deleted key
// being removed). Readers pass over them; the next change in that directory
// removes them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/Registry.h"

#pragma GCC visibility push(hidden)

class CRegistryLock {
 public:
  enum class Mode { Shared, Exclusive };
  // An exclusive lock must be had, and creates the lock file when missing.
  // A shared one creates nothing: it is skipped when there is no lock file
  // (nothing was ever changed) or it cannot be opened (nobody can change it).
  CRegistryLock(const std::string& root, Mode mode);
  ~CRegistryLock();
  CRegistryLock(const CRegistryLock&) = delete;
  CRegistryLock& operator=(const CRegistryLock&) = delete;
  RegStatus status() const { return m_status; }

 private:
  int m_fd = -1;
  RegStatus m_status = kRegSuccess;
};

enum class EntryKind { Key, Value };

struct StoreEntry {
  std::string name;      // decoded
  std::string fileName;  // in the key's directory
};

// A value file: its header line and at most kRegMaxValueSize data bytes.
constexpr std::size_t kMaxValueFileSize = kRegMaxValueSize + 32;

// The file name a new entry of that name gets; null when it is too long.
std::optional<std::string> entryFileName(std::string_view name, EntryKind kind);
// The file name of the entry of that name in dir: the exact spelling first,
// else one whose name differs in case only. kRegNotFound only when dir surely
// holds none; when dir cannot be looked into, the reason why. Whatever stands
// at a value's name is that value (reading it tells whether it is sound); a
// key is a directory only.
RegStatus findEntry(const std::string& dir, std::string_view name, EntryKind kind,
                    std::string& fileName);
RegStatus listEntries(const std::string& dir, EntryKind kind, std::vector<StoreEntry>& entries);
// kRegSuccess for a directory, kRegNotFound when nothing is there,
// kRegBadStore for anything else; else why path could not be looked at.
RegStatus directoryStatus(const std::string& path);
bool isDirectory(const std::string& path);

// A value file's contents; kRegValueTooLarge, without reading, for a file
// above kMaxValueFileSize, kRegBadStore for anything but a regular file.
RegStatus readValueFile(const std::string& path, std::string& contents);
std::string valueFileContents(std::uint32_t type, const void* data, std::uint32_t size);
// kRegBadStore when the contents are not a value file.
RegStatus parseValueFile(std::string_view contents, RegValue& value);

// The status for a failed system call's errno.
RegStatus statusForError(int error, RegStatus otherwise);

// Changes. Each is made visible in one rename; a change killed before that
// leaves the state before it and a leftover that clearLeftovers removes.

// Removes the leftovers of killed changes from dir.
RegStatus clearLeftovers(const std::string& dir);
// Write aside, flush, rename over the target, flush the directory.
RegStatus replaceFile(const std::string& dir, const std::string& fileName,
                      std::string_view contents);
// mkdir, then flush the parent directory.
RegStatus makeDirectory(const std::string& dir, const std::string& fileName);
// A key's directory built aside with these files (name, contents), each
// flushed, then put in place of fileName in dir in one rename (an exchange
// when the key exists); the old directory is removed afterwards.
RegStatus replaceKey(const std::string& dir, const std::string& fileName, bool exists,
                     const std::vector<std::pair<std::string, std::string>>& files);
// Takes the directory out of its parent in one rename, then removes it.
RegStatus removeDirectory(const std::string& parentDir, const std::string& fileName);

// Called before every change a write makes on disk. Null but in tests, which
// stop a write at each of its steps to see what a killed write leaves.
extern void (*registryWriteStep)();

#pragma GCC visibility pop
