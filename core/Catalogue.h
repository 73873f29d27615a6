#pragma once
// The catalogue of the device's 584 items: id, kind and name of every item,
// and type code and class mask of every variable. Constant data that serves
// registration, dispatch and every item function alike.
#include <cstdint>

#include "platform/Definition.h"

constexpr std::int32_t kItemCount = 584;
constexpr std::int32_t kTableSize = kItemCount + 1;  // entry 0 stays empty

// The sets of class flags this device's variables carry, as masks.
namespace VariableClass {
constexpr std::uint32_t DeviceParameter = classMask(DDClass_DeviceParameter);
constexpr std::uint32_t DynamicDeviceParameter =
    classMask(DDClass_Dynamic, DDClass_DeviceParameter);
constexpr std::uint32_t Local = classMask(DDClass_Local);
constexpr std::uint32_t Diagnostic = classMask(DDClass_Diagnostic);
}  // namespace VariableClass

struct CatalogueItem {
  std::int32_t id;
  enumDDObjectKind kind;
  const char* name;
  enumDDVariableType type = DDType_Float;  // variables only
  std::uint32_t classMask = 0;             // variables only: bit i stands for class flag i
};

// Entry id describes item id; entry 0 is empty (name null).
extern const CatalogueItem kCatalogue[kTableSize];

// Null for 0, negative ids and ids above 584.
const CatalogueItem* catalogueItem(std::int32_t id);
// Whether id is an item of that kind.
bool isItemOfKind(std::int32_t id, enumDDObjectKind kind);
