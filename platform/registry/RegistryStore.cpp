#include "platform/registry/RegistryStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/registry/RegistryNames.h"

namespace {

constexpr std::string_view kValueSuffix = ".value";
constexpr const char* kWriteAsideName = ".write-aside";
constexpr const char* kDeletedName = ".deleted";

int retryOnInterrupt(int (*call)(int, int), int fd, int arg) {
  int result;
  do {
    result = call(fd, arg);
  } while (result < 0 && errno == EINTR);
  return result;
}

void closeDescriptor(int fd) {
  if (fd >= 0) ::close(fd);
}

void syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<std::uint32_t> parseDecimal(std::string_view digits) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::uint64_t number = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  if (number > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

// The encoded part of a file name of that kind, or null for any other file.
std::optional<std::string_view> encodedPart(std::string_view fileName, EntryKind kind) {
  if (kind == EntryKind::Key) {
    if (fileName.empty() || fileName.find('.') != std::string_view::npos) return std::nullopt;
    return fileName;
  }
  if (!fileName.ends_with(kValueSuffix)) return std::nullopt;
  const std::string_view encoded = fileName.substr(0, fileName.size() - kValueSuffix.size());
  if (encoded.find('.') != std::string_view::npos) return std::nullopt;
  return encoded;
}

// kRegSuccess when an entry of that kind is at path; kRegNotFound when
// nothing, or something of another kind, is; else why path could not be
// looked at (then the entry may well be there).
RegStatus entryStatus(const std::string& path, EntryKind kind) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? kRegNotFound : statusForError(errno, kRegReadFailed);
  }
  const bool fits = kind == EntryKind::Key ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
  return fits ? kRegSuccess : kRegNotFound;
}

bool hasKind(const std::string& path, EntryKind kind) {
  return entryStatus(path, kind) == kRegSuccess;
}

template <typename Visit>
RegStatus forEachEntry(const std::string& dir, EntryKind kind, Visit visit) {
  DIR* stream = ::opendir(dir.c_str());
  if (!stream) return statusForError(errno, kRegReadFailed);
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view fileName = entry->d_name;
    const std::optional<std::string_view> encoded = encodedPart(fileName, kind);
    if (!encoded) continue;
    std::optional<std::string> name = decodeRegistryName(*encoded);
    if (!name || !hasKind(dir + '/' + entry->d_name, kind)) continue;
    if (!visit(StoreEntry{std::move(*name), std::string(fileName)})) break;
  }
  ::closedir(stream);
  return kRegSuccess;
}

}  // namespace

CRegistryLock::CRegistryLock(const std::string& root, Mode mode) {
  const std::string path = root + "/.lock";
  m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (m_fd < 0 && mode == Mode::Shared) m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) {
    if (mode == Mode::Exclusive) m_status = statusForError(errno, kRegWriteFailed);
    return;
  }
  const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
  if (retryOnInterrupt(::flock, m_fd, operation) != 0) {
    m_status = statusForError(errno, kRegWriteFailed);
    closeDescriptor(m_fd);
    m_fd = -1;
  }
}

CRegistryLock::~CRegistryLock() { closeDescriptor(m_fd); }

std::optional<std::string> entryFileName(std::string_view name, EntryKind kind) {
  std::string fileName = encodeRegistryName(name);
  if (kind == EntryKind::Value) fileName += kValueSuffix;
  if (fileName.empty() || fileName.size() > NAME_MAX) return std::nullopt;
  return fileName;
}

RegStatus findEntry(const std::string& dir, std::string_view name, EntryKind kind,
                    std::string& fileName) {
  const std::optional<std::string> exact = entryFileName(name, kind);
  if (!exact) return kRegNotFound;
  if (const RegStatus status = entryStatus(dir + '/' + *exact, kind); status != kRegNotFound) {
    if (status == kRegSuccess) fileName = *exact;
    return status;
  }
  std::optional<std::string> found;
  const RegStatus listed = forEachEntry(dir, kind, [&](StoreEntry&& entry) {
    if (!sameRegistryName(entry.name, name)) return true;
    found = std::move(entry.fileName);
    return false;
  });
  if (!found) return listed == kRegSuccess ? kRegNotFound : listed;
  fileName = std::move(*found);
  return kRegSuccess;
}

RegStatus listEntries(const std::string& dir, EntryKind kind, std::vector<StoreEntry>& entries) {
  return forEachEntry(dir, kind, [&](StoreEntry&& entry) {
    entries.push_back(std::move(entry));
    return true;
  });
}

bool isDirectory(const std::string& path) { return hasKind(path, EntryKind::Key); }

RegStatus replaceFile(const std::string& dir, const std::string& fileName,
                      std::string_view contents) {
  const std::string aside = dir + '/' + kWriteAsideName;
  const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return statusForError(errno, kRegWriteFailed);
  bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
  int error = errno;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(aside.c_str(), (dir + '/' + fileName).c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(aside.c_str());
    return statusForError(error, kRegWriteFailed);
  }
  syncDirectory(dir);
  return kRegSuccess;
}

RegStatus readFile(const std::string& path, std::string& contents) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return statusForError(errno, kRegReadFailed);
  contents.clear();
  char buffer[4096];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      ::close(fd);
      return statusForError(error, kRegReadFailed);
    }
    if (count == 0) break;
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return kRegSuccess;
}

RegStatus makeDirectory(const std::string& dir, const std::string& fileName) {
  if (::mkdir((dir + '/' + fileName).c_str(), 0777) != 0) {
    // Something that is not a key stands where the key would go.
    if (errno == EEXIST) return kRegBadStore;
    return statusForError(errno, kRegWriteFailed);
  }
  syncDirectory(dir);
  return kRegSuccess;
}

RegStatus removeDirectory(const std::string& parentDir, const std::string& fileName) {
  const std::string deleted = parentDir + '/' + kDeletedName;
  std::error_code ignored;
  std::filesystem::remove_all(deleted, ignored);  // left by an interrupted delete
  if (::rename((parentDir + '/' + fileName).c_str(), deleted.c_str()) != 0)
    return statusForError(errno, kRegWriteFailed);
  syncDirectory(parentDir);
  std::filesystem::remove_all(deleted, ignored);
  return kRegSuccess;
}

std::string valueFileContents(std::uint32_t type, const void* data, std::uint32_t size) {
  char header[32];
  const int length = std::snprintf(header, sizeof header, "%" PRIu32 " %" PRIu32 "\n", type, size);
  std::string contents(header, static_cast<std::size_t>(length));
  if (size > 0) contents.append(static_cast<const char*>(data), size);
  return contents;
}

RegStatus parseValueFile(std::string_view contents, RegValue& value) {
  const std::size_t lineEnd = contents.find('\n');
  if (lineEnd == std::string_view::npos) return kRegBadStore;
  const std::string_view header = contents.substr(0, lineEnd);
  const std::size_t blank = header.find(' ');
  if (blank == std::string_view::npos) return kRegBadStore;
  const std::optional<std::uint32_t> type = parseDecimal(header.substr(0, blank));
  const std::optional<std::uint32_t> size = parseDecimal(header.substr(blank + 1));
  const std::string_view data = contents.substr(lineEnd + 1);
  if (!type || !size || data.size() != *size) return kRegBadStore;
  value.type = *type;
  value.data.assign(data.begin(), data.end());
  return kRegSuccess;
}

RegStatus statusForError(int error, RegStatus otherwise) {
  switch (error) {
    case ENOENT:
      return kRegNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kRegAccessDenied;
    case ENOTDIR:
    case EISDIR:
      return kRegBadStore;
    default:
      return otherwise;
  }
}
