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

namespace {

using local_variable_test::expectedLocalVariable;
using local_variable_test::expectSameVariable;
using ::testing::IsEmpty;
using variable_test::kContext;
using variable_test::kDisabled;
using variable_test::kEnabled;
using variable_test::VariableRow;

class HostLocalVariables : public variable_test::VariableRequests {};

VariableRow localRow(const char* name, enumDDVariableType type, std::optional<std::int32_t> size,
                     const char* label) {
  return local_variable_test::localRow(name, type, size, *label != '\0');
}

VariableRow byteRow(const char* name, const char* label) {
  VariableRow row = localRow(name, DDType_Unsigned, 1, label);
  row.displayFormat = "%u";
  row.editFormat = "%u";
  row.defaultValue = CDDCommonVariant(0);
  row.maxRangeNo = -1;
  return row;
}

VariableRow limitRow(const char* name, const char* label, double defaultValue) {
  VariableRow row = localRow(name, DDType_Float, std::nullopt, label);
  row.displayFormat = "%G";
  row.editFormat = "%G";
  row.defaultValue = CDDCommonVariant(defaultValue);
  row.maxRangeNo = -1;
  return row;
}

VariableRow enumerationRow(const char* name, const char* label, std::size_t entries) {
  VariableRow row = localRow(name, DDType_Enumerated, 1, label);
  row.defaultValue = CDDCommonVariant(0);
  row.enumeratorCount = entries;
  row.maxIndex = 0;
  return row;
}

VariableRow menuPointerRow(const char* name) {
  VariableRow row = enumerationRow(name, "Configuration is in menu:", 1);
  row.help = "";
  row.handling = "R";
  return row;
}

VariableRow logLocationRow() {
  VariableRow row = localRow("__KSB__FDTLogingLocation", DDType_Text, 32, "");
  row.handling = "RW";
  return row;
}

// Labels and enumerator texts as Windows-1252 bytes.
const char* const kPointerLabel = "Configuration is in menu:  |de|Konfiguration folgt in Men\xFC:";

struct HostLocalCase {
  VariableRow row;
  const char* label;
  const char* enumerator;  // the one enumerator's description, or nullptr
};

const std::vector<HostLocalCase>& cases() {
  static const std::vector<HostLocalCase> cases = {
      {byteRow("last_manu_mode", "last_units"), "last_units", nullptr},
      {byteRow("changed_by_user", "changed_by_user"), "changed_by_user", nullptr},
      {enumerationRow("dummy", "", 0), "", nullptr},
      {limitRow("pv_lower_limit", "PV lower limit", 0.0), "PV lower limit", nullptr},
      {limitRow("pv_upper_limit", "PV upper limit", 600.0), "PV upper limit", nullptr},
      {limitRow("temp_lower_limit", "Temperature lower limit", -10.0), "Temperature lower limit",
       nullptr},
      {limitRow("temp_upper_limit", "Temperature upper limit", 60.0), "Temperature upper limit",
       nullptr},
      {menuPointerRow("var_QL_Device_Matrix_v3_ref"), kPointerLabel,
       "Device -> Contact output -> Relay function  |de|Ger\xE4t -> Kontakt Ausgang -> "
       "Kontaktfunktion"},
      {menuPointerRow("var_QL_Device_Matrix_v4_ref"), kPointerLabel,
       "Device -> Contact output -> Function settings  |de|Ger\xE4t -> Kontakt Ausgang -> "
       "Einstellungen"},
      {menuPointerRow("var_alarm_error_ref"), kPointerLabel,
       "Device -> Alarm relays  |de|Ger\xE4t -> Alarm Relais"},
      {logLocationRow(), "", nullptr},
  };
  return cases;
}

TEST_F(HostLocalVariables, EachVariableHasItsAttributesWhateverTheState) {
  for (const HostLocalCase& c : cases()) {
    const std::string name = c.row.name;
    m_host.clearCalls();
    auto variable = request(name, kDisabled);
    EXPECT_THAT(variable_test::rowMismatches(*variable, c.row, kDisabled), IsEmpty()) << name;
    EXPECT_THAT(m_host.calls(), IsEmpty()) << name << " asked the host for something";
    EXPECT_EQ(variable->getLabel()->str(), c.label) << name;
    const auto& entries = variable->getTypeInfo()->enumerators().items();
    if (c.enumerator != nullptr && entries.size() == 1) {
      EXPECT_EQ(entries[0].getValue(), 0) << name;
      EXPECT_EQ(entries[0].getDescription()->str(), c.enumerator) << name;
      EXPECT_EQ(entries[0].getHelp()->str(), "") << name;
    }
    if (name != "pv_upper_limit") {
      EXPECT_EQ(variable->getPreEditActions(), nullptr) << name;
    }
    EXPECT_EQ(variable->getPostEditActions(), nullptr) << name;
    for (const auto& text : variable_test::textsOf(*variable)) {
      EXPECT_THAT(variable_test::formatFaults(text.text), IsEmpty())
          << name << " " << text.place << ": " << text.text;
    }

    // Another context with other values, and a second request on the same
    // object, change nothing and pile nothing up.
    auto other = request(name, kEnabled, kContext + 1);
    EXPECT_TRUE(*other == *variable) << name << " differs in another context";
    m_host.calculation().CalculateAttributes1(kContext, other.get());
    EXPECT_TRUE(*other == *variable) << name << " differs after a second request";
  }
}

TEST_F(HostLocalVariables, LoggingLocationIsAnUnlabelledWritableText) {
  auto expected = expectedLocalVariable(566, "__KSB__FDTLogingLocation");
  expected->putLabel("");
  expected->putHandling(DDHandling_Write, true);
  expected->putHandling(DDHandling_Read, true);
  auto type = std::make_unique<CDDType>(DDType_Text);
  type->putSize(32);
  expected->setTypeInfo(type.release());
  expected->putAttributesAvailable(true);

  expectSameVariable(*request("__KSB__FDTLogingLocation", kDisabled), *expected, "");
}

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
  preEdit->Add(CDDDefinition(429, "meth_set_pv_upper_limit", DDKind_Method), -1, -1);
  expected->setPreEditActions(preEdit.release());
  expected->putAttributesAvailable(true);

  expectSameVariable(*request("pv_upper_limit", kDisabled), *expected, "");
}

}  // namespace
