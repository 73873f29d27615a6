#include "platform/registry/Registry.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/registry/RegistryNames.h"
#include "platform/registry/RegistryStore.h"

struct CRegKeyAccess {
  static const std::string& root(const CRegKey& key) { return key.m_root; }
  static const std::string& directory(const CRegKey& key) { return key.m_directory; }
  static void open(CRegKey& key, const std::string& root, std::string directory) {
    key.m_root = root;
    key.m_directory = std::move(directory);
  }
  static void close(CRegKey& key) {
    key.m_root.clear();
    key.m_directory.clear();
  }
};

namespace {

// A directory below the root for each hive; there is just the one.
const char* hiveDirectoryName(RegHive) { return "HKEY_LOCAL_MACHINE"; }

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

// Runs work on the key's directory under the store's lock, once it is sure
// that the key is open and still there.
template <typename Work>
RegStatus withKey(const CRegKey& key, CRegistryLock::Mode mode, Work work) {
  if (!key.isOpen()) return kRegInvalidHandle;
  const CRegistryLock lock(CRegKeyAccess::root(key), mode);
  if (lock.status() != kRegSuccess) return lock.status();
  const std::string& dir = CRegKeyAccess::directory(key);
  if (!isDirectory(dir)) return kRegKeyDeleted;
  return work(dir);
}

// The directory of the key at components below dir, each found without
// regard to case; missing keys are made when create is set.
RegStatus walkKeys(std::string& dir, const std::vector<std::string>& components, bool create) {
  for (const std::string& component : components) {
    std::string fileName;
    RegStatus found = findEntry(dir, component, EntryKind::Key, fileName);
    if (found == kRegNotFound && create) {
      fileName = *entryFileName(component, EntryKind::Key);
      found = makeDirectory(dir, fileName);
    }
    if (found != kRegSuccess) return found;
    dir += '/';
    dir += fileName;
  }
  return kRegSuccess;
}

RegStatus openOrCreate(const CRegKey& parent, std::string_view subKey, CRegKey& result,
                       bool create) {
  std::vector<std::string> components;
  if (const RegStatus checked = checkedPath(subKey, components); checked != kRegSuccess)
    return checked;
  const auto mode = create ? CRegistryLock::Mode::Exclusive : CRegistryLock::Mode::Shared;
  return withKey(parent, mode, [&](std::string dir) {
    if (const RegStatus walked = walkKeys(dir, components, create); walked != kRegSuccess)
      return walked;
    CRegKeyAccess::open(result, CRegKeyAccess::root(parent), std::move(dir));
    return kRegSuccess;
  });
}

RegStatus readValue(const std::string& dir, const StoreEntry& entry, RegValue& value) {
  std::string contents;
  if (const RegStatus read = readFile(dir + '/' + entry.fileName, contents); read != kRegSuccess)
    return read;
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

}  // namespace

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
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (!isDirectory(root))
    return error ? statusForError(error.value(), kRegWriteFailed) : kRegBadStore;
  const char* hiveName = hiveDirectoryName(hive);
  std::string hiveDir = root + '/' + hiveName;
  if (!isDirectory(hiveDir)) {
    const CRegistryLock lock(root, CRegistryLock::Mode::Exclusive);
    if (lock.status() != kRegSuccess) return lock.status();
    if (!isDirectory(hiveDir)) {
      if (const RegStatus made = makeDirectory(root, hiveName); made != kRegSuccess) return made;
    }
  }
  CRegKeyAccess::open(result, root, std::move(hiveDir));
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
  const std::optional<std::string> newFileName = entryFileName(name, EntryKind::Value);
  if (!newFileName) return kRegInvalidName;
  return withKey(key, CRegistryLock::Mode::Exclusive, [&](const std::string& dir) {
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

RegStatus regQueryValue(const CRegKey& key, std::string_view name, RegValue& result) {
  return withKey(key, CRegistryLock::Mode::Shared, [&](const std::string& dir) {
    std::string fileName;
    if (const RegStatus found = findEntry(dir, name, EntryKind::Value, fileName);
        found != kRegSuccess)
      return found;
    const std::string encoded = fileName.substr(0, fileName.find('.'));
    const StoreEntry entry{decodeRegistryName(encoded).value_or(""), std::move(fileName)};
    RegValue value;
    if (const RegStatus read = readValue(dir, entry, value); read != kRegSuccess) return read;
    result = std::move(value);
    return kRegSuccess;
  });
}

RegStatus regEnumKeys(const CRegKey& key, std::vector<std::string>& names) {
  return withKey(key, CRegistryLock::Mode::Shared, [&](const std::string& dir) {
    std::vector<StoreEntry> entries;
    if (const RegStatus listed = listEntries(dir, EntryKind::Key, entries); listed != kRegSuccess)
      return listed;
    sortByName(entries, [](const StoreEntry& entry) -> const std::string& { return entry.name; });
    names.clear();
    for (StoreEntry& entry : entries) names.push_back(std::move(entry.name));
    return kRegSuccess;
  });
}

RegStatus regEnumValues(const CRegKey& key, std::vector<RegValue>& values) {
  return withKey(key, CRegistryLock::Mode::Shared, [&](const std::string& dir) {
    std::vector<StoreEntry> entries;
    if (const RegStatus listed = listEntries(dir, EntryKind::Value, entries); listed != kRegSuccess)
      return listed;
    std::vector<RegValue> found(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (const RegStatus read = readValue(dir, entries[i], found[i]); read != kRegSuccess)
        return read;
    }
    sortByName(found, [](const RegValue& value) -> const std::string& { return value.name; });
    values = std::move(found);
    return kRegSuccess;
  });
}

RegStatus regDeleteKey(const CRegKey& parent, std::string_view subKey) {
  std::vector<std::string> components;
  if (const RegStatus checked = checkedPath(subKey, components); checked != kRegSuccess)
    return checked;
  if (components.empty()) return kRegInvalidName;
  const std::vector<std::string> parents(components.begin(), components.end() - 1);
  return withKey(parent, CRegistryLock::Mode::Exclusive, [&](std::string dir) {
    if (const RegStatus walked = walkKeys(dir, parents, false); walked != kRegSuccess)
      return walked;
    std::string fileName;
    if (const RegStatus found = findEntry(dir, components.back(), EntryKind::Key, fileName);
        found != kRegSuccess)
      return found;
    std::vector<StoreEntry> subkeys;
    if (const RegStatus listed = listEntries(dir + '/' + fileName, EntryKind::Key, subkeys);
        listed != kRegSuccess)
      return listed;
    if (!subkeys.empty()) return kRegAccessDenied;
    return removeDirectory(dir, fileName);
  });
}

void regCloseKey(CRegKey& key) { CRegKeyAccess::close(key); }
