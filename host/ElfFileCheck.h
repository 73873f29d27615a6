#pragma once
// Whether a shared library holds the bytes its ELF headers promise. The
// loader maps segments without looking at the file's size, and a segment
// that runs past the end faults (SIGBUS) when it is touched.
#include <string>

namespace ddhost {

// Why the file at `path` cannot be mapped as its ELF headers say: the ELF
// header, the program header table or a segment's bytes lie beyond its end.
// Empty when it holds them all, and when the loader gives a reason of its
// own: the file cannot be opened, is no ELF file, or is one of another byte
// order or of unknown class.
std::string elfShortfall(const std::string& path);

}  // namespace ddhost
