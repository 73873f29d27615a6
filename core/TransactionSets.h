#pragma once
// What registration hands the host for each command's transaction: the
// variables it sends (request) and receives (reply), by item, in wire
// order, repeats kept. The command table is the one source of these rows.
#include <cstdint>
#include <span>

#include "core/ItemId.h"

struct CommandTransactionSets {
  ItemId command;
  std::span<const ItemId> request;
  std::span<const ItemId> reply;
};

// One row per command, in ascending command id.
std::span<const CommandTransactionSets> commandTransactionSets();
