// Every variable: what its attribute function puts agrees with
// what registration announced, and asking again gives the same attributes.
#include <gtest/gtest.h>

#include "tests/VariableTestSupport.h"

namespace variables_standard_agreement_test {
namespace {

using variable_test::EnableState;
using variable_test::kDisabled;
using variable_test::kEnabled;

class EveryVariable : public variable_test::VariableRequests {};

TEST_F(EveryVariable, TypeCodeAndClassFlagsAgreeWithRegistration) {
  int checked = 0;
  for (const std::int32_t id : variable_test::variableIds()) {
    const char* name = kCatalogue[id].name();
    const auto* registered = dynamic_cast<const CDDVariable*>(m_host.repository().object(id));
    ASSERT_NE(registered, nullptr) << name;
    ASSERT_NE(registered->getTypeInfo(), nullptr) << name;
    auto variable = requestFresh(id);
    ASSERT_EQ(variable->getAttributesAvailable(), std::optional<bool>(true)) << name;
    ++checked;
    ASSERT_NE(variable->getTypeInfo(), nullptr) << name;
    EXPECT_EQ(variable->getTypeInfo()->getType(), registered->getTypeInfo()->getType()) << name;
    EXPECT_EQ(variable->variableClass().trueMask(), registered->variableClass().trueMask()) << name;
  }
  EXPECT_EQ(checked, 207);
}

// A host may hand the same object in again: the second request replaces
// every part (no enumerator piles up) and the object equals a fresh answer.
TEST_F(EveryVariable, RequestingTwiceGivesTheSameAttributes) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    setEnableState(state);
    for (const std::int32_t id : variable_test::variableIds()) {
      const char* name = kCatalogue[id].name();
      auto once = requestFresh(id);
      ASSERT_EQ(once->getAttributesAvailable(), std::optional<bool>(true)) << name;
      auto twice = requestFresh(id);
      m_host.calculation().CalculateAttributes1(variable_test::kContext, twice.get());
      EXPECT_TRUE(*once == *twice) << name << ", " << variable_test::describe(state);
      if (const CDDType* type = twice->getTypeInfo()) {
        EXPECT_EQ(type->enumerators().items().size(),
                  once->getTypeInfo()->enumerators().items().size())
            << name;
        EXPECT_EQ(type->bitEnumerators().items().size(),
                  once->getTypeInfo()->bitEnumerators().items().size())
            << name;
      }
    }
  }
}

}  // namespace
}  // namespace variables_standard_agreement_test
