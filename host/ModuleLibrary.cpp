#include "host/ModuleLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "host/Cp1252.h"

namespace ddhost {

namespace {

std::string lastLoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown loader error";
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& path) : m_path(path) {
  // The loader would wait on a FIFO, or read a device, for ever.
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) {
    const int error = errno;
    throw ModuleLoadError("cannot load module " + quotedArgument(path) + ": " +
                          std::strerror(error));
  }
  if (!S_ISREG(file.st_mode)) {
    throw ModuleLoadError("cannot load module " + quotedArgument(path) + ": not a regular file");
  }
  // The loader's message does not tell memory that ran out from a bad file;
  // the allocator's errno does (the loader keeps an errno of its own).
  errno = 0;
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle && errno == ENOMEM) throw std::bad_alloc();
  if (!m_handle) {
    throw ModuleLoadError("cannot load module " + quotedArgument(path) + ": " + lastLoaderError());
  }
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
