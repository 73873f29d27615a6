// The command table, expanded from the command list: one row per command in
// ascending id.
#include "commands/CommandTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Each row's variables, kept with static storage so the row can point at them.
template <ItemId... variables>
constexpr ItemId kItems[] = {variables...};

// The rows name their variables by item.
using enum ItemId;

constexpr CommandAddress blockAddress(ItemId block) { return {block, 0}; }
constexpr CommandAddress slotAddress(std::int32_t slot) { return {ItemId{}, slot}; }

#define BLOCK(block) blockAddress(block)
#define SLOT(slot) slotAddress(slot)
#define COMMAND(item, address, index, operation, ...) \
  {item, address, index, DDOperation_##operation, kItems<__VA_ARGS__>},
constexpr CommandRow kCommandTable[] = {
#include "commands/Commands.def"
};
#undef COMMAND
#undef SLOT
#undef BLOCK

constexpr bool commandsInIdOrder() {
  for (std::size_t i = 1; i < std::size(kCommandTable); ++i) {
    if (kCommandTable[i - 1].command >= kCommandTable[i].command) return false;
  }
  return true;
}
static_assert(commandsInIdOrder(), "the command list must hold each command once, in id order");

}  // namespace

std::span<const CommandRow> commandTable() { return kCommandTable; }

const CommandRow* commandRowOf(std::int32_t id) {
  const auto row = std::lower_bound(std::begin(kCommandTable), std::end(kCommandTable), id,
                                    [](const CommandRow& candidate, std::int32_t wanted) {
                                      return idOf(candidate.command) < wanted;
                                    });
  return row != std::end(kCommandTable) && idOf(row->command) == id ? row : nullptr;
}
