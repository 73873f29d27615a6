// The item lists: every item has its functions, and every function is
// stored at the id of the item it is named after.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

#include "core/DispatchLists.h"
#include "tests/core_test_support.h"

namespace core_item_lists_test {
namespace {

using Calculation = CAttributeCalculation;
using Probe = AttributeCalculationProbe;
using Kinds = std::initializer_list<enumDDObjectKind>;

// Each list names items of its role, each once, and its table holds the
// function a list pairs with an item at that item's id. That the function is
// named after the item holds by construction: one list line names both.
template <typename ForEach, typename StoredAt>
void expectStoredAtTheirItems(const std::string& list, ForEach forEach, StoredAt storedAt,
                              Kinds kinds) {
  std::set<std::int32_t> seen;
  forEach([&](ItemId listed, auto function) {
    const CatalogueItem* item = catalogueItem(idOf(listed));
    ASSERT_NE(item, nullptr) << list << " lists id " << idOf(listed);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), item->kind), kinds.end())
        << list << " lists " << item->name() << " of kind " << item->kind;
    EXPECT_TRUE(seen.insert(item->id).second) << list << " lists " << item->name() << " twice";
    EXPECT_TRUE(storedAt(item->id) == function) << list << " entry of " << item->name();
  });
}

TEST(ItemLists, EveryListedFunctionIsStoredAtTheItemItIsNamedAfter) {
  core_test::QuietHost host;
  Calculation calculation;
  calculation.Init(&host);
  expectStoredAtTheirItems(
      "attribute list", [](auto visit) { Probe::forEachAttributeFunction(visit); },
      [&calculation](std::int32_t id) { return Probe::attributeFunction(calculation, id); },
      {DDKind_Variable, DDKind_Command, DDKind_Menu, DDKind_Method, DDKind_Refresh, DDKind_Unit,
       DDKind_Block});
  expectStoredAtTheirItems(
      "validity list", [](auto visit) { Probe::forEachValidityFunction(visit); },
      &Probe::validityFunctionFor, {DDKind_Variable, DDKind_Method, DDKind_Menu});
  expectStoredAtTheirItems("method list", [](auto visit) { Probe::forEachMethodEntry(visit); },
                           &Probe::methodEntryFor, {DDKind_Method});
}

// Construction stores exactly the listed functions: every item has its attribute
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
