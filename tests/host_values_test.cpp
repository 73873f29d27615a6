// Values the reference host answers getVariableValue with: per context
// value, of any kind, integer 0 where none was set.
#include <gtest/gtest.h>

#include "host_test_support.h"

namespace host_values_test {
namespace {

using hosttest::TestModuleHost;

// Asks through the repository as the module does. The id is 2 for every name, so different answers
// for a and b in one context show that the lookup goes by name and context. The unique_ptr takes
// over the returned value.
CDDCommonVariant askHost(ddhost::ReferenceHost& host, std::int32_t context, const char* name) {
  const std::unique_ptr<CDDCommonVariant> value(
      host.getRepository()->getVariableValue(context, CDDDefinition(2, name, DDKind_Variable)));
  return *value;
}

TEST(ReferenceHostValues, AnswersPerContextWithTheKindThatWasSet) {
  ddhost::ReferenceHost host;
  // -2147483647 - 1 spells the int32 minimum, since 2147483648 does not fit in an int.
  host.setValue(1, "a", std::int32_t{-2147483647 - 1});
  host.setValue(2, "a", 1.0);
  host.setValue(3, "a", true);
  host.setValue(4, "a", CStrPP("F\xFCllstand"));
  host.setValue(5, "a", std::int32_t{4});
  // The empty variant replaces the integer 4 instead of being ignored.
  host.setValue(5, "a", CDDCommonVariant());  // the last value set counts

  struct Case {
    std::int32_t context;
    const char* name;
    CDDCommonVariant expected;
  };
  // Unset pairs answer integer 0, not an empty variant. This holds for an unused context, an unset
  // name and a negative context alike.
  const Case cases[] = {
      {1, "a", std::int32_t{-2147483647 - 1}},
      {2, "a", 1.0},
      {3, "a", true},
      {4, "a", CStrPP("F\xFCllstand")},
      {5, "a", CDDCommonVariant()},
      {6, "a", std::int32_t{0}},  // context never used
      {1, "b", std::int32_t{0}},  // variable never set in a used context
      {-1, "a", std::int32_t{0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(sameVariant(askHost(host, c.context, c.name), c.expected))
        << "value of " << c.name << " in context " << c.context;
    // host.value must agree with what the module is told for every pair.
    EXPECT_TRUE(sameVariant(host.value(c.context, c.name), c.expected))
        << "value of " << c.name << " in context " << c.context;
  }
}

TEST_F(TestModuleHost, ModuleSeesTheValueOfTheRequestsContext) {
  host.setValue(1, "test_mode", std::int32_t{1});
  host.setValue(2, "test_mode", std::int32_t{0});
  // The module's validity follows test_mode in the context passed in. An unset context reads 0,
  // just like context 2.
  EXPECT_TRUE(host.calculateValidity(1, "test_level")) << "test_mode 1 in context 1";
  EXPECT_FALSE(host.calculateValidity(2, "test_level")) << "test_mode 0 in context 2";
  EXPECT_FALSE(host.calculateValidity(3, "test_level")) << "test_mode never set in context 3";
  // The last call is the module's read in context 3.
  EXPECT_EQ(host.calls().back().context, 3);
}

}  // namespace
}  // namespace host_values_test
