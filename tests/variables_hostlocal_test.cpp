// The host-local auxiliary variables as the host receives them: mode memory,
// bar-display limits, menu pointers and the logging location.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/VariableTestSupport.h"
#include "tests/variables_local_test_support.h"

namespace variables_hostlocal_test {
namespace {

using local_variable_test::expectedLocalVariable;
using local_variable_test::expectSameVariable;
using local_variable_test::kLocal;
using ::testing::IsEmpty;
using variable_test::kContext;
using variable_test::kDisabled;
using variable_test::kEnabled;
using variable_test::VariableRow;

// The fixture adds nothing to variable_test::VariableRequests, so request and m_host used below
// come from that base.
class HostLocalVariables : public variable_test::VariableRequests {};

// Labels and enumerator texts as Windows-1252 bytes.
const char* const kPointerLabel = "Configuration is in menu:  |de|Konfiguration folgt in Men\xFC:";

// One expected host-local variable: the attribute row plus the two texts the row does not cover,
// both compared verbatim.
struct HostLocalCase {
  VariableRow row;
  // Expected label; the empty string stands for the unlabelled dummy and logging-location
  // variables.
  const char* label;
  const char* enumerator;  // the one enumerator's description, or nullptr
};

// The table is built on the first call through a function-local static and returned by reference,
// so every test iterates the same entries in the same order and tags each failure with the row's
// name.
const std::vector<HostLocalCase>& hostLocalCases() {
  // clang-format off
  static const std::vector<HostLocalCase> cases = {
      {{.name = "last_manu_mode", .type = DDType_Unsigned, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%u", .editFormat = "%u",
        .defaultValue = 0, .maxRangeNo = -1},
       "last_units", nullptr},
      {{.name = "changed_by_user", .type = DDType_Unsigned, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%u", .editFormat = "%u",
        .defaultValue = 0, .maxRangeNo = -1},
       "changed_by_user", nullptr},
      {{.name = "dummy", .type = DDType_Enumerated, .size = 1, .classMask = kLocal,
        .handling = "none", .labelText = false, .help = nullptr, .defaultValue = 0,
        .enumeratorCount = 0, .maxIndex = 0},
       "", nullptr},
      {{.name = "pv_lower_limit", .type = DDType_Float, .classMask = kLocal, .handling = "none",
        .help = nullptr, .displayFormat = "%G", .editFormat = "%G", .defaultValue = 0.0,
        .maxRangeNo = -1},
       "PV lower limit", nullptr},
      {{.name = "pv_upper_limit", .type = DDType_Float, .classMask = kLocal, .handling = "none",
        .help = nullptr, .displayFormat = "%G", .editFormat = "%G", .defaultValue = 600.0,
        .maxRangeNo = -1},
       "PV upper limit", nullptr},
      {{.name = "temp_lower_limit", .type = DDType_Float, .classMask = kLocal, .handling = "none",
        .help = nullptr, .displayFormat = "%G", .editFormat = "%G", .defaultValue = -10.0,
        .maxRangeNo = -1},
       "Temperature lower limit", nullptr},
      {{.name = "temp_upper_limit", .type = DDType_Float, .classMask = kLocal, .handling = "none",
        .help = nullptr, .displayFormat = "%G", .editFormat = "%G", .defaultValue = 60.0,
        .maxRangeNo = -1},
       "Temperature upper limit", nullptr},
      {{.name = "var_QL_Device_Matrix_v3_ref", .type = DDType_Enumerated, .size = 1,
        .classMask = kLocal, .handling = "R", .help = "", .defaultValue = 0, .enumeratorCount = 1,
        .maxIndex = 0},
       kPointerLabel,
       "Device -> Contact output -> Relay function  |de|Ger\xE4t -> Kontakt Ausgang -> "
       "Kontaktfunktion"},
      {{.name = "var_QL_Device_Matrix_v4_ref", .type = DDType_Enumerated, .size = 1,
        .classMask = kLocal, .handling = "R", .help = "", .defaultValue = 0, .enumeratorCount = 1,
        .maxIndex = 0},
       kPointerLabel,
       "Device -> Contact output -> Function settings  |de|Ger\xE4t -> Kontakt Ausgang -> "
       "Einstellungen"},
      {{.name = "var_alarm_error_ref", .type = DDType_Enumerated, .size = 1, .classMask = kLocal,
        .handling = "R", .help = "", .defaultValue = 0, .enumeratorCount = 1, .maxIndex = 0},
       kPointerLabel, "Device -> Alarm relays  |de|Ger\xE4t -> Alarm Relais"},
      {{.name = "__KSB__FDTLogingLocation", .type = DDType_Text, .size = 32, .classMask = kLocal,
        .handling = "RW", .labelText = false, .help = nullptr},
       "", nullptr},
  };
  // clang-format on
  return cases;
}

// Each case is requested in the disabled state, checked against its row, texts and edit actions,
// then compared with a request in another context and with a recomputation on the same object.
TEST_F(HostLocalVariables, EachVariableHasItsAttributesWhateverTheState) {
  for (const HostLocalCase& c : hostLocalCases()) {
    const std::string name = c.row.name;
    // The call log is cleared per case so that the empty-calls check sees only this variable's
    // request.
    m_host.clearCalls();
    auto variable = request(name, kDisabled);
    EXPECT_THAT(variable_test::rowMismatches(*variable, c.row, kDisabled), IsEmpty()) << name;
    // A host-local variable must be built without a single call to the host, not even a repository
    // lookup.
    EXPECT_THAT(m_host.calls(), IsEmpty()) << name << " asked the host for something";
    EXPECT_EQ(variable->getLabel()->str(), c.label) << name;
    const auto& entries = variable->getTypeInfo()->enumerators().items();
    // Only the three menu-pointer cases name an enumerator; the block is skipped when the list
    // does not hold exactly one entry, so it never indexes an empty list.
    if (c.enumerator != nullptr && entries.size() == 1) {
      // The single enumerator's value 0 agrees with the row's default value 0 and maxIndex 0.
      EXPECT_EQ(entries[0].getValue(), 0) << name;
      EXPECT_EQ(entries[0].getDescription()->str(), c.enumerator) << name;
      EXPECT_EQ(entries[0].getHelp()->str(), "") << name;
    }
    // pv_upper_limit is the one case with a pre-edit method, which its own test below checks in
    // full.
    if (name != "pv_upper_limit") {
      EXPECT_EQ(variable->getPreEditActions(), nullptr) << name;
    }
    // No host-local variable has post-edit actions.
    EXPECT_EQ(variable->getPostEditActions(), nullptr) << name;
    // Every text the variable carries is checked for multi-language format faults; place names
    // where the text sits so that a failure points at it.
    for (const auto& text : variable_test::textsOf(*variable)) {
      EXPECT_THAT(variable_test::formatFaults(text.text), IsEmpty())
          << name << " " << text.place << ": " << text.text;
    }

    // Another context with other values, and a second request on the same
    // object, change nothing and pile nothing up.
    auto other = request(name, kEnabled, kContext + 1);
    EXPECT_TRUE(*other == *variable) << name << " differs in another context";
    // The attributes are calculated again into the already filled object; a calculation that
    // appended instead of starting over would duplicate enumerators and fail the comparison.
    m_host.calculation().CalculateAttributes1(kContext, other.get());
    EXPECT_TRUE(*other == *variable) << name << " differs after a second request";
  }
}

// The expected object is built by hand with id 566: empty label, read and write both set true, a
// 32-byte text type, and attributes marked available.
TEST_F(HostLocalVariables, LoggingLocationIsAnUnlabelledWritableText) {
  auto expected = expectedLocalVariable(566, "__KSB__FDTLogingLocation");
  expected->putLabel("");
  expected->putHandling(DDHandling_Write, true);
  expected->putHandling(DDHandling_Read, true);
  auto type = std::make_unique<CDDType>(DDType_Text);
  type->putSize(32);
  // release() gives up the unique_ptr's ownership, so the type is not deleted when type leaves
  // scope while the variable still points to it.
  expected->setTypeInfo(type.release());
  expected->putAttributesAvailable(true);

  expectSameVariable(*request("__KSB__FDTLogingLocation", kDisabled), *expected, "");
}

// Besides its Float type with scaling 1.0, %G formats, maxRangeNo -1 and default 600.0, the
// variable carries a pre-edit list holding one method.
TEST_F(HostLocalVariables, PvUpperLimitSetsItselfBeforeAnEdit) {
  auto expected = expectedLocalVariable(426, "pv_upper_limit");
  expected->putLabel("PV upper limit");
  auto type = std::make_unique<CDDType>(DDType_Float);
  type->putScalingFactor(1.0);
  type->putDisplayFormat("%G");
  type->putEditFormat("%G");
  type->putMaxRangeNo(-1);
  type->putDefaultValue(CDDCommonVariant(600.0));
  expected->setTypeInfo(type.release());
  auto preEdit = std::make_unique<CDDDefinitionList>();
  // The single pre-edit entry is method definition 429, meth_set_pv_upper_limit.
  preEdit->Add(CDDDefinition(429, "meth_set_pv_upper_limit", DDKind_Method), -1, -1);
  expected->setPreEditActions(preEdit.release());
  expected->putAttributesAvailable(true);

  expectSameVariable(*request("pv_upper_limit", kDisabled), *expected, "");
}

}  // namespace
}  // namespace variables_hostlocal_test
