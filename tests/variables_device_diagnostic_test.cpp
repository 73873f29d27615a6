// The diagnostic code: its 44 enumerators, each with a description and a
// help block per language, and the variable's help made of the same blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/VariableTestSupport.h"

namespace variables_device_diagnostic_test {
namespace {

using variable_test::kEnabled;

// Each code with its English title and whether it names a cause and a
// remedy, as the device manual lists them.
struct Code {
  // The enumerator value; its tag is built from this number.
  std::int32_t value;
  const char* english;
  // Whether the help block has a cause line. Together with remedy, this fixes how many lines
  // blockFaults expects.
  bool cause;
  bool remedy;
};
// Must list the codes in the variable's enumerator order, since the first test pairs entry i with
// enumerator i.
constexpr Code kCodes[] = {
    {0, "No system error present", false, false},
    {1, "EEPROM memory error", false, false},
    {2, "Invalid data", true, false},
    {3, "Download error", true, false},
    {4, "Hardware and software incompatible", true, false},
    {7, "Transmitter error", true, false},
    {8, "Sensor error", false, false},
    {10, "Temperature sensor defective", false, true},
    {17, "Sensor electrode section defective", false, true},
    {18, "Sensor membrane error", true, true},
    {20, "Signal range of sensor undershot", false, true},
    {22, "Signal range of sensor exceeded", false, true},
    {32, "Signal outside permitted slope range", true, true},
    {44, "Signal not stable", true, true},
    {57, "Main parameter above measuring range", false, true},
    {59, "Temperature below measuring range", false, true},
    {61, "Temperature above measuring range", false, true},
    {63, "Current output 1: range undershot", false, true},
    {64, "Current output 1: range exceeded", false, true},
    {65, "Current output 2: range undershot", false, true},
    {66, "Current output 2: range exceeded", false, true},
    {67, "Alarm threshold limit contactor 1 exceeded", false, true},
    {68, "Alarm threshold limit contactor 2 exceeded", false, true},
    {69, "Alarm threshold limit contactor 3 exceeded", false, true},
    {70, "Alarm threshold limit contactor 4 exceeded", false, true},
    {80, "Current output 1 span too small", true, true},
    {81, "Current output 2 span too small", true, true},
    {82, "Air pressure range undershot", true, true},
    {83, "Air pressure range exceeded", true, true},
    {100, "Current simulation active", false, false},
    {101, "Service function active", false, true},
    {102, "Manual mode active", false, false},
    {106, "Download active", false, true},
    {116, "Download error", false, true},
    {152, "Measuring signal delayed or frozen", true, true},
    {154, "Lower alarm threshold undershot", true, true},
    {155, "Upper alarm threshold exceeded", true, true},
    {156, "Actual value undershoots reference value", true, true},
    {157, "Actual value exceeds reference value", true, true},
    {162, "Controller (dosing) switches off", true, true},
    {171, "Flow in main stream too low or zero", false, true},
    {172, "Switch-off limit for current input exceeded", false, true},
    {173, "Current input < 4 mA", false, true},
    {174, "Current input > 20 mA", false, true},
};

// Formats the tag that starts every title, zero-padded to three digits. For example, 7 gives
// "E007: " and 157 gives "E157: ".
std::string tagOf(std::int32_t value) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "E%03d: ", static_cast<int>(value));
  return tag;
}

// Splits on line feeds and always keeps the text after the last one. So "a\n\n" gives {"a", "",
// ""}, and an empty block gives one empty string.
std::vector<std::string> linesOf(std::string_view block) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = block.find('\n'); end != std::string_view::npos;
       start = end + 1, end = block.find('\n', start)) {
    lines.emplace_back(block.substr(start, end - start));
  }
  lines.emplace_back(block.substr(start));
  return lines;
}

// What is wrong with one language block of a code: the title line, the
// cause and remedy lines exactly where the code has them, and the closing
// empty line.
std::vector<std::string> blockFaults(std::string_view block, const Code& code,
                                     std::string_view title, std::string_view causeWord,
                                     std::string_view remedyWord) {
  std::vector<std::string> faults;
  const std::vector<std::string> lines = linesOf(block);
  // The title, the optional cause and remedy lines, and the two empty strings that a block ending
  // in two line feeds leaves. E018 has both lines, so 3 + 1 + 1 = 5.
  const std::size_t wanted = 3 + (code.cause ? 1 : 0) + (code.remedy ? 1 : 0);
  // Returns early on a wrong count, so the indexing below never runs past the end of lines.
  if (lines.size() != wanted) return {"has " + std::to_string(lines.size()) + " lines"};
  std::size_t at = 0;
  if (lines[at++] != std::string(title)) faults.push_back("title \"" + lines[0] + "\"");
  for (const auto& [present, word] :
       {std::pair{code.cause, causeWord}, {code.remedy, remedyWord}}) {
    if (!present) continue;
    const std::string& line = lines[at++];
    // rfind at position 0 is a prefix test. The line must start with its word and carry more than
    // three characters after it, so an empty cause or remedy fails.
    if (line.rfind(word, 0) != 0 || line.size() <= word.size() + 3) {
      faults.push_back("line \"" + line + "\" should be a " + std::string(word) + "line");
    }
  }
  // The two final entries must be empty, which means the block ended with exactly two line feeds.
  if (!lines[at].empty() || !lines[at + 1].empty()) faults.push_back("no closing line feed");
  return faults;
}

std::string germanTitleOf(const std::string& description) {
  // Takes everything after the first "|de|" marker, which is four characters long.
  return description.substr(description.find("|de|") + 4);
}

class DiagnosticCode : public variable_test::VariableRequests {
 protected:
  // Every test here starts from the diagnostic-code variable, requested with writing enabled.
  void SetUp() override {
    VariableRequests::SetUp();
    m_variable = request("phys_actual_error_code", kEnabled);
  }

  // The enumerators in the variable's own order, which kCodes is matched against by index.
  const std::vector<CDDEnumerator>& enumerators() const {
    return m_variable->getTypeInfo()->enumerators().items();
  }

  std::unique_ptr<CDDVariable> m_variable;
};

TEST_F(DiagnosticCode, EachCodeHasItsTitleAndItsCauseAndRemedyLinesInBothLanguages) {
  // The count must match first, because the loop below indexes both lists by the same i.
  ASSERT_EQ(enumerators().size(), std::size(kCodes));
  for (std::size_t i = 0; i < std::size(kCodes); ++i) {
    const Code& code = kCodes[i];
    const CDDEnumerator& e = enumerators()[i];
    const std::string tag = tagOf(code.value);
    EXPECT_EQ(e.getValue(), code.value) << tag;
    const std::string description = e.getDescription()->str();
    const std::string english = tag + code.english;
    // The description must start with the English title, then two blanks, "|de|" and the same tag,
    // so both languages share one code number.
    ASSERT_EQ(description.rfind(english + "  |de|" + tag, 0), 0u) << description;
    const std::string germanTitle = germanTitleOf(description);
    EXPECT_GT(germanTitle.size(), tag.size()) << tag;
    // No further "  |" marker after the German title, so the description holds no third language.
    EXPECT_EQ(germanTitle.find("  |"), std::string::npos) << description;

    const std::string help = e.getHelp()->str();
    // The help is split at its German marker. The + 6 below skips the marker's six characters, two
    // blanks and "|de|".
    const std::size_t marker = help.find("  |de|");
    ASSERT_NE(marker, std::string::npos) << tag;
    EXPECT_THAT(blockFaults(std::string_view(help).substr(0, marker), code, english,
                            "  Cause: ", "  Remedy: "),
                ::testing::IsEmpty())
        << help;
    EXPECT_THAT(blockFaults(std::string_view(help).substr(marker + 6), code, germanTitle,
                            "  Ursache: ", "  Behebung: "),
                ::testing::IsEmpty())
        << help;
  }
}

TEST_F(DiagnosticCode, TheQuotedCodesAreWordForWord) {
  EXPECT_EQ(enumerators()[0].getDescription()->str(),
            "E000: No system error present  |de|E000: Kein Systemfehler vorhanden.");
  EXPECT_EQ(enumerators()[0].getHelp()->str(),
            "E000: No system error present\n\n  |de|E000: Kein Systemfehler vorhanden.\n\n");
  // Index 9 is E018, the tenth entry of kCodes, which has both a cause and a remedy line.
  EXPECT_EQ(enumerators()[9].getDescription()->str(),
            "E018: Sensor membrane error  |de|E018: Fehler der Membran des Sensors");
  EXPECT_EQ(enumerators()[9].getHelp()->str(),
            "E018: Sensor membrane error\n"
            "  Cause: Sensor membrane damaged (not sealed) or membrane cap not completely screwed "
            "on\n"
            "  Remedy: Replace membrane cap or completely screw on membrane cap\n\n"
            "  |de|E018: Fehler der Membran des Sensors\n"
            "  Ursache: Membran des Sensors besch\xE4"
            "digt (undicht) oder Membrankappe nicht vollst\xE4ndig aufgeschraubt\n"
            "  Behebung: Membrankappe tauschen oder Membrankappe vollst\xE4ndig zuschrauben\n\n");
}

// The variable's help runs through the codes up to E157, each language's
// blocks joined by two blanks; the later codes explain themselves alone.
TEST_F(DiagnosticCode, TheVariablesHelpIsMadeOfTheSameBlocks) {
  std::string english;
  std::string german;
  int covered = 0;
  for (const CDDEnumerator& e : enumerators()) {
    // Codes above 157 are left out of the variable's help, so only their own enumerator help
    // explains them.
    if (e.getValue() > 157) continue;
    const std::string help = e.getHelp()->str();
    const std::size_t marker = help.find("  |de|");
    // Every block except the first is preceded by two blanks in each language.
    if (covered++ > 0) {
      english += "  ";
      german += "  ";
    }
    english += help.substr(0, marker);
    german += help.substr(marker + 6);
  }
  // Thirty-nine of the 44 codes are at or below 157. The five left out are 162 and 171 to 174.
  EXPECT_EQ(covered, 39);
  const std::string help = m_variable->getHelp()->str();
  EXPECT_EQ(help, english + "  |de|" + german);
  // A worked start of the English part: E000 and E001 have no cause or remedy, so their blocks are
  // the title and "\n\n", followed by the two joining blanks.
  EXPECT_EQ(help.rfind("E000: No system error present\n\n  E001: EEPROM memory error\n\n  "
                       "E002: Invalid data\n  Cause: ",
                       0),
            0u);
  EXPECT_EQ(help.find("E162"), std::string::npos);
  EXPECT_EQ(help.find("E174"), std::string::npos);
}

// The English remedy of E032 belongs to its English block; the German part
// carries no English line at all.
TEST_F(DiagnosticCode, TheSlopeRemedyStandsInItsEnglishBlock) {
  const std::string help = m_variable->getHelp()->str();
  const std::size_t marker = help.find("  |de|");
  const std::string english = help.substr(0, marker);
  const std::string german = help.substr(marker + 6);
  const std::size_t e032 = english.find("E032: ");
  ASSERT_NE(e032, std::string::npos);
  // The + 1 steps past the line feed found before "  Remedy: ". The expected remedy text must be
  // the first remedy line after the E032 title.
  EXPECT_EQ(english.find("  Remedy: Check sensor and recalibrate\n\n", e032),
            english.find("\n  Remedy: ", e032) + 1);
  // The remedy must also come before the next code's title, so it belongs to E032 and not to a
  // later block.
  EXPECT_LT(english.find("  Remedy: Check sensor and recalibrate\n\n", e032),
            english.find("E044: "));
  for (const char* word : {"Cause: ", "Remedy: "}) {
    EXPECT_EQ(german.find(word), std::string::npos) << word;
  }
  // The first "|de|" must sit two places after the split point, so there is no earlier German
  // marker.
  EXPECT_EQ(help.find("|de|"), marker + 2) << "one German part";
}

TEST_F(DiagnosticCode, TheStatusVariablesKeepTheirBlankAndRepeatedTexts) {
  auto software = request("phys_device_software_number", kEnabled);
  // The software number's label and help are a single blank, not empty.
  EXPECT_EQ(software->getLabel()->str(), " ");
  EXPECT_EQ(software->getHelp()->str(), " ");
  auto address = request("phys_device_bus_address", kEnabled);
  EXPECT_EQ(address->getHelp()->str(), address->getLabel()->str());
  // The label carries four language parts, each starting with the same matrix position.
  EXPECT_EQ(m_variable->getLabel()->str(),
            "V8H0   Diagnostic code  |de|V8H0   Diagnose Code  |fr|V8H0   Defaut instant.  "
            "|it|V8H0   Diagnosi attuale");
}

}  // namespace
}  // namespace variables_device_diagnostic_test
