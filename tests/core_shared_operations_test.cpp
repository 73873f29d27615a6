// The operations the item functions share: reading current values through
// the host, resetting class and handling flags, joining and comparing texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/StrOps.h"
#include "host/ReferenceHost.h"
#include "tests/core_test_support.h"

namespace core_shared_operations_test {
namespace {

// Id 222 is manu_mode. Each fetch makes its own getRepository and getVariableValue in context 9,
// so the value changed between reads shows up in the second result as a distinct variant.
TEST(SharedOperations, EveryReadAsksTheHostAnewInTheRequestsContext) {
  ddhost::ReferenceHost host;
  CAttributeCalculation calculation;
  calculation.Init(&host);
  calculation.RegisterItems();
  host.setValue(9, "manu_mode", 2);
  host.clearCalls();
  {
    // Both returned variants are used only inside the keeper's block.
    CObjectKeeper keeper;
    const CDDCommonVariant* first =
        AttributeCalculationProbe::fetchCurrentValue(calculation, keeper, 9, 222);
    host.setValue(9, "manu_mode", 1);
    const CDDCommonVariant* second =
        AttributeCalculationProbe::fetchCurrentValue(calculation, keeper, 9, 222);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getInt(), 2);
    EXPECT_EQ(second->getInt(), 1);
  }
  std::vector<std::string> calls;
  for (const ddhost::HostCall& call : host.calls()) {
    calls.push_back(call.describe());
    if (call.operation == ddhost::Operation::GetVariableValue) {
      EXPECT_EQ(call.context, std::optional<std::int32_t>(9));
    }
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"getRepository", "getVariableValue manu_mode",
                                             "getRepository", "getVariableValue manu_mode"}));
}

// Exactly these ten class flags become false and the others stay unset, for both the variable and
// the method class. Clearing the handling sets write and read to false. The calculation has no
// host, and none is called.
TEST(SharedOperations, ClearingPutsTheTenClassFlagsAndBothHandlingFlagsFalse) {
  core_test::QuietHost host;
  CAttributeCalculation calculation;
  const std::vector<std::int32_t> cleared = {2, 15, 14, 9, 10, 11, 16, 13, 18, 12};

  CDDVariable variable(CDDDefinition(222, "manu_mode", DDKind_Variable));
  AttributeCalculationProbe::clearClassInfo(calculation, variable.getClass());
  CDDMethod method(CDDDefinition(74, "CommError_IgnoreAllErrors", DDKind_Method));
  AttributeCalculationProbe::clearMethodClassInfo(calculation, method.getClass());
  for (std::int32_t flag = 0; flag < kClassFlagCount; ++flag) {
    const bool isCleared = std::find(cleared.begin(), cleared.end(), flag) != cleared.end();
    const std::optional<bool> expected = isCleared ? std::optional<bool>(false) : std::nullopt;
    EXPECT_EQ(variable.variableClass().getClassInfo(flag), expected) << "variable flag " << flag;
    EXPECT_EQ(method.methodClass().getClassInfo(flag), expected) << "method flag " << flag;
  }

  AttributeCalculationProbe::clearHandling(calculation, &variable);
  EXPECT_EQ(variable.getHandling(DDHandling_Write), std::optional<bool>(false));
  EXPECT_EQ(variable.getHandling(DDHandling_Read), std::optional<bool>(false));
  EXPECT_EQ(host.calls, 0);
}

// operator+ joins CStrPP with CStrPP or plain text on either side, including empty operands, and
// leaves both operands unchanged.
TEST(TextOperators, JoinInOrderAndLeaveTheOperandsAlone) {
  const CStrPP prefix(":   0,  0 : ");
  const CStrPP name("manu_mode");
  EXPECT_EQ((prefix + name).str(), ":   0,  0 : manu_mode");
  EXPECT_EQ((prefix + "text").str(), ":   0,  0 : text");
  EXPECT_EQ(("C:\\dir\\" + name).str(), "C:\\dir\\manu_mode");
  EXPECT_EQ((CStrPP() + "alone").str(), "alone");
  EXPECT_EQ((CStrPP() + CStrPP()).str(), "");
  EXPECT_EQ(prefix.str(), ":   0,  0 : ");
  EXPECT_EQ(name.str(), "manu_mode");
}

// Comparison with plain text works from either side and is case sensitive, so "Manu_mode" differs
// from manu_mode. An empty CStrPP equals "".
TEST(TextOperators, CompareWithPlainText) {
  const CStrPP name("manu_mode");
  EXPECT_FALSE(name != "manu_mode");
  EXPECT_TRUE(name != "manu_mode_local");
  EXPECT_TRUE(name != "");
  EXPECT_TRUE("manu_mode" == name);
  EXPECT_FALSE("Manu_mode" == name);
  EXPECT_TRUE("" == CStrPP());
}

}  // namespace
}  // namespace core_shared_operations_test
