#pragma once
// The file work under the registry: the lock that serialises changes between
// processes, finding a key's or value's file by name, reading a value file
// (RegistryStore.cpp), and the changes, each made visible in one rename
// (RegistryWrites.cpp). Every function takes an open directory and a name in
// it (RegistryDirectory.h), never a path: below the root no path reaches the
// kernel, so that no link put in place of a directory is ever followed.
//
// Layout below the root: ".lock"; one directory per hive; a key is a
// directory named by its encoded name; a value is a file "<encoded>.value"
// holding a line "<type> <size>\n" and then exactly size data bytes. Other
// names with a '.' are the store's own, left only by a change that was
// killed: ".write-aside" (a value file being written), ".key-aside" (a key
// being built, or the old one being removed), ".deleted" (a deleted key
// being removed), ".parked" (holding a key by its own name while another
// takes its place, where the file system cannot exchange two names). Readers
// pass over them; the next change in that directory removes them, once a
// parked key whose place is empty is back in it (readers that hold the lock
// put it back too, others read it where it lies, and a change puts back the
// parked subkeys of a key it rewrites or deletes). A leftover is never
// followed where it is a link, nor entered where it is no directory; what
// others put at a leftover's name while a change runs is removed as it
// stands, and the change's step tried again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryDirectory.h"

#pragma GCC visibility push(hidden)

class CRegistryLock {
 public:
  enum class Mode { Shared, Exclusive };
  // An exclusive lock must be had, and creates the lock file when missing.
  // A shared one creates nothing: it is skipped when there is no lock file
  // (nothing was ever changed) or this process may not open it, while its
  // owner may still change the store: a read without the lock checks that
  // it saw one key whole, and reads again where it did not.
  // Anything but a regular file at the lock file is kRegBadLockFile for
  // both, found without waiting on it.
  CRegistryLock(const CRegistryDirectory& root, Mode mode);
  ~CRegistryLock();
  CRegistryLock(const CRegistryLock&) = delete;
  CRegistryLock& operator=(const CRegistryLock&) = delete;
  RegStatus status() const { return m_status; }
  // False for a shared lock that was skipped.
  bool held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  RegStatus m_status = kRegSuccess;
};

// A directory below the root for each hive; there is just the one.
inline const char* hiveDirectoryName(RegHive) { return "HKEY_LOCAL_MACHINE"; }
// The path of the hive's directory below the store's root, for messages
// and the length check.
inline std::string hiveDirectory(const std::string& root) {
  return root + '/' + hiveDirectoryName(RegHive::LocalMachine);
}

enum class EntryKind { Key, Value };

struct StoreEntry {
  std::string name;                // decoded
  std::string fileName;            // in the key's directory
  RegStatus status = kRegSuccess;  // kRegNotADirectory for a key's name on something else
};

// A value file: its header line and at most kRegMaxValueSize data bytes.
constexpr std::size_t kMaxValueFileSize = kRegMaxValueSize + 32;

// The file name a new entry of that name gets; null when it is too long.
std::optional<std::string> entryFileName(std::string_view name, EntryKind kind);
// The file name of the entry of that name in dir: the exact spelling first,
// else one whose name differs in case only. kRegNotFound only when dir surely
// holds none (a directory not open holds none); when dir cannot be looked
// into, the reason why. Whatever stands at a value's name is that value
// (reading it tells whether it is sound); a key is a directory only: anything
// else at its name is kRegNotADirectory, with fileName set.
RegStatus findEntry(const CRegistryDirectory& dir, std::string_view name, EntryKind kind,
                    std::string& fileName);
// Every entry of that kind, keys that are not directories with their status.
RegStatus listEntries(const CRegistryDirectory& dir, EntryKind kind,
                      std::vector<StoreEntry>& entries);
// kRegSuccess for a directory at path, kRegNotFound when nothing is there,
// kRegNotADirectory for anything else; else why it could not be looked at.
// For the store's root only, which may be a link to its directory.
RegStatus rootStatus(const std::string& path);
// The directory at fileName in dir: kRegNotADirectory for anything else
// there, a link too.
RegStatus openKeyDirectory(const CRegistryDirectory& dir, const std::string& fileName,
                           CRegistryDirectory& result);

// A value file's contents; kRegValueTooLarge, without reading, for a file
// above kMaxValueFileSize, kRegBadStore for anything but a regular file.
RegStatus readValueFile(const CRegistryDirectory& dir, const std::string& fileName,
                        std::string& contents);
std::string valueFileContents(std::uint32_t type, const void* data, std::uint32_t size);
// kRegBadStore when the contents are not a value file.
RegStatus parseValueFile(std::string_view contents, RegValue& value);

// The status for a failed system call's errno; for ENOMEM it throws
// std::bad_alloc, as an allocation of the registry's own would.
RegStatus statusForError(int error, RegStatus otherwise);

// Changes. Each is made visible in one rename; a change killed before that
// leaves the state before it and a leftover that clearLeftovers removes. A
// rewrite keeps the mode of each directory and file it brings again and,
// where the process may set it, the owner.

// The directory in dir that holds the keys parked there, opened into
// parked; kRegNotFound when there is none (a ".parked" that is no directory
// holds nothing), else why it could not be looked at. A reader that may not
// put a parked key back reads it there.
RegStatus openParkedKeys(const CRegistryDirectory& dir, CRegistryDirectory& parked);
// The name and inode of each entry of dir at a key's name and of
// ".parked", sorted: a reader without the lock that finds the same before
// and after it looks knows that no key moved to or from its place or where
// it is parked meanwhile, nor took another's place. kRegKeyChanged for an
// entry gone as it is looked at; none in a directory not open.
using KeyPlaces = std::vector<std::pair<std::string, std::uint64_t>>;
RegStatus keyPlaces(const CRegistryDirectory& dir, KeyPlaces& places);
// Puts each parked key back in its place when that is empty; what is parked
// and has its place filled stays for clearLeftovers. A ".parked" that is no
// directory holds nothing. kRegSuccess, or why it could not be looked at.
RegStatus restoreParkedKeys(const CRegistryDirectory& dir);
// Removes the leftovers of killed changes from dir, a parked key restored
// first; nothing is removed when a parked key could not be looked at.
RegStatus clearLeftovers(const CRegistryDirectory& dir);
// 0 when everything at name in dir (not followed) can be removed; else the
// errno and, in refusedAt, what cannot be listed, changed or removed (an
// immutable or append-only file too, or another's file in a sticky
// directory that is not the process's either).
int treeRemovalError(const CRegistryDirectory& dir, const std::string& name,
                     std::string& refusedAt);
// Whether a key whose directory is at keyDir (below the hive's directory at
// hiveDir) has room for files of nameLength bytes and for the store's own:
// every path a change, a read or a removal gives them stays below PATH_MAX.
// Counted so: each key from the hive down as at least as long as a key
// built aside, which may stand in its place, and one level more for a key
// parked meanwhile.
bool keyHasRoom(std::string_view hiveDir, std::string_view keyDir, std::size_t nameLength);
// Whether everything the key open at keyDir holds (below the hive's
// directory at hiveDir) keeps a path below PATH_MAX wherever a change
// carries, parks or removes it with the key, counted as keyHasRoom does:
// 0, else ENAMETOOLONG with the file of the longest path in refusedAt, or
// the errno of what could not be looked at (links are not followed).
int keyHoldsRoom(std::string_view hiveDir, const CRegistryDirectory& keyDir,
                 std::string& refusedAt);
// Write aside, flush, rename over the target, flush the directory. A value
// file replaced keeps its mode and owner.
RegStatus replaceFile(const CRegistryDirectory& dir, const std::string& fileName,
                      std::string_view contents);
// mkdir, then flush the parent directory.
RegStatus makeDirectory(const CRegistryDirectory& dir, const std::string& fileName);
// A key's directory built aside with these files (name, contents), each
// flushed, and with hard links to everything else the old key's directory
// holds (its other values, its subkeys' files; copies where the file system
// refuses hard links), then put in place of fileName in dir in one rename
// (an exchange when something is there); what was there is removed
// afterwards. An old key that could not be removed is refused first.
RegStatus replaceKey(const CRegistryDirectory& dir, const std::string& fileName, bool exists,
                     const std::vector<std::pair<std::string, std::string>>& files);
// Takes the directory out of its parent in one rename, then removes it; one
// that could not be removed whole is refused first.
RegStatus removeDirectory(const CRegistryDirectory& parentDir, const std::string& fileName);

// The most descriptors a change holds open at once, whatever the depth of
// the key's subkeys: a walk down a tree lets go of those above it.
constexpr int kMostChangeDescriptors = 9;

// Called before every change a write makes on disk. Null but in tests, which
// stop a write at each of its steps to see what a killed write leaves.
extern void (*registryWriteStep)();
// Set only by tests, to act as a file system that answers so: the errno
// every exchange of two names gets (EINVAL, ENOSYS, EOPNOTSUPP: none to be
// had), the errno every hard link gets (EPERM, EXDEV, EMLINK: refused), and
// how many of the next listings of parked keys, leftovers and old keys fail
// (EMFILE). 0: the call is made.
extern int registryWithoutExchange;
extern int registryWithoutHardLinks;
extern int registryListingsToFail;
// Called before a read opens a value file. Null but in tests, which stop a
// read there to let a change overtake it.
extern void (*registryBeforeValueRead)();
// Called with the directory's path once the first entry of a directory has
// been removed, linked or copied: tests put a link in place of the directory
// there, which must never be followed.
extern void (*registryAfterFirstEntry)(const std::string& directory);

#pragma GCC visibility pop
