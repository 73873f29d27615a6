// The check that a module file holds what its ELF headers promise, on
// headers no build makes: 32-bit ones, and ends that 64 bits cannot count.
#include <elf.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "DdhostRunner.h"
#include "host/ElfFileCheck.h"

namespace host_elf_file_check_test {
namespace {

// An ELF header of this machine's byte order and one loadable segment.
template <typename Header, typename ProgramHeader>
std::string headersWithSegment(unsigned char elfClass, std::uint64_t offset, std::uint64_t size) {
  Header header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = elfClass;
  header.e_ident[EI_DATA] = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_phoff = sizeof header;
  header.e_phentsize = sizeof(ProgramHeader);
  header.e_phnum = 1;
  ProgramHeader segment{};
  segment.p_type = PT_LOAD;
  segment.p_offset = static_cast<decltype(segment.p_offset)>(offset);
  segment.p_filesz = static_cast<decltype(segment.p_filesz)>(size);
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(&segment), sizeof segment);
  return bytes;
}

TEST(ElfFileCheck, EverySegmentMustLieWithinTheFile) {
  const ddhosttest::TemporaryDirectory directory;
  const auto cutShort = [](int held) {
    return "the file is cut short: its ELF headers promise more than the " + std::to_string(held) +
           " bytes it holds";
  };
  const std::string headers32 = headersWithSegment<Elf32_Ehdr, Elf32_Phdr>(ELFCLASS32, 0, 200);
  struct Case {
    const char* what;
    std::string bytes;
    std::string shortfall;
  };
  const Case cases[] = {
      {"32-bit, the segment past the end", headers32, cutShort(84)},
      {"32-bit, the segment held", headers32 + std::string(200 - headers32.size(), '\0'), ""},
      {"64-bit, the segment's end beyond 64 bits",
       headersWithSegment<Elf64_Ehdr, Elf64_Phdr>(ELFCLASS64, UINT64_MAX - 8, 16), cutShort(120)},
  };
  for (const Case& c : cases) {
    const std::string file = (directory.path() / "module.so").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(ddhost::elfShortfall(file), c.shortfall) << c.what;
  }
}

}  // namespace
}  // namespace host_elf_file_check_test
