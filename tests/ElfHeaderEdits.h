#pragma once
// A module file's ELF header and program headers, read and written in place:
// copies of a built module that the loader must map or ddhost must refuse.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace elftest {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

struct ElfHeaders {
  Header header{};
  std::vector<Segment> segments;

  // The segments of `type`, in table order.
  std::vector<Segment*> ofType(ElfW(Word) type) {
    std::vector<Segment*> found;
    for (Segment& segment : segments) {
      if (segment.p_type == type) found.push_back(&segment);
    }
    return found;
  }
  // The LOAD segment that holds the module's data.
  Segment& writableLoad() {
    for (Segment* segment : ofType(PT_LOAD)) {
      if (segment->p_flags & PF_W) return *segment;
    }
    ADD_FAILURE() << "no writable LOAD segment";
    return segments.emplace_back();
  }
};

inline ElfHeaders readElfHeaders(const std::string& path) {
  ElfHeaders headers;
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(&headers.header), sizeof headers.header);
  headers.segments.resize(headers.header.e_phnum);
  file.seekg(static_cast<std::streamoff>(headers.header.e_phoff));
  file.read(reinterpret_cast<char*>(headers.segments.data()),
            static_cast<std::streamsize>(headers.segments.size() * sizeof(Segment)));
  if (!file) ADD_FAILURE() << "cannot read the ELF headers of " << path;
  return headers;
}

// A copy of `module` at `copy` with its headers edited; the program header
// table is written back where the module has it.
inline void writeEditedCopy(const std::string& module, const std::filesystem::path& copy,
                            const std::function<void(ElfHeaders&)>& edit) {
  ElfHeaders headers = readElfHeaders(module);
  const auto tableOffset = static_cast<std::streamoff>(headers.header.e_phoff);
  edit(headers);
  std::filesystem::copy_file(module, copy, std::filesystem::copy_options::overwrite_existing);
  std::fstream file(copy, std::ios::binary | std::ios::in | std::ios::out);
  file.write(reinterpret_cast<const char*>(&headers.header), sizeof headers.header);
  file.seekp(tableOffset);
  file.write(reinterpret_cast<const char*>(headers.segments.data()),
             static_cast<std::streamsize>(headers.segments.size() * sizeof(Segment)));
  if (!file) ADD_FAILURE() << "cannot write " << copy;
}

}  // namespace elftest
