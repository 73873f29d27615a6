#include "host/ModuleLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "host/Cp1252.h"
#include "host/ElfFileCheck.h"

namespace ddhost {

namespace {

std::string lastLoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown loader error";
}

// A name without a slash would send the loader searching its library path;
// a module path names a file, relative to the current directory.
std::string fileNameForLoader(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
}

ModuleLoadError cannotLoad(const std::string& path, const std::string& reason) {
  return ModuleLoadError("cannot load module " + quotedArgument(path) + ": " + reason);
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& path) : m_path(path) {
  const std::string file = fileNameForLoader(path);
  // The loader would wait on a FIFO, or read a device, for ever.
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) {
    const int error = errno;
    throw cannotLoad(path, std::strerror(error));
  }
  if (!S_ISREG(status.st_mode)) throw cannotLoad(path, "not a regular file");
  // The loader maps what the headers say: missing bytes or damaged segments
  // would fault in it, and it tells a module for another machine as a file
  // that is not there.
  if (const std::string fault = elfFault(file); !fault.empty()) throw cannotLoad(path, fault);
  // The loader's message does not tell memory that ran out from a bad file;
  // the allocator's errno does (the loader keeps an errno of its own).
  errno = 0;
  m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle && errno == ENOMEM) throw std::bad_alloc();
  if (!m_handle) throw cannotLoad(path, lastLoaderError());
  m_getAttributeCalculation =
      reinterpret_cast<GetAttributeCalculationFn>(symbol("GetAttributeCalculation"));
  m_getDataCategory =
      reinterpret_cast<GetAttributeCalcDataCategoryFn>(symbol("GetAttributeCalcDataCategory"));
  m_getInformation = symbol("GetInformation");
  if (!m_getAttributeCalculation || !m_getDataCategory) {
    const char* missing =
        m_getAttributeCalculation ? "GetAttributeCalcDataCategory" : "GetAttributeCalculation";
    dlclose(m_handle);
    throw ModuleLoadError("module " + quotedArgument(path) + " has no export " + missing);
  }
}

ModuleLibrary::~ModuleLibrary() { dlclose(m_handle); }

void* ModuleLibrary::symbol(const char* name) const {
  dlerror();
  return dlsym(m_handle, name);
}

std::span<const std::int16_t> ModuleLibrary::dataCategories() const {
  const std::int16_t* table = nullptr;
  std::int32_t count = 0;
  m_getDataCategory(&table, &count);
  if (!table || count < 0) return {};
  return {table, static_cast<std::size_t>(count)};
}

}  // namespace ddhost
