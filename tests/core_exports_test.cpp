// The module's exports as a host finds them with dlopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/ModuleLibrary.h"

namespace core_exports_test {
namespace {

// The category export hands back one table of 585 entries in which ids 567 to 583 hold 3 and all
// others 0; the final count confirms those 17 are the only threes.
TEST(Exports, DataCategoriesMarkTheGsdParametersOnly) {
  const ddhost::ModuleLibrary module(DD_MODULE_PATH);
  const std::int16_t* table = nullptr;
  std::int32_t count = 0;
  module.getDataCategory()(&table, &count);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(count, 585);
  for (std::int32_t id = 0; id < count; ++id) {
    EXPECT_EQ(table[id], id >= 567 && id <= 583 ? 3 : 0) << "id " << id;
  }
  EXPECT_EQ(std::count(table, table + count, 3), 17);

  // Asking again without a count must still give the very same table pointer, not a copy of it.
  const std::int16_t* again = nullptr;
  module.getDataCategory()(&again, nullptr);  // a null pointer is skipped
  EXPECT_EQ(again, table) << "the same table every time";
}

TEST(Exports, EveryCallCreatesANewIndependentObject) {
  const ddhost::ModuleLibrary module(DD_MODULE_PATH);
  const std::unique_ptr<IAttributeCalculation> first(module.getAttributeCalculation()());
  const std::unique_ptr<IAttributeCalculation> second(module.getAttributeCalculation()());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two factory calls must give two distinct objects, each freed by its own unique_ptr.
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(first->IsReady());
}

}  // namespace
}  // namespace core_exports_test
