#pragma once
// The command table, one row per line of commands/Commands.def: for each
// command where its data lies, its operation and the variables its one
// transaction carries, by item, in wire order, repeats kept. The command
// attribute functions fill their objects from these rows, and registration
// hands the host the same variables as each command's request and reply
// sets, so the two cannot drift.
#include <cstdint>
#include <span>

#include "core/ItemId.h"
#include "platform/Definition.h"

// A block-addressed command names a block and an index relative to it; a
// slot-addressed one names a slot and an index within it.
struct CommandAddress {
  ItemId block;       // ItemId{} when slot-addressed
  std::int32_t slot;  // 0 when block-addressed
  constexpr bool blockAddressed() const { return block != ItemId{}; }
};

struct CommandRow {
  ItemId command;
  CommandAddress address;
  std::int32_t index;
  enumDDCommandOperationType operation;
  std::span<const ItemId> dataItems;

  // A read sends nothing and receives its data items; a write the reverse.
  constexpr std::span<const ItemId> request() const {
    return operation == DDOperation_Write ? dataItems : std::span<const ItemId>{};
  }
  constexpr std::span<const ItemId> reply() const {
    return operation == DDOperation_Read ? dataItems : std::span<const ItemId>{};
  }
};

// The number of each command's one transaction.
constexpr std::int32_t kCommandTransaction = 0;

// One row per command, in ascending command id.
std::span<const CommandRow> commandTable();
// The row of a command; null for an id that is no command.
const CommandRow* commandRowOf(std::int32_t id);
