#include "host/ElfFileCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace ddhost {

namespace {

// An end that 64 bits cannot count lies beyond any file.
std::uint64_t endOf(std::uint64_t offset, std::uint64_t length) {
  std::uint64_t end = 0;
  return __builtin_add_overflow(offset, length, &end) ? UINT64_MAX : end;
}

// Reads `count` bytes at `offset`, which the caller knows the file holds.
bool readAt(int descriptor, void* buffer, std::size_t count, std::uint64_t offset) {
  auto* bytes = static_cast<char*>(buffer);
  while (count > 0) {
    const ssize_t got = pread(descriptor, bytes, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    count -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

// The end of the furthest byte the headers promise: the ELF header, the
// program header table and each segment's bytes in the file. Null where the
// loader refuses on its own (an entry size not its own) or a read fails.
template <typename Header, typename ProgramHeader>
std::optional<std::uint64_t> promisedEnd(int descriptor, std::uint64_t held) {
  Header header{};
  if (held < sizeof header) return sizeof header;
  if (!readAt(descriptor, &header, sizeof header, 0)) return std::nullopt;
  if (header.e_phnum == 0) return sizeof header;
  if (header.e_phentsize != sizeof(ProgramHeader)) return std::nullopt;
  const std::uint64_t tableEnd =
      endOf(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(ProgramHeader));
  std::uint64_t end = std::max<std::uint64_t>(tableEnd, sizeof header);
  if (tableEnd > held) return end;
  for (std::uint64_t entry = 0; entry < header.e_phnum; ++entry) {
    ProgramHeader segment{};
    if (!readAt(descriptor, &segment, sizeof segment, header.e_phoff + entry * sizeof segment)) {
      return std::nullopt;
    }
    // An unused entry's other fields mean nothing; one without file bytes maps none.
    if (segment.p_type == PT_NULL || segment.p_filesz == 0) continue;
    end = std::max(end, endOf(segment.p_offset, segment.p_filesz));
  }
  return end;
}

struct Extent {
  std::uint64_t held = 0;
  std::optional<std::uint64_t> promised;  // null: the loader judges the file
};

Extent extentOf(int descriptor) {
  struct stat file {};
  if (fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) return {};
  const Extent unjudged{static_cast<std::uint64_t>(file.st_size), std::nullopt};
  unsigned char ident[EI_NIDENT];
  if (unjudged.held < sizeof ident || !readAt(descriptor, ident, sizeof ident, 0) ||
      std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
    return unjudged;
  }
  // The fields are read as this machine stores numbers.
  constexpr unsigned char kByteOrder =
      std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  if (ident[EI_DATA] != kByteOrder) return unjudged;
  switch (ident[EI_CLASS]) {
    case ELFCLASS64:
      return {unjudged.held, promisedEnd<Elf64_Ehdr, Elf64_Phdr>(descriptor, unjudged.held)};
    case ELFCLASS32:
      return {unjudged.held, promisedEnd<Elf32_Ehdr, Elf32_Phdr>(descriptor, unjudged.held)};
    default:
      return unjudged;
  }
}

}  // namespace

std::string elfShortfall(const std::string& path) {
  // Non-blocking, so that a FIFO put in the file's place cannot hold ddhost here.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return {};
  const Extent extent = extentOf(descriptor);
  close(descriptor);
  if (!extent.promised || *extent.promised <= extent.held) return {};
  return "the file is cut short: its ELF headers promise more than the " +
         std::to_string(extent.held) + " bytes it holds";
}

}  // namespace ddhost
