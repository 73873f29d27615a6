// The catalogue of the device's 584 items, one row per id in id order,
// made from the item list.
#include "core/Catalogue.h"

#include <array>
#include <cstddef>
#include <limits>

// Declared extern in the header, so constant here and shared by every user.
constexpr char kItemNames[] =
#define VARIABLE(id, name, type, classes) #name "\0"
#define ITEM(id, kind, name) #name "\0"
#include "core/Items.def"
#undef ITEM
#undef VARIABLE
    ;

namespace {

static_assert(sizeof(kItemNames) - 1 <= std::numeric_limits<std::uint16_t>::max(),
              "every name must start at an offset a catalogue row can hold");

// Where the name of each id starts in kItemNames (entry 0 has none), and
// how many names the block holds.
struct NameOffsets {
  std::array<std::uint16_t, kTableSize> ofId{};
  std::int32_t count = 0;
};

constexpr NameOffsets findNameOffsets() {
  NameOffsets offsets;
  for (std::size_t at = 0; at < sizeof(kItemNames) - 1; ++at) {
    if (++offsets.count < kTableSize) offsets.ofId[offsets.count] = static_cast<std::uint16_t>(at);
    while (kItemNames[at] != '\0') ++at;
  }
  return offsets;
}

constexpr NameOffsets kNameOffsets = findNameOffsets();
static_assert(kNameOffsets.count == kItemCount, "the block must hold one name per item");

}  // namespace

constexpr CatalogueItem kCatalogue[kTableSize] = {
    {0, DDKind_Variable, 0},  // entry 0: no item
#define VARIABLE(id, name, type, classes) \
  {id, DDKind_Variable, kNameOffsets.ofId[id], DDType_##type, VariableClass::classes},
#define ITEM(id, kind, name) {id, DDKind_##kind, kNameOffsets.ofId[id]},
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
