#pragma once
// The file work under the registry: the lock that serialises changes between
// processes, finding a key's or value's file by name, atomic replacement.
//
// Layout below the root: ".lock"; one directory per hive; a key is a
// directory named by its encoded name; a value is a file "<encoded>.value"
// holding a line "<type> <size>\n" and then exactly size data bytes. Other
// names with a '.' are the store's own (".write-aside", ".deleted").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Registry.h"

#pragma GCC visibility push(hidden)

class CRegistryLock {
 public:
  enum class Mode { Shared, Exclusive };
  // An exclusive lock must be had; a shared one is skipped when the lock file
  // cannot even be opened (a store nobody can write to has no writers).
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

// The file name a new entry of that name gets; null when it is too long.
std::optional<std::string> entryFileName(std::string_view name, EntryKind kind);
// The file name of the entry of that name in dir: the exact spelling first,
// else one whose name differs in case only. kRegNotFound only when dir surely
// holds none; when dir cannot be looked into, the reason why.
RegStatus findEntry(const std::string& dir, std::string_view name, EntryKind kind,
                    std::string& fileName);
RegStatus listEntries(const std::string& dir, EntryKind kind, std::vector<StoreEntry>& entries);
bool isDirectory(const std::string& path);

// Write aside, flush, rename over the target, flush the directory.
RegStatus replaceFile(const std::string& dir, const std::string& fileName,
                      std::string_view contents);
RegStatus readFile(const std::string& path, std::string& contents);
// mkdir, then flush the parent directory.
RegStatus makeDirectory(const std::string& dir, const std::string& fileName);
// Takes the directory out of its parent in one rename, then removes it.
RegStatus removeDirectory(const std::string& parentDir, const std::string& fileName);

std::string valueFileContents(std::uint32_t type, const void* data, std::uint32_t size);
// kRegBadStore when the contents are not a value file.
RegStatus parseValueFile(std::string_view contents, RegValue& value);

// The status for a failed system call's errno.
RegStatus statusForError(int error, RegStatus otherwise);

#pragma GCC visibility pop
