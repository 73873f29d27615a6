// The item lists: every item has its functions, and every function is
// stored at the id of the item it is named after.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

#include "tests/core_test_support.h"

namespace core_item_lists_test {
namespace {

using Calculation = CAttributeCalculation;

// Each list names an item of its role once, with the function named after it.
template <typename List>
void expectNamedAfterItems(List list, const std::string& prefix,
                           std::initializer_list<enumDDObjectKind> kinds) {
  std::set<std::int32_t> seen;
  for (const auto& entry : list) {
    const CatalogueItem* item = catalogueItem(idOf(entry.item));
    ASSERT_NE(item, nullptr) << entry.functionName;
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), item->kind), kinds.end())
        << entry.functionName << " for an item of kind " << item->kind;
    EXPECT_EQ(std::string(entry.functionName), prefix + item->name());
    EXPECT_TRUE(seen.insert(item->id).second) << entry.functionName << " listed twice";
  }
}

TEST(ItemLists, EveryListedFunctionIsNamedAfterTheItemItIsStoredFor) {
  expectNamedAfterItems(AttributeCalculationProbe::attributeFunctionList(), "CalcAttributes_",
                        {DDKind_Variable, DDKind_Command, DDKind_Menu, DDKind_Method,
                         DDKind_Refresh, DDKind_Unit, DDKind_Block});
  expectNamedAfterItems(AttributeCalculationProbe::validityFunctionList(), "CalcValidity_",
                        {DDKind_Variable, DDKind_Method, DDKind_Menu});
  expectNamedAfterItems(AttributeCalculationProbe::methodEntryList(), "ExecuteMethod_",
                        {DDKind_Method});
}

// Init stores exactly the listed functions: every item has its attribute
// function, and every method its entry.
TEST(ItemLists, TheTableHoldsAFunctionForEveryItemAndAnEntryForEveryMethod) {
  core_test::QuietHost host;
  Calculation calculation;
  calculation.Init(&host);
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& item = kCatalogue[id];
    EXPECT_TRUE(AttributeCalculationProbe::hasAttributeFunction(calculation, id)) << item.name();
    EXPECT_EQ(AttributeCalculationProbe::hasMethodEntry(id), item.kind == DDKind_Method)
        << item.name();
  }
}

}  // namespace
}  // namespace core_item_lists_test
