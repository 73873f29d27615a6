#include "platform/registry/Registry.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <type_traits>
#include <utility>

#include "platform/registry/RegistryNames.h"
#include "platform/registry/RegistryStore.h"

struct CRegKeyAccess {
  static const std::string& root(const CRegKey& key) { return key.m_root; }
  static const std::string& directory(const CRegKey& key) { return key.m_directory; }
  static bool isHive(const CRegKey& key) { return key.m_hive; }
  static void open(CRegKey& key, const std::string& root, std::string directory, bool hive) {
    key.m_root = root;
    key.m_directory = std::move(directory);
    key.m_hive = hive;
  }
  static void close(CRegKey& key) {
    key.m_root.clear();
    key.m_directory.clear();
    key.m_hive = false;
  }
};

namespace {

std::string homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  return {};
}

// A key path below an open key, checked before anything is touched.
RegStatus checkedPath(std::string_view subKey, std::vector<std::string>& components) {
  std::optional<std::vector<std::string>> split = splitKeyPath(subKey);
  if (!split) return kRegInvalidName;
  for (const std::string& component : *split) {
    if (!entryFileName(component, EntryKind::Key)) return kRegInvalidName;
  }
  components = std::move(*split);
  return kRegSuccess;
}

// What a call does to the store: reads it, changes what is there, or may
// create keys (and so the store's root and hive, made by the first such call).
enum class Access { Read, Change, Create };

// The root directory, made when missing.
RegStatus makeRoot(const std::string& root) {
  std::error_code error;
  std::filesystem::create_directories(root, error);
  const RegStatus status = rootStatus(root);
  if (status == kRegNotFound && error) return statusForError(error.value(), kRegWriteFailed);
  return status;
}

// The file names on the way from the root to the key's directory.
std::vector<std::string> namesBelowRoot(const CRegKey& key) {
  const std::string& dir = CRegKeyAccess::directory(key);
  std::vector<std::string> names;
  std::size_t start = CRegKeyAccess::root(key).size() + 1;
  while (start <= dir.size()) {
    const std::size_t end = std::min(dir.find('/', start), dir.size());
    names.push_back(dir.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Runs look, which reads what dir holds, for a reader without the lock: its
// answer stands where the keys in dir and those parked there (keyPlaces)
// were the same before and after; else kRegKeyChanged.
template <typename Look>
RegStatus lookedWhileUnchanged(const CRegistryDirectory& dir, Look look) {
  KeyPlaces before;
  KeyPlaces after;
  if (const RegStatus taken = keyPlaces(dir, before); taken != kRegSuccess) return taken;
  const RegStatus looked = look();
  if (const RegStatus taken = keyPlaces(dir, after); taken != kRegSuccess) return taken;
  return before == after ? looked : kRegKeyChanged;
}

// The directory at name in dir for a read, or where a change has parked it.
// Without the lock, a key that moves between the two as it is looked for is
// in neither: it is looked for again, and is missing only where nothing moved.
RegStatus openForRead(const CRegistryDirectory& dir, const std::string& name, bool locked,
                      CRegistryDirectory& result) {
  const auto open = [&] {
    int error = dir.openChild(name, result);
    if (error == ENOENT) {
      CRegistryDirectory parked;
      if (openParkedKeys(dir, parked) == kRegSuccess) error = parked.openChild(name, result);
    }
    return error == 0 ? kRegSuccess : statusForError(error, kRegReadFailed);
  };
  const RegStatus opened = open();
  if (opened != kRegNotFound || locked) return opened;
  return lookedWhileUnchanged(dir, open);
}

// Opens the key's directory from the root, name by name, a missing hive made
// when asked. A read finds a key that a change has parked where it lies.
RegStatus openKey(const CRegKey& key, const CRegistryDirectory& root, Access access, bool locked,
                  CRegistryDirectory& dir) {
  const CRegistryDirectory* above = &root;
  const bool makeHive = access == Access::Create && CRegKeyAccess::isHive(key);
  for (const std::string& name : namesBelowRoot(key)) {
    CRegistryDirectory next;
    if (access == Access::Read) {
      if (const RegStatus opened = openForRead(*above, name, locked, next); opened != kRegSuccess)
        return opened;
    } else {
      int error = above->openChild(name, next);
      if (error == ENOENT && makeHive) {
        if (const RegStatus made = makeDirectory(*above, name); made != kRegSuccess) return made;
        error = above->openChild(name, next);
      }
      if (error != 0) return statusForError(error, kRegReadFailed);
    }
    dir = std::move(next);
    above = &dir;
  }
  return kRegSuccess;
}

// Runs work on the key's directory under the store's lock, once it is sure
// that the key is open and still there; work may take whether the lock is
// held as well (a read takes none where nobody can change the store). The
// hive's directory is there from the first change on; before it, a read
// finds it missing (an empty hive: work gets a directory that is not open)
// and a creating call makes it.
template <typename Work>
RegStatus withKey(const CRegKey& key, Access access, Work work) {
  const auto run = [&](CRegistryDirectory& dir, bool locked) {
    if constexpr (std::is_invocable_v<Work, CRegistryDirectory&, bool>) {
      return work(dir, locked);
    } else {
      return work(dir);
    }
  };
  if (!key.isOpen()) return kRegInvalidHandle;
  const std::string& root = CRegKeyAccess::root(key);
  const bool hive = CRegKeyAccess::isHive(key);
  if (access == Access::Create && hive) {
    if (const RegStatus made = makeRoot(root); made != kRegSuccess) return made;
  }
  CRegistryDirectory rootDir;
  const int rootError = rootDir.openRoot(root);
  if (rootError != 0 && rootError != ENOENT) return statusForError(rootError, kRegReadFailed);
  RegStatus there = kRegNotFound;
  CRegistryDirectory dir;
  if (rootError == 0) {
    const CRegistryLock lock(rootDir, access == Access::Read ? CRegistryLock::Mode::Shared
                                                             : CRegistryLock::Mode::Exclusive);
    if (lock.status() != kRegSuccess) return lock.status();
    there = openKey(key, rootDir, access, lock.held(), dir);
    rootDir = CRegistryDirectory();  // one descriptor fewer for the work
    if (there == kRegSuccess) return run(dir, lock.held());
  }
  if (there == kRegNotFound && hive) {
    if (access != Access::Read) return kRegNotFound;
    CRegistryDirectory missing(CRegKeyAccess::directory(key));
    return run(missing, false);
  }
  return there == kRegNotFound ? kRegKeyDeleted : there;
}

// What a walk does with a parked key whose place is empty: a change puts it
// back; a reader that holds the lock puts it back, or where that fails reads
// it where it lies, whole, as a reader without the lock always does (a
// writer may be half-way).
enum class Parked { PutBack, PutBackOrRead, Read };

Parked readerParked(bool locked) { return locked ? Parked::PutBackOrRead : Parked::Read; }

// The key of that name in dir, a parked one put back first when it is
// missing; one read where it lies is found in parkedKeys, then opened.
RegStatus findKey(const CRegistryDirectory& dir, std::string_view name, Parked parked,
                  std::string& fileName, CRegistryDirectory& parkedKeys) {
  const RegStatus found = findEntry(dir, name, EntryKind::Key, fileName);
  if (found != kRegNotFound) return found;
  const RegStatus restored = parked == Parked::Read ? kRegAccessDenied : restoreParkedKeys(dir);
  if (restored == kRegSuccess) return findEntry(dir, name, EntryKind::Key, fileName);
  if (parked == Parked::PutBack) return restored;
  if (const RegStatus opened = openParkedKeys(dir, parkedKeys); opened != kRegSuccess)
    return opened;
  return findEntry(parkedKeys, name, EntryKind::Key, fileName);
}

// The keys parked in dir whose place is empty, added to entries as a reader
// reads them where they lie.
RegStatus addParkedKeys(const CRegistryDirectory& dir, std::vector<StoreEntry>& entries) {
  CRegistryDirectory parked;
  if (const RegStatus opened = openParkedKeys(dir, parked); opened != kRegSuccess)
    return opened == kRegNotFound ? kRegSuccess : opened;
  std::vector<StoreEntry> found;
  if (const RegStatus listed = listEntries(parked, EntryKind::Key, found); listed != kRegSuccess)
    return listed;
  for (StoreEntry& entry : found) {
    RegistryEntryInfo info;
    // A filled place holds the key that replaced it.
    if (entry.status == kRegSuccess && dir.stat(entry.fileName, info) == ENOENT)
      entries.push_back(std::move(entry));
  }
  return kRegSuccess;
}

// The directory of the key at components below dir, each found without
// regard to case; missing keys are made when create is set. path, when
// given, gets the key's path as if nothing were parked, by which later
// reads find it again.
RegStatus walkKeys(CRegistryDirectory& dir, const std::vector<std::string>& components, bool create,
                   Parked parked = Parked::PutBack, std::string* path = nullptr) {
  if (path) *path = dir.path();
  for (const std::string& component : components) {
    std::string fileName;
    CRegistryDirectory next;
    const auto open = [&] {
      CRegistryDirectory parkedKeys;
      RegStatus found = findKey(dir, component, parked, fileName, parkedKeys);
      if (found == kRegNotFound && create) {
        fileName = *entryFileName(component, EntryKind::Key);
        found = makeDirectory(dir, fileName);
      }
      if (found == kRegSuccess)
        found = openKeyDirectory(parkedKeys.isOpen() ? parkedKeys : dir, fileName, next);
      return found;
    };
    RegStatus found = open();
    // A key that moves to or from where it is parked meanwhile is in neither.
    if (found == kRegNotFound && parked == Parked::Read) found = lookedWhileUnchanged(dir, open);
    if (found != kRegSuccess) return found;
    dir = std::move(next);
    if (path) *path += '/' + fileName;
  }
  return kRegSuccess;
}

// kRegSuccess when dir, read without the lock, is still the directory at
// the key's name; kRegKeyChanged when a change has put another in its place
// meanwhile, or taken it away; else why that could not be looked at.
RegStatus stillTheKey(const CRegKey& key, const CRegistryDirectory& dir) {
  CRegistryDirectory rootDir;
  CRegistryDirectory now;
  RegistryEntryInfo read;
  RegistryEntryInfo found;
  int error = rootDir.openRoot(CRegKeyAccess::root(key));
  if (error != 0) return statusForError(error, kRegReadFailed);
  if (const RegStatus opened = openKey(key, rootDir, Access::Read, false, now);
      opened != kRegSuccess)
    return opened == kRegNotFound ? kRegKeyChanged : opened;
  error = dir.statSelf(read);
  if (error == 0) error = now.statSelf(found);
  if (error != 0) return statusForError(error, kRegReadFailed);
  return read.device == found.device && read.inode == found.inode ? kRegSuccess : kRegKeyChanged;
}

// A read that holds no lock may be overtaken by a change: the files of the
// key it opened are removed as it reads them, or another key takes its
// place. Such a read (read answers kRegKeyChanged when a file it listed is
// gone) is made again, a few times; read keeps nothing of an earlier try.
constexpr int kReadAttempts = 5;

template <typename Read>
RegStatus readAgainIfChanged(Read read) {
  RegStatus status = kRegKeyChanged;
  for (int attempt = 0; attempt < kReadAttempts && status == kRegKeyChanged; ++attempt) {
    status = read();
  }
  return status;
}

template <typename Read>
RegStatus readWhole(const CRegKey& key, Read read) {
  return readAgainIfChanged([&] {
    return withKey(key, Access::Read, [&](CRegistryDirectory& dir, bool locked) {
      const RegStatus result = read(dir, locked);
      if (locked || !dir.isOpen()) return result;
      const RegStatus still = stillTheKey(key, dir);
      return still == kRegSuccess ? result : still;
    });
  });
}

RegStatus openOrCreate(const CRegKey& parent, std::string_view subKey, CRegKey& result,
                       bool create) {
  std::vector<std::string> components;
  if (const RegStatus checked = checkedPath(subKey, components); checked != kRegSuccess)
    return checked;
  const Access access = create ? Access::Create : Access::Read;
  const auto open = [&] {
    return withKey(parent, access, [&](CRegistryDirectory& dir, bool locked) {
      const Parked parked = create ? Parked::PutBack : readerParked(locked);
      std::string path;
      if (const RegStatus walked = walkKeys(dir, components, create, parked, &path);
          walked != kRegSuccess)
        return walked;
      const bool hive = CRegKeyAccess::isHive(parent) && components.empty();
      CRegKeyAccess::open(result, CRegKeyAccess::root(parent), std::move(path), hive);
      return kRegSuccess;
    });
  };
  return create ? open() : readAgainIfChanged(open);
}

// The value of an entry found in dir; one gone since is a key that changed.
RegStatus readListedValue(const CRegistryDirectory& dir, const StoreEntry& entry, RegValue& value) {
  std::string contents;
  if (const RegStatus read = readValueFile(dir, entry.fileName, contents); read != kRegSuccess)
    return read == kRegNotFound ? kRegKeyChanged : read;
  if (const RegStatus parsed = parseValueFile(contents, value); parsed != kRegSuccess)
    return parsed;
  value.name = entry.name;
  return kRegSuccess;
}

template <typename Item, typename NameOf>
void sortByName(std::vector<Item>& items, NameOf nameOf) {
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    return foldRegistryName(nameOf(a)) < foldRegistryName(nameOf(b));
  });
}

// The parent keys and the last component of a path that names a key.
struct KeyPath {
  std::vector<std::string> parents;
  std::string last;
};

RegStatus checkedKeyPath(std::string_view subKey, KeyPath& path) {
  std::vector<std::string> components;
  if (const RegStatus checked = checkedPath(subKey, components); checked != kRegSuccess)
    return checked;
  if (components.empty()) return kRegInvalidName;
  path.last = std::move(components.back());
  components.pop_back();
  path.parents = std::move(components);
  return kRegSuccess;
}

// The file of each value, checked before anything is touched: the first
// spelling of the name stays.
RegStatus valueFiles(const std::vector<RegValue>& values,
                     std::vector<std::pair<std::string, std::string>>& files) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const RegValue& value = values[i];
    const std::optional<std::string> fileName = entryFileName(value.name, EntryKind::Value);
    if (!fileName) return kRegInvalidName;
    if (value.data.size() > kRegMaxValueSize) return kRegValueTooLarge;
    for (std::size_t j = 0; j < i; ++j) {
      if (sameRegistryName(values[j].name, value.name)) return kRegInvalidParameter;
    }
    files.emplace_back(*fileName, valueFileContents(value.type, value.data.data(),
                                                    static_cast<std::uint32_t>(value.data.size())));
  }
  return kRegSuccess;
}

// Whether the key at path below parent has room for these files and the
// store's own, wherever a change puts them: checked before anything is
// made, so that no key is left that a later change could not clear.
bool roomForKey(const CRegKey& parent, const KeyPath& path,
                const std::vector<std::pair<std::string, std::string>>& files) {
  std::string keyDir = CRegKeyAccess::directory(parent);
  for (const std::string& component : path.parents) {
    keyDir += '/' + *entryFileName(component, EntryKind::Key);
  }
  keyDir += '/' + *entryFileName(path.last, EntryKind::Key);
  std::size_t longest = 0;
  for (const auto& [fileName, contents] : files) longest = std::max(longest, fileName.size());
  return keyHasRoom(hiveDirectory(CRegKeyAccess::root(parent)), keyDir, longest);
}

// Whether what the key open at keyDir holds keeps a path below PATH_MAX
// wherever a change moves the key: asked before anything is moved, so that
// no part of the old key is left where it could not be removed.
RegStatus roomForWhatItHolds(const CRegKey& parent, const CRegistryDirectory& keyDir) {
  std::string refusedAt;
  const int error = keyHoldsRoom(hiveDirectory(CRegKeyAccess::root(parent)), keyDir, refusedAt);
  if (error == 0) return kRegSuccess;
  return error == ENAMETOOLONG ? kRegInvalidName : statusForError(error, kRegReadFailed);
}

// kRegAccessDenied when the key at dir has subkeys (what stands at a
// subkey's name but is none goes with the key).
RegStatus refuseKeyWithSubkeys(const CRegistryDirectory& dir) {
  std::vector<StoreEntry> subkeys;
  if (const RegStatus listed = listEntries(dir, EntryKind::Key, subkeys); listed != kRegSuccess)
    return listed;
  const bool any = std::ranges::any_of(
      subkeys, [](const StoreEntry& entry) { return entry.status == kRegSuccess; });
  return any ? kRegAccessDenied : kRegSuccess;
}

// The value files keep the spelling the key's values already have.
void useExistingSpellings(const CRegistryDirectory& keyDir, const std::vector<RegValue>& values,
                          std::vector<std::pair<std::string, std::string>>& files) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string existing;
    if (findEntry(keyDir, values[i].name, EntryKind::Value, existing) == kRegSuccess)
      files[i].first = std::move(existing);
  }
}

}  // namespace

std::string regStatusText(RegStatus status) {
  switch (status) {
    case kRegSuccess:
      return "success";
    case kRegNotFound:
      return "not found";
    case kRegAccessDenied:
      return "access denied";
    case kRegInvalidHandle:
      return "the key is closed";
    case kRegInvalidParameter:
      return "invalid parameter";
    case kRegDiskFull:
      return "no space left on the device";
    case kRegInvalidName:
      return "invalid name";
    case kRegValueTooLarge:
      return "larger than " + std::to_string(kRegMaxValueSize) + " bytes";
    case kRegNotADirectory:
      return "not a directory";
    case kRegBadStore:
      return "damaged: not in the registry's file format";
    case kRegBadLockFile:
      return "its lock file .lock is not a regular file";
    case kRegReadFailed:
      return "read error";
    case kRegWriteFailed:
      return "write error";
    case kRegKeyDeleted:
      return "the key was deleted";
    case kRegKeyChanged:
      return "it changed while being read";
    default:
      return "status " + std::to_string(status);
  }
}

std::string registryRootDirectory() {
  if (const char* dir = std::getenv("DTM_REGISTRY_DIR"); dir && *dir) return dir;
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
    return std::string(data) + "/dtm-registry";
  const std::string home = homeDirectory();
  if (home.empty()) return {};
  return home + "/.local/share/dtm-registry";
}

RegStatus regConnectRegistry(RegHive hive, CRegKey& result) {
  const std::string root = registryRootDirectory();
  if (root.empty()) return kRegNotFound;
  std::string hiveDir = root + '/' + hiveDirectoryName(hive);
  // Missing is fine (made by the first change); anything else in the way is not.
  RegStatus status = rootStatus(root);
  if (status == kRegSuccess) {
    CRegistryDirectory rootDir;
    CRegistryDirectory hiveOpened;
    int error = rootDir.openRoot(root);
    if (error == 0) error = rootDir.openChild(hiveDirectoryName(hive), hiveOpened);
    status = error == 0 ? kRegSuccess : statusForError(error, kRegReadFailed);
  }
  if (status != kRegSuccess && status != kRegNotFound) return status;
  CRegKeyAccess::open(result, root, std::move(hiveDir), true);
  return kRegSuccess;
}

RegStatus regCreateKey(const CRegKey& parent, std::string_view subKey, CRegKey& result) {
  return openOrCreate(parent, subKey, result, true);
}

RegStatus regOpenKey(const CRegKey& parent, std::string_view subKey, CRegKey& result) {
  return openOrCreate(parent, subKey, result, false);
}

RegStatus regSetValue(const CRegKey& key, std::string_view name, std::uint32_t type,
                      const void* data, std::uint32_t size) {
  if (!data && size > 0) return kRegInvalidParameter;
  if (size > kRegMaxValueSize) return kRegValueTooLarge;
  const std::optional<std::string> newFileName = entryFileName(name, EntryKind::Value);
  if (!newFileName) return kRegInvalidName;
  return withKey(key, Access::Create, [&](const CRegistryDirectory& dir) {
    if (const RegStatus cleared = clearLeftovers(dir); cleared != kRegSuccess) return cleared;
    // A value set again under another case keeps its first spelling.
    std::string fileName;
    const RegStatus found = findEntry(dir, name, EntryKind::Value, fileName);
    if (found == kRegNotFound) {
      fileName = *newFileName;
    } else if (found != kRegSuccess) {
      return found;
    }
    return replaceFile(dir, fileName, valueFileContents(type, data, size));
  });
}

RegStatus regWriteKey(const CRegKey& parent, std::string_view subKey,
                      const std::vector<RegValue>& values) {
  KeyPath path;
  if (const RegStatus checked = checkedKeyPath(subKey, path); checked != kRegSuccess)
    return checked;
  std::vector<std::pair<std::string, std::string>> files;
  if (const RegStatus checked = valueFiles(values, files); checked != kRegSuccess) return checked;
  if (!roomForKey(parent, path, files)) return kRegInvalidName;
  return withKey(parent, Access::Create, [&](CRegistryDirectory& dir) {
    if (const RegStatus walked = walkKeys(dir, path.parents, true); walked != kRegSuccess)
      return walked;
    if (const RegStatus cleared = clearLeftovers(dir); cleared != kRegSuccess) return cleared;
    std::string fileName;
    const RegStatus found = findEntry(dir, path.last, EntryKind::Key, fileName);
    if (found == kRegNotFound) {
      fileName = *entryFileName(path.last, EntryKind::Key);
    } else if (found == kRegSuccess) {
      CRegistryDirectory keyDir;
      if (const RegStatus opened = openKeyDirectory(dir, fileName, keyDir); opened != kRegSuccess)
        return opened;
      if (const RegStatus room = roomForWhatItHolds(parent, keyDir); room != kRegSuccess)
        return room;
      useExistingSpellings(keyDir, values, files);
    } else if (found != kRegNotADirectory) {  // which the key replaces
      return found;
    }
    return replaceKey(dir, fileName, found != kRegNotFound, files);
  });
}

RegStatus regQueryValue(const CRegKey& key, std::string_view name, RegValue& result) {
  RegValue value;
  const RegStatus status = readWhole(key, [&](const CRegistryDirectory& dir, bool) {
    std::string fileName;
    if (const RegStatus found = findEntry(dir, name, EntryKind::Value, fileName);
        found != kRegSuccess)
      return found;
    const std::string encoded = fileName.substr(0, fileName.find('.'));
    const StoreEntry entry{decodeRegistryName(encoded).value_or(""), std::move(fileName)};
    return readListedValue(dir, entry, value);
  });
  if (status == kRegSuccess) result = std::move(value);
  return status;
}

RegStatus regEnumKeys(const CRegKey& key, std::vector<std::string>& names,
                      std::vector<RegDamagedEntry>& damaged) {
  std::vector<StoreEntry> entries;
  const RegStatus status = readWhole(key, [&](const CRegistryDirectory& dir, bool locked) {
    entries.clear();
    // The hive before the first change: empty.
    if (!dir.isOpen()) return kRegSuccess;
    const auto list = [&] {
      const RegStatus restored = locked ? restoreParkedKeys(dir) : kRegAccessDenied;
      if (const RegStatus listed = listEntries(dir, EntryKind::Key, entries); listed != kRegSuccess)
        return listed;
      return restored == kRegSuccess ? kRegSuccess : addParkedKeys(dir, entries);
    };
    // Without the lock a key may move between its place and where it is
    // parked as it is listed: missed, or listed twice.
    return locked ? list() : lookedWhileUnchanged(dir, list);
  });
  if (status != kRegSuccess) return status;
  sortByName(entries, [](const StoreEntry& entry) -> const std::string& { return entry.name; });
  names.clear();
  damaged.clear();
  for (StoreEntry& entry : entries) {
    if (entry.status == kRegSuccess) {
      names.push_back(std::move(entry.name));
    } else {
      damaged.push_back({std::move(entry.name), entry.status});
    }
  }
  return kRegSuccess;
}

RegStatus regEnumKeys(const CRegKey& key, std::vector<std::string>& names) {
  std::vector<RegDamagedEntry> damaged;
  const RegStatus listed = regEnumKeys(key, names, damaged);
  if (listed != kRegSuccess || damaged.empty()) return listed;
  return damaged.front().status;
}

RegStatus regEnumValues(const CRegKey& key, std::vector<RegValue>& values,
                        std::vector<RegDamagedEntry>& damaged) {
  std::vector<RegValue> found;
  std::vector<RegDamagedEntry> unreadable;
  const RegStatus status = readWhole(key, [&](const CRegistryDirectory& dir, bool) {
    found.clear();
    unreadable.clear();
    std::vector<StoreEntry> entries;
    if (const RegStatus listed = listEntries(dir, EntryKind::Value, entries); listed != kRegSuccess)
      return listed;
    for (const StoreEntry& entry : entries) {
      RegValue value;
      const RegStatus read = readListedValue(dir, entry, value);
      if (read == kRegKeyChanged) return read;
      if (read == kRegSuccess) {
        found.push_back(std::move(value));
      } else {
        unreadable.push_back({entry.name, read});
      }
    }
    return kRegSuccess;
  });
  if (status != kRegSuccess) return status;
  sortByName(found, [](const RegValue& value) -> const std::string& { return value.name; });
  sortByName(unreadable,
             [](const RegDamagedEntry& value) -> const std::string& { return value.name; });
  values = std::move(found);
  damaged = std::move(unreadable);
  return kRegSuccess;
}

RegStatus regEnumValues(const CRegKey& key, std::vector<RegValue>& values) {
  std::vector<RegDamagedEntry> damaged;
  const RegStatus listed = regEnumValues(key, values, damaged);
  if (listed != kRegSuccess || damaged.empty()) return listed;
  return damaged.front().status;
}

RegStatus regDeleteKey(const CRegKey& parent, std::string_view subKey) {
  KeyPath path;
  if (const RegStatus checked = checkedKeyPath(subKey, path); checked != kRegSuccess)
    return checked;
  return withKey(parent, Access::Change, [&](CRegistryDirectory& dir) {
    if (const RegStatus walked = walkKeys(dir, path.parents, false); walked != kRegSuccess)
      return walked;
    // Also when the key is gone: a delete killed after its rename left it.
    if (const RegStatus cleared = clearLeftovers(dir); cleared != kRegSuccess) return cleared;
    std::string fileName;
    const RegStatus found = findEntry(dir, path.last, EntryKind::Key, fileName);
    if (found == kRegSuccess) {
      CRegistryDirectory keyDir;
      if (const RegStatus opened = openKeyDirectory(dir, fileName, keyDir); opened != kRegSuccess)
        return opened;
      // A parked subkey is a subkey.
      if (const RegStatus restored = restoreParkedKeys(keyDir); restored != kRegSuccess)
        return restored;
      if (const RegStatus refused = refuseKeyWithSubkeys(keyDir); refused != kRegSuccess)
        return refused;
      if (const RegStatus room = roomForWhatItHolds(parent, keyDir); room != kRegSuccess)
        return room;
    } else if (found != kRegNotADirectory) {  // which goes as the key would
      return found;
    }
    return removeDirectory(dir, fileName);
  });
}

void regCloseKey(CRegKey& key) { CRegKeyAccess::close(key); }
