// The command table as a whole: which commands it holds, how they address
// the device, the read/write pairs, the free indices and the variables the
// commands carry. Facts of the device description, counted over all rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "core/Catalogue.h"

namespace commands_table_test {
namespace {

// Checks the command table as a whole rather than row by row. Each test walks commandTable(),
// tallies ids, sets, maps or counts, and compares them with fixed figures, so adding, removing or
// reordering a row shows up as a changed count. The small helpers build sorted integer sets and
// resolve names and rows through the catalogue. rowOf throws std::logic_error for a command
// without a row, so a test that uses it fails through the exception instead of dereferencing null.
std::string nameOf(ItemId item) { return kCatalogue[idOf(item)].name(); }

// If text is shorter than prefix, compare takes only what text has and returns nonzero, so "read"
// does not start with "read_".
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Both ends are included: range(30, 32) gives {30, 31, 32}. A first greater than last gives an
// empty set.
std::set<std::int32_t> range(std::int32_t first, std::int32_t last) {
  std::set<std::int32_t> values;
  for (std::int32_t value = first; value <= last; ++value) values.insert(value);
  return values;
}

// Values shared by several parts are kept once, because the result is a std::set.
std::set<std::int32_t> unite(std::initializer_list<std::set<std::int32_t>> parts) {
  std::set<std::int32_t> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

const CommandRow& rowOf(ItemId command) {
  const CommandRow* row = commandRowOf(idOf(command));
  if (row == nullptr) throw std::logic_error(nameOf(command) + " has no row");
  return *row;
}

// Commands are collected by scanning catalogue ids upward, so comparing them with the rows checks
// the order as well as the membership.
TEST(CommandTable, HoldsEveryCommandOnceInAscendingId) {
  std::vector<std::int32_t> commands;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (kCatalogue[id].kind == DDKind_Command) commands.push_back(id);
  }
  std::vector<std::int32_t> rows;
  for (const CommandRow& row : commandTable()) rows.push_back(idOf(row.command));
  EXPECT_EQ(rows, commands);
  EXPECT_EQ(rows.size(), 186u);
  for (const std::int32_t id : commands) {
    const CommandRow* row = commandRowOf(id);
    ASSERT_NE(row, nullptr) << kCatalogue[id].name();
    EXPECT_EQ(idOf(row->command), id);
  }
  // Ids of other kinds, zero and negative ids must all find no row.
  for (const std::int32_t notACommand : {0, 1, 139, 222, 585, -2}) {
    EXPECT_EQ(commandRowOf(notACommand), nullptr) << "id " << notACommand;
  }
}

TEST(CommandTable, ShapesByAddressingAndOperation) {
  std::map<std::pair<bool, enumDDCommandOperationType>, int> shapes;
  for (const CommandRow& row : commandTable()) {
    const std::string name = nameOf(row.command);
    // The key is (addressed by block, operation), giving at most four buckets.
    ++shapes[{row.address.blockAddressed(), row.operation}];
    if (row.address.blockAddressed()) {
      EXPECT_EQ(row.address.block, ItemId::physical_block) << name;
      EXPECT_EQ(row.address.slot, 0) << name;
    } else {
      EXPECT_EQ(row.address.slot, 1) << name;
    }
    // The operation follows the name, and decides which list carries the items.
    const bool read = startsWith(name, "read_");
    EXPECT_TRUE(read || startsWith(name, "write_")) << name;
    EXPECT_EQ(row.operation, read ? DDOperation_Read : DDOperation_Write) << name;
    // Reads carry their items in the reply and send an empty request. Writes do the reverse, and
    // the carrying list holds every data item.
    EXPECT_TRUE(read ? row.request().empty() : row.reply().empty()) << name;
    EXPECT_EQ((read ? row.reply() : row.request()).size(), row.dataItems.size()) << name;
  }
  // 30 + 10 + 80 + 66 = 186, the row count checked in the first test.
  const std::map<std::pair<bool, enumDDCommandOperationType>, int> expected = {
      {{true, DDOperation_Read}, 30},
      {{true, DDOperation_Write}, 10},
      {{false, DDOperation_Read}, 80},
      {{false, DDOperation_Write}, 66},
  };
  EXPECT_EQ(shapes, expected);
}

TEST(CommandTable, EveryDataItemIsAVariableAndSlotCommandsCarryTheirNamesake) {
  std::size_t dataItems = 0;
  std::set<ItemId> variables;
  std::multiset<std::size_t> blockReadSizes;
  for (const CommandRow& row : commandTable()) {
    const std::string name = nameOf(row.command);
    for (const ItemId item : row.dataItems) {
      const CatalogueItem* variable = catalogueItem(idOf(item));
      ASSERT_NE(variable, nullptr) << name << " carries id " << idOf(item);
      EXPECT_EQ(variable->kind, DDKind_Variable) << name << " carries " << variable->name();
      // A value the device changes by itself is never written.
      if (row.operation == DDOperation_Write) {
        // Only bit 9 of the class mask is tested here.
        EXPECT_EQ(variable->classMask & (1u << 9), 0u) << name << " writes a dynamic value";
      }
      variables.insert(item);
    }
    dataItems += row.dataItems.size();
    // Writes and slot commands carry exactly one item. Only block reads may carry several, and
    // their sizes are collected to check below.
    if (row.operation == DDOperation_Write || !row.address.blockAddressed()) {
      ASSERT_EQ(row.dataItems.size(), 1u) << name;
    } else {
      blockReadSizes.insert(row.dataItems.size());
    }
    if (!row.address.blockAddressed()) {
      const std::string prefix = row.operation == DDOperation_Read ? "read_" : "write_";
      // For example, a slot read of variable manu_mode must be named read_manu_mode.
      EXPECT_EQ(name, prefix + nameOf(row.dataItems[0])) << "slot command's variable";
    }
  }
  // 186 rows carry 219 items but only 136 distinct variables, since each read/write pair carries
  // the same items.
  EXPECT_EQ(dataItems, 219u);
  EXPECT_EQ(variables.size(), 136u);
  EXPECT_EQ(std::set<std::size_t>(blockReadSizes.begin(), blockReadSizes.end()),
            (std::set<std::size_t>{1, 3, 4, 7, 12}));

  // Local copies and helpers travel with no command, nor does the seventh
  // software-revision byte (the rest of the revision is read as one text).
  for (const ItemId uncarried :
       {ItemId::manu_transmitter_type, ItemId::last_manu_unit_display,
        ItemId::manu_temperature_process_entry_ref, ItemId::manu_temperature_offset_ref,
        ItemId::manu_reset_device_ref, ItemId::manu_mode_local,
        ItemId::manu_alarm_enable_code_BACKUP, ItemId::phys_software_rev_006}) {
    EXPECT_EQ(variables.count(uncarried), 0u) << nameOf(uncarried);
  }
}

TEST(CommandTable, EveryWriteHasTheReadJustBelowItExceptTheFactoryReset) {
  const auto rows = commandTable();
  int pairs = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CommandRow& write = rows[i];
    if (write.operation != DDOperation_Write) continue;
    const std::string name = nameOf(write.command);
    // The factory reset is the one write with no read partner. Instead, no read anywhere may carry
    // its variable.
    if (write.command == ItemId::write_phys_factory_reset) {
      for (const CommandRow& other : rows) {
        EXPECT_FALSE(other.operation == DDOperation_Read &&
                     std::ranges::find(other.dataItems, ItemId::phys_factory_reset) !=
                         other.dataItems.end())
            << nameOf(other.command) << " reads the factory reset";
      }
      continue;
    }
    // The partner must be the row just above, which also has the id one below. This relies on the
    // table being in ascending id order.
    ASSERT_GT(i, 0u) << name;
    const CommandRow& read = rows[i - 1];
    EXPECT_EQ(idOf(read.command), idOf(write.command) - 1) << name;
    EXPECT_EQ(read.operation, DDOperation_Read) << name;
    EXPECT_EQ(read.address.block, write.address.block) << name;
    EXPECT_EQ(read.address.slot, write.address.slot) << name;
    EXPECT_EQ(read.index, write.index) << name;
    EXPECT_TRUE(std::ranges::equal(read.dataItems, write.dataItems)) << name;
    ++pairs;
  }
  // There are 76 writes (10 block, 66 slot); leaving out the factory reset gives 75 pairs.
  EXPECT_EQ(pairs, 75);
}

TEST(CommandTable, IndicesInUseAndFree) {
  std::set<std::int32_t> blockIndices;
  std::set<std::int32_t> slotIndices;
  std::map<std::int32_t, std::set<ItemId>> slotVariables;
  for (const CommandRow& row : commandTable()) {
    if (row.address.blockAddressed()) {
      blockIndices.insert(row.index);
    } else {
      slotIndices.insert(row.index);
      slotVariables[row.index].insert(row.dataItems.begin(), row.dataItems.end());
    }
  }
  // That is 20 + 3 + 3 = 26 block indices.
  EXPECT_EQ(blockIndices, unite({range(0, 19), range(30, 32), {48, 53, 54}}));
  std::set<std::int32_t> free = unite({{118, 119}, range(174, 187), range(191, 198)});
  std::set<std::int32_t> used;
  // set_difference needs sorted inputs, which std::set provides. Slot indices 108 to 206 are 99
  // values; removing 2 + 14 + 8 free ones leaves 75 in use.
  std::ranges::set_difference(range(108, 206), free, std::inserter(used, used.end()));
  EXPECT_EQ(slotIndices, used);

  // Slot addresses read into two variables: the relay function's measured
  // value or temperature, and a parameter with its diagnostic copy.
  std::map<std::int32_t, std::set<ItemId>> shared;
  // Only indices whose slot commands together carry more than one variable are kept.
  for (const auto& [index, variables] : slotVariables) {
    if (variables.size() > 1) shared[index] = variables;
  }
  const std::map<std::int32_t, std::set<ItemId>> expected = {
      {110, {ItemId::manu_mode, ItemId::manu_mode_diagnostic}},
      {123, {ItemId::manu_relay_pv_switch_on, ItemId::manu_relay_temp_switch_on}},
      {124, {ItemId::manu_relay_pv_switch_off, ItemId::manu_relay_temp_switch_off}},
      {127, {ItemId::manu_relay_pv_alarm_threshold, ItemId::manu_relay_temp_alarm_threshold}},
      {163, {ItemId::manu_alarm_enable_code, ItemId::manu_alarm_enable_code_DIAGNOSTIC}},
  };
  EXPECT_EQ(shared, expected);
}

// Index 0, the 20-byte header record, read whole and read for its profile
// revision alone: fillers of the same widths keep the revision at its place.
TEST(CommandTable, TheHeaderRecordIsReadTwoWaysWithTheProfileRevisionInPlace) {
  // rowOf throws if either command has lost its row.
  const CommandRow& whole = rowOf(ItemId::read_phys_blk);
  const CommandRow& profile = rowOf(ItemId::read__KSB__profile_rev);
  EXPECT_EQ(whole.index, 0);
  EXPECT_EQ(profile.index, 0);
  ASSERT_EQ(whole.dataItems.size(), 12u);
  ASSERT_EQ(profile.dataItems.size(), 12u);
  // Position 7 holds the profile revision in both readings. In the profile-only reading the other
  // eleven positions are fillers.
  EXPECT_EQ(whole.dataItems[7], ItemId::phys_blk_profile_rev);
  EXPECT_EQ(profile.dataItems[7], ItemId::__KSB__phys_profile_rev);
  std::map<ItemId, int> repeats;
  for (const ItemId item : profile.dataItems) ++repeats[item];
  // 6 + 4 + 1 + 1 = 12 entries, which matches the list size asserted above.
  const std::map<ItemId, int> expected = {{ItemId::__KSB__dummy__8bit, 6},
                                          {ItemId::__KSB__dummy__16bit, 4},
                                          {ItemId::__KSB__dummy__32bit, 1},
                                          {ItemId::__KSB__phys_profile_rev, 1}};
  EXPECT_EQ(repeats, expected);
  // The one record whose tail is read as a text rather than byte by byte.
  const CommandRow& revision = rowOf(ItemId::read_phys_software_rev_numeric);
  // Seven items, with the text variable last. This matches phys_software_rev_006 being carried by
  // no command.
  ASSERT_EQ(revision.dataItems.size(), 7u);
  EXPECT_EQ(revision.dataItems.back(), ItemId::phys_software_rev_rest);
}

}  // namespace
}  // namespace commands_table_test
