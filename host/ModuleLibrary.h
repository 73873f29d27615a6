#pragma once
// A module loaded with dlopen and its exports, looked up by name. Closing
// the library unmaps its code: everything the module made must be gone by
// then (the reference host destroys the module's object first).
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "core/IAttributeCalculation.h"

namespace ddhost {

// The module file cannot be loaded, or lacks a required export; the message
// quotes the path (quotedArgument), and whoever reports it names where the
// path came from.
class ModuleLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ModuleLibrary {
 public:
  // dlopen (RTLD_NOW | RTLD_LOCAL) of a regular file that elfFault finds no
  // fault in, and the look-up of the two required exports; a path
  // without a slash is the file in the current directory. Throws
  // ModuleLoadError, or std::bad_alloc when memory ran out while loading.
  explicit ModuleLibrary(const std::string& path);
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  const std::string& path() const { return m_path; }
  void* handle() const { return m_handle; }
  // Any export by name; null when the module has none of that name.
  void* symbol(const char* name) const;

  GetAttributeCalculationFn getAttributeCalculation() const { return m_getAttributeCalculation; }
  GetAttributeCalcDataCategoryFn getDataCategory() const { return m_getDataCategory; }
  // The module-information factory; null when the module does not export it.
  void* getInformation() const { return m_getInformation; }

  // The module's data-category table (one entry per item id), as its export
  // reports it; the memory is the module's, valid while it stays loaded.
  std::span<const std::int16_t> dataCategories() const;

 private:
  std::string m_path;
  void* m_handle = nullptr;
  GetAttributeCalculationFn m_getAttributeCalculation = nullptr;
  GetAttributeCalcDataCategoryFn m_getDataCategory = nullptr;
  void* m_getInformation = nullptr;
};

}  // namespace ddhost
