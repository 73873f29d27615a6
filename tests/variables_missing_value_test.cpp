// A host that answers no current value must not crash a conditional
// attribute: the condition fails and the variable stays read-only.
#include <gtest/gtest.h>

#include "core/AttributeCalculation.h"
#include "tests/core_test_support.h"

namespace variables_missing_value_test {
namespace {

TEST(VariablesWithoutValue, ConditionalHandlingFallsBackToReadOnly) {
  core_test::NoValueHost host;
  CAttributeCalculation module;
  module.Init(&host);
  module.RegisterItems();
  for (const auto& [id, name] :
       {std::pair{153, "phys_tag_desc"}, std::pair{580, "_KSBGSD_ChannelSetup01"}}) {
    CDDVariable variable(CDDDefinition(id, name, DDKind_Variable));
    EXPECT_EQ(module.CalculateAttributes1(0, &variable), &variable) << name;
    EXPECT_EQ(variable.getHandling(DDHandling_Read), std::optional<bool>(true)) << name;
    EXPECT_EQ(variable.getHandling(DDHandling_Write), std::optional<bool>(false)) << name;
  }
  module.Detach();
}

}  // namespace
}  // namespace variables_missing_value_test
