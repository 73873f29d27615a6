#pragma once
// Every item by name: ItemId::manu_mode is item 222. Item code names items
// only this way, so a condition, an action list or a menu entry can be read
// against the device description without a lookup table.
#include <cstdint>

enum class ItemId : std::int32_t {
#define VARIABLE(id, name, type, classes) name = id,
#define ITEM(id, kind, name) name = id,
#include "core/Items.def"
#undef ITEM
#undef VARIABLE
};

constexpr std::int32_t idOf(ItemId item) { return static_cast<std::int32_t>(item); }
