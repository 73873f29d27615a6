// The item lists: every item of a built folder has its functions, every
// function is stored at the id of the item it is named after, and a folder
// whose items all have their functions is marked built.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "tests/ItemManifest.h"
#include "tests/core_test_support.h"

namespace {

using Calculation = CAttributeCalculation;

TEST(ItemLists, EveryAttributeFunctionIsNamedAfterTheItemItIsStoredFor) {
  std::set<std::int32_t> seen;
  for (const auto& entry : AttributeCalculationProbe::attributeFunctionList()) {
    const CatalogueItem* item = catalogueItem(idOf(entry.item));
    ASSERT_NE(item, nullptr) << entry.functionName;
    EXPECT_EQ(std::string(entry.functionName), "CalcAttributes_" + std::string(item->name));
    EXPECT_TRUE(seen.insert(item->id).second) << entry.functionName << " listed twice";
  }
  for (const auto& row : AttributeCalculationProbe::methodEntryList()) {
    const CatalogueItem* item = catalogueItem(idOf(row.item));
    ASSERT_NE(item, nullptr) << row.entryName;
    EXPECT_EQ(item->kind, DDKind_Method) << row.entryName;
    EXPECT_EQ(std::string(row.entryName), "ExecuteMethod_" + std::string(item->name));
  }
}

// Init stores exactly the listed functions, so the table and the lists
// agree; the manifest then says which items must be there. A folder not yet
// marked built may hold some of its functions (a folder built in parts),
// but once it holds all of them its flag must say so.
TEST(ItemLists, TheTableHoldsAFunctionForExactlyTheItemsOfBuiltFolders) {
  core_test::QuietHost host;
  Calculation calculation;
  calculation.Init(&host);
  std::map<manifest::Folder, std::pair<int, int>> unbuilt;  // items, items with a function
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& item = kCatalogue[id];
    const bool hasFunction = AttributeCalculationProbe::hasAttributeFunction(calculation, id);
    if (manifest::isBuilt(id)) {
      EXPECT_TRUE(hasFunction) << item.name;
    } else {
      auto& [items, withFunction] = unbuilt[manifest::folderOf(item)];
      ++items;
      withFunction += hasFunction ? 1 : 0;
    }
    if (item.kind == DDKind_Method) {
      EXPECT_EQ(AttributeCalculationProbe::hasMethodEntry(id), hasFunction) << item.name;
    }
  }
  for (const manifest::FolderState& state : manifest::kFolders) {
    const auto it = unbuilt.find(state.folder);
    if (it == unbuilt.end()) continue;
    EXPECT_LT(it->second.second, it->second.first)
        << state.name << ": every item has its function, mark the folder built";
  }
}

}  // namespace
