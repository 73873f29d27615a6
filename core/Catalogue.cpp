// The catalogue of the device's 584 items, one row per id in id order,
// made from the item list.
#include "core/Catalogue.h"

// Declared extern in the header, so constant here and shared by every user.
constexpr CatalogueItem kCatalogue[kTableSize] = {
    {0, DDKind_Variable, nullptr},  // entry 0: no item
#define VARIABLE(id, name, type, classes) \
  {id, DDKind_Variable, #name, DDType_##type, VariableClass::classes},
#define ITEM(id, kind, name) {id, DDKind_##kind, #name},
#include "core/Items.def"
#undef ITEM
#undef VARIABLE
};

namespace {
constexpr bool catalogueInIdOrder() {
  for (std::int32_t id = 0; id < kTableSize; ++id) {
    if (kCatalogue[id].id != id) return false;
  }
  return true;
}
static_assert(catalogueInIdOrder(), "the item list must hold ids 1 to 584 in order, each once");
}  // namespace

const CatalogueItem* catalogueItem(std::int32_t id) {
  return id >= 1 && id <= kItemCount ? &kCatalogue[id] : nullptr;
}

bool isItemOfKind(std::int32_t id, enumDDObjectKind kind) {
  const CatalogueItem* item = catalogueItem(id);
  return item != nullptr && item->kind == kind;
}
