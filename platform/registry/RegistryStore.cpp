/*
 * Implements the lock, the lookups and the value-file reading that RegistryStore.h declares.
 * Lookups share forEachEntry, which lists an open directory, keeps only file names of the wanted
 * kind whose encoded part decodes, and stats each one. findEntry tries the exact encoded spelling
 * with one stat and scans the listing for a case-insensitive match only when nothing stands there.
 * Value files are read whole up to kMaxValueFileSize and then checked against their "<type>
 * <size>\n" header by parseValueFile. Every errno passes through statusForError, which throws
 * std::bad_alloc on ENOMEM, so descriptors are closed by DescriptorCloser or before that call.
 */
#include "platform/registry/RegistryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>

#include "platform/registry/RegistryNames.h"

namespace {

constexpr std::string_view kValueSuffix = ".value";

// Repeats the call while a signal interrupts it: a blocking flock can return EINTR while it waits
// for the lock.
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

// Closes a descriptor however its scope is left: statusForError throws for
// ENOMEM, and allocations throw, while one is open.
class DescriptorCloser {
 public:
  explicit DescriptorCloser(int fd) : m_fd(fd) {}
  ~DescriptorCloser() { closeDescriptor(m_fd); }
  DescriptorCloser(const DescriptorCloser&) = delete;
  DescriptorCloser& operator=(const DescriptorCloser&) = delete;

 private:
  int m_fd;
};

// At most ten digits, so the 64-bit sum cannot overflow before the range check: "4294967296" has
// ten digits but fails that check. Leading zeros are accepted ("007" gives 7); empty or non-digit
// input gives null.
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
  // Encoding writes every '.' as %HH, so a key's file name never holds one; any dotted name is a
  // value file or one of the store's own files, such as ".lock".
  if (kind == EntryKind::Key) {
    if (fileName.empty() || fileName.find('.') != std::string_view::npos) return std::nullopt;
    return fileName;
  }
  if (!fileName.ends_with(kValueSuffix)) return std::nullopt;
  const std::string_view encoded = fileName.substr(0, fileName.size() - kValueSuffix.size());
  // "a.b.value" is rejected here: its encoded part "a.b" holds a dot that no encoded name can
  // have.
  if (encoded.find('.') != std::string_view::npos) return std::nullopt;
  return encoded;
}

// kRegSuccess when an entry of that kind is at fileName in dir; kRegNotFound
// when nothing is; kRegNotADirectory when something that is no directory
// stands at a key's name; else why it could not be looked at (then the entry
// may well be there).
RegStatus entryStatus(const CRegistryDirectory& dir, const std::string& fileName, EntryKind kind) {
  RegistryEntryInfo info;
  if (const int error = dir.stat(fileName, info); error != 0)
    return error == ENOENT ? kRegNotFound : statusForError(error, kRegReadFailed);
  // A value is whatever stands at its name, and reading it tells whether it is sound. For a key, a
  // non-directory is reported rather than treated as missing, so that callers get its file name.
  return kind == EntryKind::Value || S_ISDIR(info.mode) ? kRegSuccess : kRegNotADirectory;
}

template <typename Visit>
RegStatus forEachEntry(const CRegistryDirectory& dir, EntryKind kind, Visit visit) {
  if (!dir.isOpen()) return kRegNotFound;
  std::vector<std::string> fileNames;
  if (const int error = dir.list(fileNames); error != 0)
    return statusForError(error, kRegReadFailed);
  for (std::string& fileName : fileNames) {
    const std::optional<std::string_view> encoded = encodedPart(fileName, kind);
    if (!encoded) continue;
    std::optional<std::string> name = decodeRegistryName(*encoded);
    if (!name) continue;
    const RegStatus status = entryStatus(dir, fileName, kind);
    // Only entries removed between the listing and the stat are skipped; other stat failures still
    // reach visit, carrying their status.
    if (status == kRegNotFound) continue;  // gone meanwhile
    // When visit returns false the walk stops early, and the listing still reports kRegSuccess.
    if (!visit(StoreEntry{std::move(*name), std::move(fileName), status})) break;
  }
  return kRegSuccess;
}

}  // namespace

CRegistryLock::CRegistryLock(const CRegistryDirectory& root, Mode mode) {
  const std::string name = ".lock";
  // Never opened when it is no regular file, and never waited on while
  // opening: a FIFO or device put there must not hold up every reader.
  RegistryEntryInfo found;
  // A missing lock file falls through to the open, which creates it for an exclusive lock.
  if (root.stat(name, found) == 0 && !S_ISREG(found.mode)) {
    m_status = kRegBadLockFile;
    return;
  }
  const bool exclusive = mode == Mode::Exclusive;
  // Exclusive opens read-write and creates the file; shared opens read-only and creates nothing.
  // O_NONBLOCK keeps the open from waiting on a FIFO swapped in after the stat.
  const int error =
      root.openFile(name, (exclusive ? O_RDWR | O_CREAT : O_RDONLY) | O_NONBLOCK, 0666, m_fd);
  if (error != 0) {
    if (error == ELOOP) {
      m_status = kRegBadLockFile;
    } else if (exclusive) {
      m_status = statusForError(error, kRegWriteFailed);
    }
    return;
  }
  if (registryBeforeLook) registryBeforeLook();  // before the lock is taken
  // Replaced between the look and the open.
  struct stat info {};
  // The fstat on the open descriptor catches a non-regular file put in place between the stat
  // above and the open.
  if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    m_status = kRegBadLockFile;
  } else if (retryOnInterrupt(::flock, m_fd, mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) != 0) {
    const int lockError = errno;
    closeDescriptor(m_fd);  // before statusForError, which may throw
    m_fd = -1;
    m_status = statusForError(lockError, kRegWriteFailed);
  }
  // Every failure path ends here with the descriptor closed, so held() is false whenever the
  // status is not kRegSuccess.
  if (m_status != kRegSuccess) {
    closeDescriptor(m_fd);
    m_fd = -1;
  }
}

CRegistryLock::~CRegistryLock() { closeDescriptor(m_fd); }

std::optional<std::string> entryFileName(std::string_view name, EntryKind kind) {
  std::string fileName = encodeRegistryName(name);
  if (kind == EntryKind::Value) fileName += kValueSuffix;
  // The length is checked after the suffix is added, so a value's ".value" counts too. Each
  // escaped byte takes three: a 100-byte name made only of dots encodes to 300 bytes and is
  // refused.
  if (fileName.empty() || fileName.size() > NAME_MAX) return std::nullopt;
  return fileName;
}

RegStatus findEntry(const CRegistryDirectory& dir, std::string_view name, EntryKind kind,
                    std::string& fileName) {
  const std::optional<std::string> exact = entryFileName(name, kind);
  if (!exact || !dir.isOpen()) return kRegNotFound;
  // Only kRegNotFound falls through to the listing. A stat error returns at once, because the
  // entry may still be there.
  if (const RegStatus status = entryStatus(dir, *exact, kind); status != kRegNotFound) {
    if (status == kRegSuccess || status == kRegNotADirectory) fileName = *exact;
    return status;
  }
  std::optional<StoreEntry> found;
  const RegStatus listed = forEachEntry(dir, kind, [&](StoreEntry&& entry) {
    if (!sameRegistryName(entry.name, name)) return true;
    found = std::move(entry);
    return false;
  });
  // When the scan finds no match, a listing failure is reported instead of kRegNotFound, since dir
  // may still hold the entry.
  if (!found) return listed == kRegSuccess ? kRegNotFound : listed;
  fileName = std::move(found->fileName);
  return found->status;
}

RegStatus listEntries(const CRegistryDirectory& dir, EntryKind kind,
                      std::vector<StoreEntry>& entries) {
  if (!dir.isOpen()) return kRegSuccess;
  return forEachEntry(dir, kind, [&](StoreEntry&& entry) {
    entries.push_back(std::move(entry));
    return true;
  });
}

// stat follows a link at path, so a root that links to a directory counts as one.
RegStatus rootStatus(const std::string& path) {
  if (registryBeforeLook) registryBeforeLook();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return statusForError(errno, kRegReadFailed);
  return S_ISDIR(info.st_mode) ? kRegSuccess : kRegNotADirectory;
}

RegStatus openKeyDirectory(const CRegistryDirectory& dir, const std::string& fileName,
                           CRegistryDirectory& result) {
  const int error = dir.openChild(fileName, result);
  return error == 0 ? kRegSuccess : statusForError(error, kRegReadFailed);
}

void (*registryBeforeValueRead)() = nullptr;

RegStatus readValueFile(const CRegistryDirectory& dir, const std::string& fileName,
                        std::string& contents) {
  if (registryBeforeValueRead) registryBeforeValueRead();
  // Not blocking, not following: whatever stands there is looked at, not waited for.
  int fd = -1;
  // ELOOP from the open is reported as kRegBadStore rather than a read failure.
  if (const int error = dir.openFile(fileName, O_RDONLY | O_NONBLOCK, 0, fd); error != 0)
    return error == ELOOP ? kRegBadStore : statusForError(error, kRegReadFailed);
  const DescriptorCloser closer(fd);
  struct stat info {};
  RegStatus status = kRegSuccess;
  if (::fstat(fd, &info) != 0) {
    status = statusForError(errno, kRegReadFailed);
  } else if (!S_ISREG(info.st_mode)) {
    status = kRegBadStore;
  } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxValueFileSize) {
    status = kRegValueTooLarge;
  }
  // contents is emptied even when the status is already a failure, so callers never see stale
  // data.
  contents.clear();
  // A file that grows meanwhile is refused once it passes the limit.
  char buffer[4096];
  while (status == kRegSuccess) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      status = statusForError(errno, kRegReadFailed);
    } else if (count == 0) {
      break;
    } else if (contents.size() + static_cast<std::size_t>(count) > kMaxValueFileSize) {
      status = kRegValueTooLarge;
    } else {
      contents.append(buffer, static_cast<std::size_t>(count));
    }
  }
  return status;
}

std::string valueFileContents(std::uint32_t type, const void* data, std::uint32_t size) {
  char header[32];
  // The longest header is two ten-digit numbers, a space and a newline, 22 bytes, which fits in
  // 32. Type 1 with size 3 gives "1 3\n" followed by the 3 data bytes.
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
  // The data after the header must be exactly size bytes: a file that is short or has extra bytes
  // is kRegBadStore, not trimmed.
  if (!type || !size || data.size() != *size) return kRegBadStore;
  if (*size > kRegMaxValueSize) return kRegValueTooLarge;
  value.type = *type;
  value.data.assign(data.begin(), data.end());
  return kRegSuccess;
}

// Errors that name no particular cause map to otherwise, so each caller chooses its own read or
// write failure.
RegStatus statusForError(int error, RegStatus otherwise) {
  switch (error) {
    case ENOENT:
      return kRegNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kRegAccessDenied;
    case ENOTDIR:
      return kRegNotADirectory;
    case EISDIR:
      return kRegBadStore;
    case ENOSPC:
    case EDQUOT:
      return kRegDiskFull;
    case ENOMEM:
      throw std::bad_alloc();
    default:
      return otherwise;
  }
}
