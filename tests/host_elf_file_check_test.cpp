// The check that a module file holds what its ELF headers promise, on
// headers no build makes: ends that 64 bits cannot count.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "DdhostRunner.h"
#include "ElfHeaderEdits.h"
#include "host/ElfFileCheck.h"

namespace host_elf_file_check_test {
namespace {

// The test module's ELF header (this machine's) and one loadable segment.
std::string headersWithSegment(std::uint64_t offset, std::uint64_t size) {
  elftest::Header header = elftest::readElfHeaders(DD_TEST_MODULE_PATH).header;
  header.e_phoff = sizeof header;
  header.e_phnum = 1;
  header.e_shoff = 0;
  header.e_shnum = 0;
  elftest::Segment segment{};
  segment.p_type = PT_LOAD;
  segment.p_offset = offset;
  segment.p_filesz = size;
  segment.p_memsz = size;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(&segment), sizeof segment);
  return bytes;
}

TEST(ElfFileCheck, EverySegmentMustLieWithinTheFile) {
  const ddhosttest::TemporaryDirectory directory;
  const auto cutShort = [](std::size_t held) {
    return "the file is cut short: its ELF headers promise more than the " + std::to_string(held) +
           " bytes it holds";
  };
  const std::string headers = headersWithSegment(0, 200);
  struct Case {
    const char* what;
    std::string bytes;
    std::string fault;
  };
  const Case cases[] = {
      {"the segment past the end", headers, cutShort(headers.size())},
      {"the segment held", headers + std::string(200 - headers.size(), '\0'), ""},
      {"the segment's end beyond 64 bits", headersWithSegment(UINT64_MAX - 8, 16),
       cutShort(headers.size())},
  };
  for (const Case& c : cases) {
    const std::string file = (directory.path() / "module.so").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(ddhost::elfFault(file), c.fault) << c.what;
  }
}

}  // namespace
}  // namespace host_elf_file_check_test
