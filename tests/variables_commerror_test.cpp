// The communication-error settings as the host receives them: 26 Ignore/Check
// range settings, the show-ignored-errors switch and the two delays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/VariableTestSupport.h"
#include "tests/variables_local_test_support.h"

namespace variables_commerror_test {
namespace {

using local_variable_test::expectedLocalVariable;
using local_variable_test::expectSameVariable;
using local_variable_test::kLocal;
using ::testing::IsEmpty;
using variable_test::kDisabled;
using variable_test::kEnabled;
using variable_test::VariableRow;

// Shared fixture for every test below; each test goes through its request() and m_host.
class CommErrorVariables : public variable_test::VariableRequests {};

// Each range setting and the default-language name of its error.
struct RangeSetting {
  // Variable name whose last two hex groups give the first and last code of the range.
  const char* name;
  // Default-language text that the label must start with, in the module's byte encoding.
  const char* error;
};

// 26 entries in table order; rows(), isRangeSetting() and the label test all iterate over it.
const RangeSetting kRanges[] = {
    {"CommError_0000_009F", "Error Reserved"},
    {"CommError_00A0_00A0", "Read Error"},
    {"CommError_00A1_00A1", "Write Error"},
    {"CommError_00A2_00A2", "Module Failure"},
    {"CommError_00A3_00A7", "Application Reserved"},
    {"CommError_00A8_00A8", "Version Conflict"},
    {"CommError_00A9_00A9", "Feature Not Supported"},
    {"CommError_00AA_00AF", "Application User Specific"},
    {"CommError_00B0_00B0", "Invalid Index"},
    {"CommError_00B1_00B1", "Write Length Error"},
    {"CommError_00B2_00B2", "Invalid Slot"},
    {"CommError_00B3_00B3", "Type Conflict"},
    {"CommError_00B4_00B4", "Invalid Area"},
    {"CommError_00B5_00B5", "State Conflict"},
    {"CommError_00B6_00B6", "Access Denied"},
    {"CommError_00B7_00B7", "Invalid Range"},
    {"CommError_00B8_00B8", "Invalid Parameter"},
    {"CommError_00B9_00B9", "Invalid Type"},
    {"CommError_00BA_00BF", "Access User Specific"},
    {"CommError_00C0_00C0", "Read Constrain Conflict"},
    {"CommError_00C1_00C1", "Write Constrain Conflict"},
    {"CommError_00C2_00C2", "Resource Busy"},
    {"CommError_00C3_00C3", "Resource Unavailable"},
    {"CommError_00C4_00C7", "Resource Reserved"},
    {"CommError_00C8_00CF", "Resource User Specific"},
    {"CommError_00D0_00FF", "User Specific"},
};

// clang-format off
std::vector<VariableRow> rows() {
  // 29 rows in all: the 26 range settings, then the switch, then the two delays.
  std::vector<VariableRow> rows;
  for (const RangeSetting& range : kRanges) {
    // Range settings have no default value in the row, and an empty help text.
    rows.push_back({.name = range.name, .type = DDType_Enumerated, .size = 1, .classMask = kLocal,
                    .handling = "none", .help = "", .enumeratorCount = 2, .maxIndex = 1});
  }
  // Unlike the range settings, the switch has a default of 1 and a maxIndex of 0.
  rows.push_back({.name = "CommError_ShowIgnoredErrors", .type = DDType_Enumerated, .size = 1,
                  .classMask = kLocal, .handling = "none", .defaultValue = 1,
                  .enumeratorCount = 2, .maxIndex = 0});
  for (const char* name : {"CommError_Delay_Read", "CommError_Delay_Write"}) {
    // The two delays share every attribute and differ only in name.
    rows.push_back({.name = name, .type = DDType_Unsigned, .size = 4, .classMask = kLocal,
                    .handling = "none", .unit = "ms", .displayFormat = "%u", .editFormat = "%u",
                    .defaultValue = 0, .maxRangeNo = -1});
  }
  return rows;
}
// clang-format on

bool isRangeSetting(std::string_view name) {
  // Linear search over kRanges; it is used only on the 29 row names.
  for (const RangeSetting& range : kRanges) {
    if (name == range.name) return true;
  }
  return false;
}

// The language markers of a text, e.g. "|fr||it||es|".
std::string markersOf(const std::string& text) {
  // Concatenates the markers in the order parseMultiLanguage finds them, so both order and
  // duplicates show in the result.
  std::string markers;
  for (const auto& m : variable_test::parseMultiLanguage(text).markers) markers += m.marker;
  return markers;
}

// Returns the text between marker and the next "  |", or "" if the marker is absent. For example,
// "A  |fr|B  |it|C" with "|fr|" gives "B". For the last language, find returns npos, the length
// wraps to a huge value, and substr stops at the end of the text.
std::string languagePart(const std::string& text, const std::string& marker) {
  const std::size_t start = text.find(marker);
  if (start == std::string::npos) return "";
  const std::size_t end = text.find("  |", start + marker.size());
  return text.substr(start + marker.size(), end - start - marker.size());
}

TEST_F(CommErrorVariables, EachSettingHasItsAttributesWhateverTheState) {
  for (const VariableRow& row : rows()) {
    m_host.clearCalls();
    auto variable = request(row.name, kDisabled);
    EXPECT_THAT(variable_test::rowMismatches(*variable, row, kDisabled), IsEmpty()) << row.name;
    // The attributes are constant, so building them must not read any value from the host.
    EXPECT_THAT(m_host.calls(), IsEmpty()) << row.name << " asked the host for something";

    // Another context with other values, and a second request on the same
    // object, change nothing and pile nothing up.
    auto other = request(row.name, kEnabled, variable_test::kContext + 1);
    EXPECT_TRUE(*other == *variable) << row.name << " differs in another context";
    // Calculating again on the same object must not append a second copy of enumerators or texts.
    m_host.calculation().CalculateAttributes1(variable_test::kContext, other.get());
    EXPECT_TRUE(*other == *variable) << row.name << " differs after a second request";
  }
}

TEST_F(CommErrorVariables, RangeSettingsNameTheirErrorAndOfferIgnoreAndCheck) {
  // Compared as Windows-1252 bytes, independent of the module's conversion.
  const std::string ignore = "Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar";
  const std::string check =
      "Check  |de|Pr\xFC"
      "fen  |fr|Contr\xF4"
      "ler  |it|Verifica  |es|Comprobar";
  for (const RangeSetting& range : kRanges) {
    auto variable = request(range.name, kDisabled);
    const std::string label = variable->getLabel()->str();
    const std::string error = range.error;
    // The default-language part ends at the first "  |". If there is no marker, npos makes it the
    // whole label.
    EXPECT_EQ(label.substr(0, label.find("  |")), error) << range.name;
    // Range labels carry no German part, only French, Italian and Spanish.
    EXPECT_EQ(markersOf(label), "|fr||it||es|") << range.name << ": " << label;
    // French and Italian keep the error's name and explain it in brackets.
    for (const char* marker : {"|fr|", "|it|"}) {
      EXPECT_THAT(languagePart(label, marker), ::testing::StartsWith(error + " ("))
          << range.name << " " << marker;
    }
    const auto& entries = variable->getTypeInfo()->enumerators().items();
    // Exactly two entries: value 0 is Ignore and value 1 is Check.
    ASSERT_EQ(entries.size(), 2u) << range.name;
    EXPECT_EQ(entries[0].getValue(), 0) << range.name;
    EXPECT_EQ(entries[0].getDescription()->str(), ignore) << range.name;
    EXPECT_EQ(entries[1].getValue(), 1) << range.name;
    EXPECT_EQ(entries[1].getDescription()->str(), check) << range.name;
  }
}

TEST_F(CommErrorVariables, TextsFollowTheMultiLanguageFormat) {
  for (const VariableRow& row : rows()) {
    auto variable = request(row.name, kDisabled);
    const bool isRange = isRangeSetting(row.name);
    for (const auto& text : variable_test::textsOf(*variable)) {
      EXPECT_THAT(variable_test::formatFaults(text.text), IsEmpty())
          << row.name << " " << text.place << ": " << text.text;
      // Empty texts and the unit "ms" have no language parts, so only their format is checked.
      if (text.text.empty() || text.place == "unit") continue;
      const char* languages =
          isRange && text.place == "label" ? "|fr||it||es|" : "|de||fr||it||es|";
      EXPECT_EQ(markersOf(text.text), languages) << row.name << " " << text.place;
    }
  }
}

TEST_F(CommErrorVariables, DelayReadIsAnUnlimitedMillisecondValue) {
  // The whole expected object is built by hand, so expectSameVariable also catches attributes that
  // rows() does not cover.
  auto expected = expectedLocalVariable(64, "CommError_Delay_Read");
  expected->putLabel(
      "Delay Read  |de|Leseverz\xF6"
      "gerung  |fr|D\xE9"
      "lai de lecture  |it|Ritardo di lettura  |es|Retardo de lectura");
  expected->putHelp(
      "Delay after every Read Command  |de|Verz\xF6"
      "gerung nach jedem Lesebefehl  |fr|D\xE9"
      "lai apr\xE8"
      "s chaque commande de lecture  |it|Ritardo dopo ogni comando di lettura  |es|Retardo "
      "despu\xE9"
      "s de cada comando de lectura");
  expected->putConstantUnit("ms");
  auto type = std::make_unique<CDDType>(DDType_Unsigned);
  type->putSize(4);
  // The scaling factor of 1.0 is part of the expected type even though rows() does not state it.
  type->putScalingFactor(1.0);
  type->putDisplayFormat("%u");
  type->putEditFormat("%u");
  // As in rows(), maxRangeNo is -1, and no min or max is set.
  type->putMaxRangeNo(-1);
  type->putDefaultValue(CDDCommonVariant(0));
  expected->setTypeInfo(type.release());
  expected->putAttributesAvailable(true);

  // The attributes are the same whether writes are enabled or disabled.
  for (const auto state : {kEnabled, kDisabled}) {
    expectSameVariable(*request("CommError_Delay_Read", state), *expected,
                       variable_test::describe(state));
  }
}

}  // namespace
}  // namespace variables_commerror_test
