#pragma once
// A registry of keys and typed values kept in files, in place of the system
// registry. Calls are shaped after the system's: connect to a hive, create
// or open a key below an open key, set a value, delete a key, close.
//
// Where it lives: the directory named by DTM_REGISTRY_DIR; where that is
// unset or empty, $XDG_DATA_HOME/dtm-registry (when absolute), else
// ~/.local/share/dtm-registry.
//
// Key paths are split on backslashes only; every other byte, also '/' and
// '.', belongs to the name, and no name can reach outside the root. Names
// compare without regard to case (ASCII and Windows-1252 letters) and keep
// the case they were created with. Every change is atomic and serialised
// between processes by a lock file; reads see whole changes only. A read
// that a change overtakes (possible where the lock file cannot be opened to
// hold the lock) reads again, a few times, and then gives up with
// kRegKeyChanged: a key's values are read whole, and a key being rewritten
// is listed among its parent's subkeys once, and opened. A change
// killed half-way leaves the state before it; what it left aside is cleared
// by the next change in the same place. Nothing is created on disk before
// the first change: reading an empty store creates nothing. The root may be
// a symbolic link to a directory; below it no link is followed, and no path
// reaches the system: each directory is opened from the one above it, and
// each file reached by its name in the open directory that holds it, so
// that a directory replaced by a link meanwhile is never followed. Paths
// are kept for messages only; one longer than the system takes is refused.
//
// All calls return a status (kRegSuccess or the reason; regStatusText says
// it in words) and throw nothing but the allocator's failure. Handles hold
// no system resources; any number may be open on any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Linked statically into the module and into the host: each keeps its copy
// to itself.
#pragma GCC visibility push(hidden)

using RegStatus = std::int32_t;
constexpr RegStatus kRegSuccess = 0;
constexpr RegStatus kRegNotFound = 2;           // no such key or value
constexpr RegStatus kRegAccessDenied = 5;       // the file system refused; or the key has subkeys
constexpr RegStatus kRegInvalidHandle = 6;      // a closed key
constexpr RegStatus kRegInvalidParameter = 87;  // data missing for a size above 0
constexpr RegStatus kRegDiskFull = 112;         // no space left for the change
constexpr RegStatus kRegInvalidName = 123;      // empty path component, or a name or path too long
constexpr RegStatus kRegValueTooLarge = 223;    // value data above kRegMaxValueSize bytes
constexpr RegStatus kRegNotADirectory = 267;    // the root, or a key, is not a directory
constexpr RegStatus kRegBadStore = 1009;        // a file of the store is not what it should be
constexpr RegStatus kRegReadFailed = 1012;      // reading failed for another reason
constexpr RegStatus kRegWriteFailed = 1013;     // writing failed for another reason
constexpr RegStatus kRegBadLockFile = 1015;     // the lock file is not a regular file
constexpr RegStatus kRegKeyDeleted = 1018;      // the open key was deleted meanwhile
constexpr RegStatus kRegKeyChanged = 1022;      // changed under a read each time it was read

// The most data one value holds. A larger value is neither written nor read.
constexpr std::uint32_t kRegMaxValueSize = 64 * 1024;

// The reason a status stands for, in words ("access denied").
std::string regStatusText(RegStatus status);

// Value types. A REG_SZ value's data is the text with its terminating zero,
// a REG_DWORD value's the four bytes of the number; the store keeps the
// bytes it is given and any type number.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;

enum class RegHive { LocalMachine };

// An open key: a handle that refers to the key by its place in the store.
class CRegKey {
 public:
  bool isOpen() const { return !m_directory.empty(); }

 private:
  friend struct CRegKeyAccess;
  std::string m_root;
  std::string m_directory;
  bool m_hive = false;
};

struct RegValue {
  std::string name;
  std::uint32_t type = REG_NONE;
  std::vector<unsigned char> data;
};

// A value whose data cannot be read, or a subkey that is not a key, and why.
struct RegDamagedEntry {
  std::string name;
  RegStatus status = kRegSuccess;
};

// The root directory the next connect uses (the environment is read anew).
std::string registryRootDirectory();

// Opens the hive. Creates nothing: the store's root and the hive are made by
// the first change; until then the hive reads as empty.
RegStatus regConnectRegistry(RegHive hive, CRegKey& result);
// Opens the key at subKey below parent ("" is parent itself), creating it
// and every missing key on the way. Something that is not a directory where
// a key should be is kRegNotADirectory, here and wherever a key is looked for.
RegStatus regCreateKey(const CRegKey& parent, std::string_view subKey, CRegKey& result);
// Opens an existing key; kRegNotFound when any key on the way is missing.
RegStatus regOpenKey(const CRegKey& parent, std::string_view subKey, CRegKey& result);
// Writes (or replaces) one value; size bytes are read from data.
RegStatus regSetValue(const CRegKey& key, std::string_view name, std::uint32_t type,
                      const void* data, std::uint32_t size);
// Creates the key at subKey below parent, and every missing key on the way,
// or sets these values in it, keeping its other values and subkeys (a value
// set again keeps its first spelling): a reader sees the key as it was or
// with all of them, never a part. Something that is not a directory at the
// key itself is replaced by the key. Two values of one name are refused
// (kRegInvalidParameter). Nothing is written when a name or size is refused,
// nor a key too deep for the paths of its files (kRegInvalidName: also of
// the store's own and of what the key holds, wherever a change puts them),
// nor when the old key could not be removed once replaced (the reason), nor
// when something it holds can neither be linked nor copied into the new key.
// What the key held keeps its mode and, where the process may set it, its
// owner; a value set again keeps the old file's.
RegStatus regWriteKey(const CRegKey& parent, std::string_view subKey,
                      const std::vector<RegValue>& values);
// The value's status when it cannot be read: kRegBadStore (not in the
// store's format), kRegValueTooLarge, kRegAccessDenied, ...
RegStatus regQueryValue(const CRegKey& key, std::string_view name, RegValue& result);
// The names of the subkeys, and the values, sorted by name without regard to
// case; damaged gets the names that stand where a subkey would but are no key.
RegStatus regEnumKeys(const CRegKey& key, std::vector<std::string>& names,
                      std::vector<RegDamagedEntry>& damaged);
// The same, but the status of the first damaged subkey when there is one.
RegStatus regEnumKeys(const CRegKey& key, std::vector<std::string>& names);
// The values that can be read, and the damaged ones with the reason each
// cannot be read; kRegSuccess when the key could be listed.
RegStatus regEnumValues(const CRegKey& key, std::vector<RegValue>& values,
                        std::vector<RegDamagedEntry>& damaged);
// The same, but the status of the first damaged value when there is one.
RegStatus regEnumValues(const CRegKey& key, std::vector<RegValue>& values);
// Deletes the key at subKey below parent with its values, in one step, or
// what stands there that is not a key. Its parents stay; a key that has
// subkeys, also one parked by a killed write, is not deleted
// (kRegAccessDenied), nor one that could not be removed whole (the reason),
// nor one holding a path too long to be removed where the delete moves it
// (kRegInvalidName).
RegStatus regDeleteKey(const CRegKey& parent, std::string_view subKey);
void regCloseKey(CRegKey& key);

// Why a change of the key at subKey below the hive would fail, naming the
// file in the way and the system's reason ("cannot make /x: Not a
// directory"): the root that cannot be made or written (or is a link to
// nothing), the lock file, a key on the way or the key itself that is no
// directory or may not be written, a leftover of a killed change or a part
// of the old key that could not be removed (an immutable or append-only
// file too), something that no change leaves at a leftover's name, a path
// too long (also for what the key holds, wherever a change moves it),
// fewer open files to be had than a change needs, for a write of that many
// values a file system with less room or fewer inodes left than it needs
// and a file of the key it could neither link nor copy; and for a delete,
// the key's subkeys. The room and the open files left are named only where
// nothing else is in the way. Empty when nothing on the way is found wrong.
// Reads only: for a host to explain a change that failed.
enum class RegChange { Write, Delete };
std::string regChangeProblem(std::string_view subKey, RegChange change = RegChange::Write,
                             std::size_t values = 1);

#pragma GCC visibility pop
