// The item lists: every item has its functions, and every function is
// stored at the id of the item it is named after.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

// Init stores exactly the listed functions: every item has its attribute
// function, and every method its entry.
TEST(ItemLists, TheTableHoldsAFunctionForEveryItemAndAnEntryForEveryMethod) {
  core_test::QuietHost host;
  Calculation calculation;
  calculation.Init(&host);
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& item = kCatalogue[id];
    EXPECT_TRUE(AttributeCalculationProbe::hasAttributeFunction(calculation, id)) << item.name;
    EXPECT_EQ(AttributeCalculationProbe::hasMethodEntry(id), item.kind == DDKind_Method)
        << item.name;
  }
}

}  // namespace
