// The module's exports: the only symbols a host sees.
#include <cstdint>
#include <new>

#include "core/AttributeCalculation.h"
#include "core/IAttributeCalculation.h"
#include "frame/AttributeCalculationApp.h"
#include "frame/IModuleInformation.h"
#include "frame/ModuleInformation.h"
#include "frame/SelfRegistration.h"

#define DD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Data category of every item id: 3 for the GSD parameter variables, 0 for
// every other entry. Fixed data, handed out by address.
constexpr ItemId kFirstGsdParameter = ItemId::_KSBGSD_SIFlag;
constexpr ItemId kLastGsdParameter = ItemId::_KSBGSD_ChannelProtectionSlot02;
constexpr std::int16_t kGsdParameterCategory = 3;

struct DataCategoryTable {
  std::int16_t entries[kTableSize] = {};
};

constexpr DataCategoryTable makeDataCategoryTable() {
  DataCategoryTable table;
  for (std::int32_t id = idOf(kFirstGsdParameter); id <= idOf(kLastGsdParameter); ++id) {
    table.entries[id] = kGsdParameterCategory;
  }
  return table;
}

constexpr DataCategoryTable kDataCategoryTable = makeDataCategoryTable();

}  // namespace

// A new, independent object; the caller owns it and deletes it through the
// interface. Only an allocation failure can pass out: also when memory (or
// a thread key) ran out while the module was loaded, as for GetInformation
// and the two below.
DD_EXPORT IAttributeCalculation* GetAttributeCalculation() {
  if (!moduleStarted()) throw std::bad_alloc();
  return new CAttributeCalculation();
}

// Stores the table's address and its entry count (585) through the two
// pointers; a null pointer is skipped. Throws nothing.
DD_EXPORT void GetAttributeCalcDataCategory(const std::int16_t** table, std::int32_t* count) {
  if (table != nullptr) *table = kDataCategoryTable.entries;
  if (count != nullptr) *count = kTableSize;
}

// A new, independent object; the caller owns it and deletes it through the
// interface. Only an allocation failure can pass out.
DD_EXPORT IModuleInformation* GetInformation() {
  if (!moduleStarted()) throw std::bad_alloc();
  return new CModuleInformation();
}

// Writes the module's key: 0 when the key and all five values were written,
// kSelfRegistrationFailed otherwise. Only an allocation failure can pass out.
DD_EXPORT std::int32_t DllRegisterServer() {
  if (!moduleStarted()) throw std::bad_alloc();
  return registerModule();
}

// Removes the module's key: 0 when it is gone afterwards (also when it never
// was there), kSelfRegistrationFailed otherwise. Only an allocation failure
// can pass out.
DD_EXPORT std::int32_t DllUnregisterServer() {
  if (!moduleStarted()) throw std::bad_alloc();
  return unregisterModule();
}
