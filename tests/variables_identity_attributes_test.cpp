// The physical block's manufacturer, identity, diagnosis and administration
// parameters (ids 166 to 178): every attribute in both write-enable states,
// the host calls they make, and host faults passing through them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/FaultSweep.h"
#include "tests/VariableTestSupport.h"

namespace variables_identity_attributes_test {
namespace {

constexpr std::uint32_t kParameter = VariableClass::DeviceParameter;
constexpr std::uint32_t kDynamic = VariableClass::DynamicDeviceParameter;

using ::testing::Each;
using ::testing::IsEmpty;
using variable_test::EnableState;
using variable_test::kDisabled;
using variable_test::kEnabled;
using variable_test::VariableRow;

constexpr std::int32_t kMinInt32 = -2147483647 - 1;

const std::optional<CDDCommonVariant> kNoDefault;

// Every one has a label and a help text, and no unit, range or format of its
// own; the integers have the default formats and no range.
VariableRow row(const char* name, enumDDVariableType type, std::int32_t size,
                std::uint32_t classMask, const char* handling,
                std::optional<CDDCommonVariant> defaultValue = kNoDefault,
                std::size_t enumerators = 0, std::optional<std::int32_t> maxIndex = {}) {
  const bool integer = type == DDType_Unsigned;
  const char* format = integer ? "%u" : nullptr;
  return VariableRow{
      name,         type,         size,         classMask,
      handling,     true,         "text",       nullptr,
      format,       format,       defaultValue, integer ? std::optional(-1) : std::nullopt,
      std::nullopt, std::nullopt, enumerators,  maxIndex};
}

const std::vector<VariableRow>& rows() {
  static const std::vector<VariableRow> table = {
      row("phys_manufacturer_id", DDType_Enumerated, 2, kParameter, "R", CDDCommonVariant(17), 117, 0),
      row("phys_device_id", DDType_Text, 16, kParameter, "R", CDDCommonVariant("ORV5X7P")),
      row("phys_serial_num", DDType_Text, 16, kParameter, "R"),
      row("phys_diagnosis", DDType_BitEnumerated, 4, kDynamic, "R", kNoDefault, 17, kMinInt32),
      row("phys_diagnosis_mask", DDType_BitEnumerated, 4, kParameter, "R", kNoDefault, 16, kMinInt32),
      row("phys_diagnosis_extension", DDType_Text, 6, kParameter, "R"),
      row("phys_diagnosis_extension_mask", DDType_Text, 6, kParameter, "R"),
      row("phys_device_certification", DDType_Text, 16, kParameter, "RW"),
      row("phys_security_locking", DDType_Unsigned, 2, kParameter, "RW"),
      row("phys_factory_reset", DDType_Unsigned, 2, kParameter, "W"),
      row("phys_descriptor", DDType_Text, 32, kParameter, "WE"),
      row("phys_message", DDType_Text, 32, kParameter, "WE"),
      row("phys_install_date", DDType_Text, 8, kParameter, "WE"),
  };
  return table;
}

bool writeEnabled(const VariableRow& row) { return std::string_view(row.handling) == "WE"; }

std::int32_t idOf(std::string_view name) {
  for (const std::int32_t id : variable_test::variableIds()) {
    if (name == kCatalogue[id].name()) return id;
  }
  return 0;
}

class IdentityVariables : public variable_test::VariableRequests {};

TEST_F(IdentityVariables, EveryAttributeMatchesItsRowInBothEnableStates) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    for (const VariableRow& row : rows()) {
      auto variable = request(row.name, state);
      ASSERT_NE(variable, nullptr);
      EXPECT_THAT(variable_test::rowMismatches(*variable, row, state), IsEmpty())
          << row.name << ", " << variable_test::describe(state);
      EXPECT_EQ(variable->getPreEditActions(), nullptr) << row.name;
      EXPECT_EQ(variable->getPostEditActions(), nullptr) << row.name;
    }
  }
}

// The factory reset can be written and never read: the flag is put false,
// not merely left out.
TEST_F(IdentityVariables, TheFactoryResetIsWriteOnly) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    auto reset = request("phys_factory_reset", state);
    EXPECT_EQ(reset->getHandling(DDHandling_Write), true) << variable_test::describe(state);
    EXPECT_EQ(reset->getHandling(DDHandling_Read), false) << variable_test::describe(state);
  }
}

TEST_F(IdentityVariables, OnlyTheThreeFreeTextsAskForTheEnableCodeOncePerRequest) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    for (const VariableRow& row : rows()) {
      const std::vector<std::string> expected =
          writeEnabled(row)
              ? std::vector<std::string>{"getRepository", "getVariableValue manu_alarm_enable_code"}
              : std::vector<std::string>{};
      EXPECT_EQ(callsOfRequest(row.name, state), expected)
          << row.name << ", " << variable_test::describe(state);
      for (const ddhost::HostCall& call : m_host.calls()) {
        if (call.operation == ddhost::Operation::GetVariableValue) {
          EXPECT_EQ(call.context, variable_test::kContext) << row.name;
        }
      }
    }
  }
}

// The enable code is read anew at every request: a change shows at once, and
// a value of another kind never enables writing.
TEST_F(IdentityVariables, TheFreeTextsFollowEachChangeOfTheEnableCode) {
  for (const VariableRow& row : rows()) {
    if (!writeEnabled(row)) continue;
    EXPECT_EQ(variable_test::handlingTerm(*request(row.name, kEnabled)), "RW") << row.name;
    EXPECT_EQ(variable_test::handlingTerm(*request(row.name, kDisabled)), "R") << row.name;
    EXPECT_EQ(variable_test::handlingTerm(*request(row.name, kEnabled)), "RW") << row.name;
    m_host.setValue(variable_test::kContext, "manu_alarm_enable_code",
                    CDDCommonVariant(std::to_string(kWriteEnableCode).c_str()));
    EXPECT_EQ(variable_test::handlingTerm(*requestFresh(idOf(row.name))), "R")
        << row.name << " with the code as a text";
  }
}

// A second request on the same object starts afresh: no enumerator piles up.
TEST_F(IdentityVariables, ARepeatedRequestOnTheSameObjectGivesTheSameAttributes) {
  for (const VariableRow& row : rows()) {
    auto first = request(row.name, kEnabled);
    std::unique_ptr<CDDObject> again(first->clone());
    m_host.calculation().CalculateAttributes1(variable_test::kContext, again.get());
    EXPECT_TRUE(*again == *first) << row.name;
  }
}

// A fault of the host at any of its calls leaves the request; the
// sanitizer build checks that nothing leaks on the way.
TEST_F(IdentityVariables, HostFaultsPassThroughTheFreeTexts) {
  for (const VariableRow& row : rows()) {
    if (!writeEnabled(row)) continue;
    for (const ddhost::Operation operation :
         {ddhost::Operation::GetRepository, ddhost::Operation::GetVariableValue}) {
      for (const ddhost::FailureKind kind :
           {ddhost::FailureKind::RuntimeError, ddhost::FailureKind::Integer}) {
        const ddhost::FaultSweep sweep =
            ddhost::sweepFaults(m_host, operation, kind, [&] { request(row.name, kEnabled); });
        EXPECT_EQ(sweep.callsWithoutFault, 1) << row.name;
        EXPECT_THAT(sweep.outcomes, Each(ddhost::FaultOutcome::ReachedCaller)) << row.name;
      }
    }
  }
}

}  // namespace
}  // namespace variables_identity_attributes_test
