#pragma once
// Shared by the tests of the host-local variables (communication-error
// settings, GSD parameters, auxiliary variables): rows and expected objects
// of variables of the local class.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/ItemJson.h"
#include "tests/VariableTestSupport.h"

namespace local_variable_test {

// The class of a local variable: flag 12.
inline constexpr std::uint32_t kLocal = VariableClass::Local;

// The object a host expects to start from: the definition, and the class
// flags as every attribute function leaves them (the ten cleared, then the
// local flag set).
inline std::unique_ptr<CDDVariable> expectedLocalVariable(std::int32_t id, const char* name) {
  auto variable = std::make_unique<CDDVariable>(CDDDefinition(id, name, DDKind_Variable));
  for (const enumDDVariableClassType flag :
       {DDClass_Flag2, DDClass_Flag15, DDClass_DeviceParameter, DDClass_Dynamic, DDClass_Diagnostic,
        DDClass_Flag11, DDClass_Flag16, DDClass_Flag13, DDClass_Flag18, DDClass_Local}) {
    variable->getClass()->putClassInfo(flag, false);
  }
  variable->getClass()->putClassInfo(DDClass_Local, true);
  return variable;
}

// Exactly equal; the JSON comparison shows where they differ.
inline void expectSameVariable(const CDDVariable& actual, const CDDVariable& expected,
                               const std::string& state) {
  EXPECT_EQ(ddhost::itemJson(actual).dump(2), ddhost::itemJson(expected).dump(2)) << state;
  EXPECT_TRUE(actual == expected) << expected.getcDefinition().getName().str() << ", " << state;
}

}  // namespace local_variable_test
