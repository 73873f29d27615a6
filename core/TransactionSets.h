#pragma once
// What registration hands the host for each command's transaction: the
// variables it sends (request) and receives (reply), as item ids in wire
// order, repeats kept. The command table is the one source of these rows.
#include <cstdint>
#include <span>

struct CommandTransactionSets {
  std::int32_t command;
  std::span<const std::int32_t> request;
  std::span<const std::int32_t> reply;
};

// One row per command, in ascending command id.
std::span<const CommandTransactionSets> commandTransactionSets();
