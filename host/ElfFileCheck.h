#pragma once
// Whether a shared library can be mapped as its ELF headers describe it.
// The loader maps the loadable segments without looking at the file's size
// (a segment that runs past the end faults, SIGBUS, when it is touched), and
// trusts their addresses and sizes and where the dynamic segment lies.
#include <string>

namespace ddhost {

// Why the file at `path` cannot be loaded as its ELF headers say: it is
// built for another machine (class, byte order or machine not this
// process's); the ELF header, the program header table or a loadable
// segment's bytes lie beyond its end; a loadable segment holds more bytes in
// the file than in memory, ends beyond the highest address, or begins
// before the one before it ends; there is no loadable segment; the dynamic
// segment lies outside every loadable one. Empty when none of these holds,
// and when the loader gives a reason of its own: the file cannot be opened,
// is no ELF file, is of unknown class or byte order, or has program header
// entries of another size.
std::string elfFault(const std::string& path);

}  // namespace ddhost
