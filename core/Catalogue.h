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

// Every item's name, each ended by a null character, in id order.
extern const char kItemNames[];

struct CatalogueItem {
  std::int32_t id;
  enumDDObjectKind kind;
  // Where the item's name starts in kItemNames. An offset rather than a
  // pointer keeps the catalogue free of relocations when the module loads.
  std::uint16_t nameOffset;
  enumDDVariableType type = DDType_Float;  // variables only
  std::uint32_t classMask = 0;             // variables only: bit i stands for class flag i

  // Null for entry 0, which is no item.
  const char* name() const { return id == 0 ? nullptr : kItemNames + nameOffset; }
};

// Entry id describes item id; entry 0 is empty (name null).
extern const CatalogueItem kCatalogue[kTableSize];

// Null for 0, negative ids and ids above 584.
const CatalogueItem* catalogueItem(std::int32_t id);
// Whether id is an item of that kind.
bool isItemOfKind(std::int32_t id, enumDDObjectKind kind);
