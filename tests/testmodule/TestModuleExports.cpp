// The test module's exports, looked up by name by the host.
#include <cstdint>

#include "TestAttributeCalculation.h"

namespace {

// Item 3 (test_level) carries data category 3, the others 0.
constexpr std::int16_t kDataCategories[testmodule::kLastItem + 1] = {0, 0, 0, 3, 0, 0, 0, 0};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) IAttributeCalculation* GetAttributeCalculation() {
  return new testmodule::TestAttributeCalculation();
}

__attribute__((visibility("default"))) void GetAttributeCalcDataCategory(const std::int16_t** table,
                                                                         std::int32_t* count) {
  *table = kDataCategories;
  *count = testmodule::kLastItem + 1;
}
}
