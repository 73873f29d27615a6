#include "host/ElfFileCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ddhost {

namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Address = ElfW(Addr);

// This process's class, byte order and machine; the loader loads no other.
constexpr unsigned char kClass = sizeof(Address) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
// The linker's name for this program's own ELF header, which the loader maps.
extern "C" const Header __ehdr_start;  // NOLINT(bugprone-reserved-identifier)

struct MachineName {
  unsigned machine;
  const char* name;
};
constexpr MachineName kMachineNames[] = {
    {EM_X86_64, "x86-64"},       {EM_386, "i386"},    {EM_AARCH64, "AArch64"}, {EM_ARM, "ARM"},
    {EM_PPC64, "PowerPC64"},     {EM_PPC, "PowerPC"}, {EM_RISCV, "RISC-V"},    {EM_S390, "S/390"},
    {EM_LOONGARCH, "LoongArch"}, {EM_MIPS, "MIPS"},
};

// "AArch64, 64-bit little-endian"; a machine not listed by its number.
std::string machineDescription(unsigned machine, unsigned char elfClass, unsigned char byteOrder) {
  const auto* named = std::find_if(std::begin(kMachineNames), std::end(kMachineNames),
                                   [&](const MachineName& m) { return m.machine == machine; });
  std::string described =
      named != std::end(kMachineNames) ? named->name : "machine " + std::to_string(machine);
  described += elfClass == ELFCLASS64 ? ", 64-bit " : ", 32-bit ";
  return described + (byteOrder == ELFDATA2LSB ? "little-endian" : "big-endian");
}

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

std::string cutShort(std::uint64_t held) {
  return "the file is cut short: its ELF headers promise more than the " + std::to_string(held) +
         " bytes it holds";
}

std::string damaged(const std::string& fault) {
  return "its program headers are damaged: " + fault;
}

// "the LOAD segment at 0x3000", as a reader of the program headers finds it.
std::string segmentAt(const Segment& segment) {
  char address[24];
  std::snprintf(address, sizeof address, "0x%llx",
                static_cast<unsigned long long>(segment.p_vaddr));
  return std::string("the ") + (segment.p_type == PT_LOAD ? "LOAD" : "DYNAMIC") + " segment at " +
         address;
}

// The end of a segment in memory; false when the address space cannot hold it.
bool memoryEnd(const Segment& segment, Address& end) {
  return !__builtin_add_overflow(segment.p_vaddr, segment.p_memsz, &end);
}

// The loader reads at least one entry of the dynamic segment, whatever its size.
bool insideLoaded(const Segment& dynamic, const std::vector<Segment>& segments) {
  const Address size = std::max<Address>(dynamic.p_memsz, sizeof(ElfW(Dyn)));
  Address end = 0;
  if (__builtin_add_overflow(dynamic.p_vaddr, size, &end)) return false;
  return std::any_of(segments.begin(), segments.end(), [&](const Segment& load) {
    Address loadEnd = 0;
    return load.p_type == PT_LOAD && memoryEnd(load, loadEnd) && load.p_vaddr <= dynamic.p_vaddr &&
           end <= loadEnd;
  });
}

// The faults of the loadable segments, in table order, then whether the
// file holds their bytes (a segment without file bytes maps none).
std::string segmentFault(const std::vector<Segment>& segments, std::uint64_t held) {
  std::uint64_t promised = 0;
  const Segment* previous = nullptr;
  Address previousEnd = 0;
  for (const Segment& segment : segments) {
    if (segment.p_type != PT_LOAD) continue;
    if (segment.p_filesz > segment.p_memsz) {
      return damaged(segmentAt(segment) + " holds more bytes in the file than in memory");
    }
    Address end = 0;
    if (!memoryEnd(segment, end)) {
      return damaged(segmentAt(segment) + " ends beyond the highest address");
    }
    if (previous && segment.p_vaddr < previousEnd) {
      return damaged(segmentAt(segment) + " begins before " + segmentAt(*previous) + " ends");
    }
    previous = &segment;
    previousEnd = end;
    if (segment.p_filesz != 0) {
      promised = std::max(promised, endOf(segment.p_offset, segment.p_filesz));
    }
  }
  if (!previous) return damaged("it has no LOAD segment");
  for (const Segment& segment : segments) {
    if (segment.p_type == PT_DYNAMIC && !insideLoaded(segment, segments)) {
      return damaged(segmentAt(segment) + " lies outside every LOAD segment");
    }
  }
  return promised > held ? cutShort(held) : std::string();
}

// The checks of a file of this process's class and byte order.
std::string nativeFault(int descriptor, std::uint64_t held) {
  Header header{};
  if (held < sizeof header) return cutShort(held);
  if (!readAt(descriptor, &header, sizeof header, 0)) return {};
  if (header.e_phentsize != sizeof(Segment)) return {};
  const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(Segment);
  if (endOf(header.e_phoff, tableSize) > held) return cutShort(held);
  std::vector<Segment> segments(header.e_phnum);
  if (!readAt(descriptor, segments.data(), tableSize, header.e_phoff)) return {};
  return segmentFault(segments, held);
}

std::string faultOf(int descriptor) {
  struct stat file {};
  if (fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) return {};
  const auto held = static_cast<std::uint64_t>(file.st_size);
  // The identification, the file's type and its machine.
  unsigned char start[EI_NIDENT + 4];
  if (held < EI_NIDENT || !readAt(descriptor, start, EI_NIDENT, 0) ||
      std::memcmp(start, ELFMAG, SELFMAG) != 0) {
    return {};
  }
  const unsigned char elfClass = start[EI_CLASS];
  const unsigned char byteOrder = start[EI_DATA];
  if ((elfClass != ELFCLASS32 && elfClass != ELFCLASS64) ||
      (byteOrder != ELFDATA2LSB && byteOrder != ELFDATA2MSB)) {
    return {};
  }
  if (held < sizeof start) return cutShort(held);
  if (!readAt(descriptor, start + EI_NIDENT, 4, EI_NIDENT)) return {};
  // e_machine follows e_type, in the file's byte order.
  const unsigned machine =
      byteOrder == ELFDATA2LSB ? start[18] | start[19] << 8u : start[18] << 8u | start[19];
  if (elfClass != kClass || byteOrder != kByteOrder || machine != __ehdr_start.e_machine) {
    return "it is built for another machine: " + machineDescription(machine, elfClass, byteOrder);
  }
  return nativeFault(descriptor, held);
}

}  // namespace

std::string elfFault(const std::string& path) {
  // Non-blocking, so that a FIFO put in the file's place cannot hold ddhost here.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return {};
  std::string fault;
  try {
    fault = faultOf(descriptor);
  } catch (...) {  // no memory for the program header table
    close(descriptor);
    throw;
  }
  close(descriptor);
  return fault;
}

}  // namespace ddhost
