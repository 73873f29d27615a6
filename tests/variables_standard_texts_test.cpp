// The texts of every variable: the multi-language format with its listed
// three-blank exceptions, and the Windows-1252 bytes the module puts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/Text.h"
#include "tests/VariableTestSupport.h"

namespace variables_standard_texts_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using variable_test::kDisabled;
using variable_test::kEnabled;

// The texts stored with three blanks before one marker: variable, place, marker.
struct ThreeBlanks {
  const char* variable;
  // The name of a text as textsOf reports it, for example "label", "help" or "bit 0x02000000
  // description".
  const char* place;
  const char* marker;
};
// Each variable and place pair appears once. The test below fails if a listed pair is never
// actually seen with three blanks.
constexpr ThreeBlanks kThreeBlanks[] = {
    {"phys_diagnosis", "label", "|it|"},
    {"phys_diagnosis_mask", "label", "|de|"},
    {"phys_diagnosis_extension_mask", "label", "|es|"},
    {"phys_blk_dd_rev", "help", "|es|"},
    {"phys_blk_execution_time", "help", "|it|"},
    {"phys_diagnosis", "bit 0x02000000 description", "|es|"},
    {"phys_diagnosis_mask", "bit 0x02000000 description", "|es|"},
};

// A linear search through the list. An empty view means no marker may have three blanks before it
// in that text.
std::string_view threeBlankMarkerOf(std::string_view variable, std::string_view place) {
  for (const ThreeBlanks& t : kThreeBlanks) {
    if (variable == t.variable && place == t.place) return t.marker;
  }
  return {};
}

// Fixes the checker's behaviour and its exact messages. A leading "  |it|" with an empty default
// part passes. The allowed marker makes three blanks pass and two blanks fail.
TEST(MultiLanguageFormatChecker, AcceptsTheFormatAndNamesEachFault) {
  EXPECT_THAT(variable_test::formatFaults("Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  "
                                          "|es|Ignorar"),
              IsEmpty());
  EXPECT_THAT(variable_test::formatFaults("  |it|Autocompensazione errata.  |es|Error"), IsEmpty());
  EXPECT_THAT(variable_test::formatFaults("AUTO"), IsEmpty());
  EXPECT_THAT(variable_test::formatFaults("Mask   |de|Maske", "|de|"), IsEmpty());
  EXPECT_THAT(variable_test::formatFaults("Mask   |de|Maske"), ElementsAre("3 blanks before |de|"));
  EXPECT_THAT(variable_test::formatFaults("Mask  |de|Maske", "|de|"),
              ElementsAre("2 blanks before |de|"));
  EXPECT_THAT(variable_test::formatFaults("Off|de|Aus"), ElementsAre("0 blanks before |de|"));
  EXPECT_THAT(variable_test::formatFaults("Off  |fr|Non  |de|Aus"),
              ElementsAre("|de| out of order"));
  // A repeated marker is reported as out of order, so each marker may occur at most once.
  EXPECT_THAT(variable_test::formatFaults("Off  |de|Aus  |de|Aus"),
              ElementsAre("|de| out of order"));
  EXPECT_THAT(variable_test::formatFaults("Off  |en|Off"), ElementsAre("unknown marker |en|"));
  EXPECT_THAT(variable_test::formatFaults("Off  |de| Aus"), ElementsAre("blank after |de|"));
  // The offset counts from zero: in "Euro \x80" the blank sits at index 4, so the byte is reported
  // at 5.
  EXPECT_THAT(variable_test::formatFaults("Euro \x80"), ElementsAre("byte 0x00000080 at 5"));
}

class VariableTexts : public variable_test::VariableRequests {};

// Every text of every variable, in a few states, so
// that conditional enumerators are seen too.
TEST_F(VariableTexts, EveryTextKeepsTheMultiLanguageFormat) {
  // Records the exception pairs that really occurred, so the check at the end can tell a stale
  // list entry from a live one.
  std::set<std::string> threeBlanksSeen;
  int checked = 0;
  // The three manu_mode values change which conditional enumerators a variable lists, so more of
  // its texts get checked.
  for (const std::int32_t mode : {0, 1, 2}) {
    m_host.setValue(variable_test::kContext, "manu_mode", CDDCommonVariant(mode));
    for (const std::int32_t id : variable_test::variableIds()) {
      const char* name = kCatalogue[id].name();
      auto variable = requestFresh(id);
      ASSERT_EQ(variable->getAttributesAvailable(), std::optional<bool>(true)) << name;
      ++checked;
      for (const variable_test::PlacedText& t : variable_test::textsOf(*variable)) {
        const std::string_view three = threeBlankMarkerOf(name, t.place);
        EXPECT_THAT(variable_test::formatFaults(t.text, three), IsEmpty())
            << name << " " << t.place << " (manu_mode " << mode << "): \"" << t.text << "\"";
        if (!three.empty()) threeBlanksSeen.insert(std::string(name) + " " + t.place);
      }
    }
  }
  // Three modes times 207 variables gives 621 successful requests.
  EXPECT_EQ(checked, 3 * 207);
  // The listed exceptions are real texts, not just tolerated ones.
  for (const ThreeBlanks& t : kThreeBlanks) {
    // The set holds each pair at most once, so 1 means the pair was seen and 0 means it was not.
    EXPECT_EQ(threeBlanksSeen.count(std::string(t.variable) + " " + t.place), 1u)
        << t.variable << " " << t.place << " should have three blanks before " << t.marker;
  }
}

TEST_F(VariableTexts, TheTagLabelHasNoSpanishPartAndEveryOtherBlockLabelHasAllFour) {
  for (const char* name : {"phys_tag_desc", "phys_blk_reserve", "phys_target_mode",
                           "phys_disabled_state_alarm_sum", "phys_hardware_rev"}) {
    auto variable = request(name, kEnabled);
    std::vector<std::string> markers;
    // parseMultiLanguage returns the markers in the order they appear, so the vector comparison
    // checks their order as well as their presence.
    for (const auto& m : variable_test::parseMultiLanguage(variable->getLabel()->str()).markers) {
      markers.push_back(m.marker);
    }
    const std::vector<std::string> all = {"|de|", "|fr|", "|it|", "|es|"};
    const std::vector<std::string> withoutSpanish = {"|de|", "|fr|", "|it|"};
    EXPECT_EQ(markers, std::string_view(name) == "phys_tag_desc" ? withoutSpanish : all) << name;
  }
}

TEST_F(VariableTexts, NonAsciiLettersArriveAsWindows1252Bytes) {
  // The escape is split from "C" because C is a hex digit, and "\xB0C" would be read as a single
  // escape.
  EXPECT_EQ(std::string("°C"_t),
            "\xB0"
            "C");
  EXPECT_EQ(std::string("Änderung"_t),
            "\xC4"
            "nderung");

  auto alarmSum = request("phys_current_state_alarm_sum", kDisabled);
  // at(1) is the second bit enumerator, which the enumerations table gives as the 0x8000 entry. at
  // throws if that entry is missing.
  const std::string modification =
      alarmSum->getTypeInfo()->bitEnumerators().items().at(1).getDescription()->str();
  EXPECT_NE(modification.find("|de|Parametersatz-\xC4"
                              "nderung  |fr|Modification du jeu de param\xE8tres  |it|"),
            std::string::npos)
      << modification;

  auto block = request("phys_blk_object", kDisabled);
  EXPECT_EQ(block->getTypeInfo()->enumerators().items().at(0).getDescription()->str(),
            "Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  "
            "|es|Bloque f\xEDsico");

  auto software = request("phys_software_rev", kDisabled);
  EXPECT_NE(software->getLabel()->str().find("|fr|R\xE9vision logiciel  |it|"), std::string::npos);
}

}  // namespace
}  // namespace variables_standard_texts_test
