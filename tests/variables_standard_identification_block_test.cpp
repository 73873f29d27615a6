// The identification variables, the software-revision parts and the first
// physical-block parameters (ids 1 to 165): every attribute in both
// write-enable states, their enumerations, and the host calls they make.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/VariableTestSupport.h"

namespace variables_standard_identification_block_test {
namespace {

// The expected class mask of each row below is one of these three values.
constexpr std::uint32_t kParameter = VariableClass::DeviceParameter;
constexpr std::uint32_t kDynamic = VariableClass::DynamicDeviceParameter;
constexpr std::uint32_t kLocal = VariableClass::Local;

using ::testing::IsEmpty;
using variable_test::EnableState;
using variable_test::kDisabled;
using variable_test::kEnabled;
using variable_test::VariableRow;

// The label column only says whether a label is expected, and the help column holds either kHelp
// or kNoHelp (null).
constexpr bool kLabel = true;
constexpr bool kNoLabel = false;
constexpr const char* kHelp = "text";
constexpr const char* kNoHelp = nullptr;
// An empty optional: the row expects no default value.
const std::optional<CDDCommonVariant> kNone;

// name, type, size, class mask, handling, label, help, default, enumerators,
// maximum (bit-)enumerator index. Integers have the default formats and no
// range; the other types neither formats nor range.
struct Row {
  const char* name;
  enumDDVariableType type;
  std::int32_t size;
  std::uint32_t classMask;
  // A handling term such as "R", "RW", "WE" or "none". Only the tag's row uses "WE", and the
  // host-call test below picks that row out by this term alone.
  const char* handling;
  bool label;
  const char* help;
  // Empty for most rows. A few rows carry a default, such as 17 for __KSB__device_man_id or the
  // text "?" for phys_software_rev.
  std::optional<CDDCommonVariant> defaultValue;
  // The number of entries the type should hold. It agrees with the enumerations table, for example
  // 5 for __KSB__software_rev and 2 for each alarm sum.
  std::size_t enumerators;
  // Empty for types that are not enumerated. Otherwise it is the largest entry value: 4 for
  // __KSB__software_rev, whose values run from 0 to 4, and 0x8000 for the alarm sums, whose
  // entries are 0 and 0x8000.
  std::optional<std::int32_t> maxIndex;
};

// A function-local static, built on the first call and returned by reference, so every test walks
// one shared table in the same order.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"__KSB__phys_device_man_id", DDType_Signed, 2, kParameter, "R", kNoLabel, kNoHelp, kNone, 0, {}},
      {"__KSB__device_man_id",
       DDType_Signed,
       2,
       kLocal,
       "none",
       kNoLabel,
       kNoHelp,
       CDDCommonVariant(17),
       0,
       {}},
      {"__KSB__phys_device_id", DDType_Text, 16, kParameter, "R", kNoLabel, kNoHelp, kNone, 0, {}},
      {"__KSB__DD_device_id", DDType_Enumerated, 1, kLocal, "none", kNoLabel, kNoHelp, kNone, 1, 0},
      {"__KSB__phys_software_rev", DDType_Text, 16, kParameter, "R", kNoLabel, kNoHelp, kNone, 0, {}},
      {"__KSB__software_rev", DDType_Enumerated, 1, kLocal, "none", kNoLabel, kNoHelp, kNone, 5, 4},
      {"__KSB__dummy__8bit", DDType_Unsigned, 1, kParameter, "none", kNoLabel, kNoHelp, kNone, 0, {}},
      {"__KSB__dummy__16bit", DDType_Unsigned, 2, kParameter, "none", kNoLabel, kNoHelp, kNone, 0, {}},
      {"__KSB__dummy__32bit", DDType_Unsigned, 4, kParameter, "none", kNoLabel, kNoHelp, kNone, 0, {}},
      {"__KSB__phys_profile_rev", DDType_Signed, 2, kParameter, "R", kNoLabel, kNoHelp, kNone, 0, {}},
      {"__KSB__profile_rev", DDType_Enumerated, 2, kLocal, "none", kNoLabel, kNoHelp, kNone, 1,
       512},
      {"__KSB__ident_number", DDType_Enumerated, 2, kLocal, "none", kNoLabel, kNoHelp, kNone, 1,
       5400},
      {"phys_software_rev_numeric",
       DDType_Unsigned,
       2,
       kParameter,
       "R",
       kLabel,
       kNoHelp,
       CDDCommonVariant(0),
       0,
       {}},
      {"phys_software_rev_000", DDType_Unsigned, 1, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_software_rev_001", DDType_Unsigned, 1, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_software_rev_002", DDType_Unsigned, 1, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_software_rev_003", DDType_Unsigned, 1, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_software_rev_004", DDType_Unsigned, 1, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_software_rev_005", DDType_Unsigned, 1, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_software_rev_006", DDType_Unsigned, 1, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_software_rev_rest", DDType_Text, 10, kParameter, "R", kLabel, kNoHelp, kNone, 0, {}},
      {"phys_blk_reserve", DDType_Unsigned, 1, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_blk_object", DDType_Enumerated, 1, kParameter, "R", kLabel, kHelp, kNone, 1, 1},
      {"phys_blk_parent_class", DDType_Enumerated, 1, kParameter, "R", kLabel, kHelp, kNone, 1, 1},
      {"phys_blk_class", DDType_Enumerated, 1, kParameter, "R", kLabel, kHelp, kNone, 1, 250},
      {"phys_blk_dd_reference", DDType_Unsigned, 4, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_blk_dd_rev", DDType_Unsigned, 2, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_blk_profile", DDType_Unsigned, 2, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_blk_profile_rev", DDType_Enumerated, 2, kParameter, "R", kLabel, kHelp, kNone, 1, 512},
      {"phys_blk_execution_time", DDType_Unsigned, 1, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_blk_highest_rel_offset", DDType_Unsigned, 2, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_blk_index_view_1", DDType_Unsigned, 2, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_blk_num_view_lists", DDType_Unsigned, 1, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_st_rev", DDType_Unsigned, 2, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
      {"phys_tag_desc", DDType_Text, 32, kParameter, "WE", kLabel, kHelp, kNone, 0, {}},
      {"phys_strategy", DDType_Unsigned, 2, kParameter, "RW", kLabel, kHelp, kNone, 0, {}},
      {"phys_alert_key", DDType_Unsigned, 1, kParameter, "RW", kLabel, kHelp, kNone, 0, {}},
      {"phys_target_mode", DDType_Enumerated, 1, kParameter, "RW", kLabel, kHelp, kNone, 1, 8},
      {"phys_actual_mode", DDType_Enumerated, 1, kDynamic, "R", kLabel, kHelp, kNone, 1, 8},
      {"phys_permitted_mode", DDType_BitEnumerated, 1, kParameter, "R", kLabel, kHelp, kNone, 1, 8},
      {"phys_normal_mode", DDType_Enumerated, 1, kParameter, "R", kLabel, kHelp, kNone, 1, 8},
      {"phys_current_state_alarm_sum", DDType_BitEnumerated, 2, kDynamic, "R", kLabel, kHelp, kNone,
       2, 0x8000},
      {"phys_unacknowledged_state_alarm_sum", DDType_BitEnumerated, 2, kDynamic, "R", kLabel, kHelp,
       kNone, 2, 0x8000},
      {"phys_unreported_state_alarm_sum", DDType_BitEnumerated, 2, kDynamic, "R", kLabel, kHelp,
       kNone, 2, 0x8000},
      {"phys_disabled_state_alarm_sum", DDType_BitEnumerated, 2, kDynamic, "R", kLabel, kHelp, kNone,
       2, 0x8000},
      {"phys_software_rev",
       DDType_Text,
       16,
       kParameter,
       "R",
       kLabel,
       kHelp,
       CDDCommonVariant("?"),
       0,
       {}},
      {"phys_hardware_rev", DDType_Text, 16, kParameter, "R", kLabel, kHelp, kNone, 0, {}},
  };
  return table;
}

// Expands a short Row into a full VariableRow. Signed rows get "%d" and unsigned rows get "%u",
// and the same pointer fills both format slots. Integers also get -1 in the slot after the
// default, which the Row comment treats as no range, while every other type gets nullopt there.
// For example, __KSB__phys_device_man_id becomes "%d", "%d", -1, and phys_tag_desc becomes null,
// null, nullopt.
VariableRow fullRow(const Row& r) {
  const bool integer = r.type == DDType_Signed || r.type == DDType_Unsigned;
  // Non-integers are tested first, so only Signed and Unsigned reach the choice between "%d" and
  // "%u".
  const char* format = !integer ? nullptr : r.type == DDType_Signed ? "%d" : "%u";
  return VariableRow{
      r.name,       r.type,       r.size,         r.classMask,
      r.handling,   r.label,      r.help,         nullptr,
      format,       format,       r.defaultValue, integer ? std::optional(-1) : std::nullopt,
      std::nullopt, std::nullopt, r.enumerators,  r.maxIndex};
}

// The values and default-language descriptions of an enumeration, in order.
struct Enumeration {
  const char* name;
  // Each pair is a value and its expected default-language description, in the order the type
  // should list them.
  std::vector<std::pair<std::uint32_t, std::string>> entries;
};

// Only enumerated and bit-enumerated variables appear here. The 16-character padded descriptions
// keep their trailing blanks, because they are compared exactly after defaultPart, which cuts only
// at a run of two blanks followed by a bar.
const std::vector<Enumeration>& enumerations() {
  static const std::vector<Enumeration> table = {
      {"__KSB__DD_device_id", {{0, "ORV5X7P         "}}},
      {"__KSB__software_rev",
       {{0, "2.2             "},
        {1, "2.3             "},
        {2, "2.4             "},
        {3, "2.42            "},
        {4, "2.45            "}}},
      {"__KSB__profile_rev", {{512, "2.0"}}},
      {"__KSB__ident_number", {{5400, "Aquentra M / ORV 5x7 / PA / V2.40...V2.41"}}},
      {"phys_blk_object", {{1, "Physical Block"}}},
      {"phys_blk_parent_class", {{1, "Transmitter"}}},
      {"phys_blk_class", {{250, "Not used"}}},
      {"phys_blk_profile_rev", {{512, "2.0"}}},
      {"phys_target_mode", {{8, "AUTO"}}},
      {"phys_actual_mode", {{8, "AUTO"}}},
      {"phys_permitted_mode", {{0x8, "AUTO"}}},
      {"phys_normal_mode", {{8, "AUTO"}}},
      {"phys_current_state_alarm_sum", {{0x0, "No Alarm"}, {0x8000, "Parameter modification"}}},
      {"phys_unacknowledged_state_alarm_sum",
       {{0x0, "No Alarm"}, {0x8000, "Parameter modification"}}},
      {"phys_unreported_state_alarm_sum", {{0x0, "No Alarm"}, {0x8000, "Parameter modification"}}},
      {"phys_disabled_state_alarm_sum", {{0x0, "No Alarm"}, {0x8000, "Parameter modification"}}},
  };
  return table;
}

// The text itself, or its default-language part when it has more languages.
std::string defaultPart(const std::string& text) {
  // Finds the first two blanks that come right before a bar and keeps only what precedes them.
  // "Physical Block  |de|..." gives "Physical Block". A text that opens with "  |it|" gives an
  // empty string. A three-blank text such as "Mask   |de|Maske" keeps one trailing blank: "Mask ".
  const std::size_t marker = text.find("  |");
  return marker == std::string::npos ? text : text.substr(0, marker);
}

// The fixture inherits m_host and the request helpers from VariableRequests.
class IdentificationAndBlockVariables : public variable_test::VariableRequests {};

TEST_F(IdentificationAndBlockVariables, EveryAttributeMatchesItsRowInBothEnableStates) {
  // Each row is checked under both enable states. The state is also passed to rowMismatches, so an
  // expected handling can depend on it.
  for (const EnableState state : {kEnabled, kDisabled}) {
    for (const Row& row : rows()) {
      auto variable = request(row.name, state);
      // A null answer would crash the dereference below, so the test stops here instead.
      ASSERT_NE(variable, nullptr);
      // rowMismatches returns a container of difference descriptions. An empty one means every
      // field agrees, and on failure gmock prints each difference it holds.
      EXPECT_THAT(variable_test::rowMismatches(*variable, fullRow(row), state), IsEmpty())
          << row.name << ", " << variable_test::describe(state);
    }
  }
}

TEST_F(IdentificationAndBlockVariables, OnlyTheTagAsksTheHostForAValue) {
  for (const Row& row : rows()) {
    // The log is cleared before each request, so the comparison below sees only the calls this one
    // request made.
    m_host.clearCalls();
    request(row.name, kDisabled);
    // In the disabled state, only the "WE" row is expected to ask the host anything: first
    // getRepository, then the value of manu_alarm_enable_code. Every other row must make no call
    // at all.
    const bool we = std::string_view(row.handling) == "WE";
    std::vector<std::string> calls;
    for (const ddhost::HostCall& call : m_host.calls()) calls.push_back(call.describe());
    const std::vector<std::string> expected =
        we ? std::vector<std::string>{"getRepository", "getVariableValue manu_alarm_enable_code"}
           : std::vector<std::string>{};
    // The whole vectors are compared, so any extra call, missing call or change of order fails.
    EXPECT_EQ(calls, expected) << row.name;
  }
}

TEST_F(IdentificationAndBlockVariables, EnumerationsHoldTheirEntriesInOrderWithEmptyHelp) {
  // Plain enumerators are collected first and bit enumerators after them, into one list. A type
  // holding both kinds would therefore have to list its plain entries first in the table.
  for (const Enumeration& e : enumerations()) {
    auto variable = request(e.name, kDisabled);
    ASSERT_NE(variable, nullptr);
    const CDDType* type = variable->getTypeInfo();
    ASSERT_NE(type, nullptr) << e.name;
    std::vector<std::pair<std::uint32_t, std::string>> entries;
    for (const CDDEnumerator& n : type->enumerators().items()) {
      // A missing value becomes -1, which the cast turns into 0xFFFFFFFF. That value matches no
      // table entry, so the comparison below fails rather than the test crashing.
      entries.emplace_back(static_cast<std::uint32_t>(n.getValue().value_or(-1)),
                           defaultPart(n.getDescription()->str()));
      EXPECT_EQ(n.getHelp()->str(), "") << e.name;
    }
    for (const CDDBitEnumerator& b : type->bitEnumerators().items()) {
      entries.emplace_back(static_cast<std::uint32_t>(b.getValue()),
                           defaultPart(b.getDescription()->str()));
      EXPECT_EQ(b.getHelp()->str(), "") << e.name;
      // Each bit enumerator must carry a method reference, and it must equal a default-constructed
      // definition.
      ASSERT_NE(b.getMethod(), nullptr) << e.name;
      EXPECT_EQ(*b.getMethod(), CDDDefinition()) << e.name;
    }
    // This exact vector comparison checks the count, the order and every value and description
    // together.
    EXPECT_EQ(entries, e.entries) << e.name;
  }
}

TEST_F(IdentificationAndBlockVariables, SoftwareRevisionPartsShareOneFiveLanguageLabel) {
  // The accented letters are single Windows-1252 bytes written as escapes, and each language part
  // is preceded by two blanks and its marker.
  const std::string label =
      "Software Revision  |de|Software-Revision  |fr|R\xE9vision logiciel  |it|Versione "
      "software  |es|Revisi\xF3n de software";
  // Only some of the parts are sampled: the numeric one, the first and last numbered ones, and the
  // rest text.
  for (const char* name : {"phys_software_rev_numeric", "phys_software_rev_000",
                           "phys_software_rev_006", "phys_software_rev_rest"}) {
    auto variable = request(name, kDisabled);
    // The whole multi-language string is compared, markers included, not just its default part.
    EXPECT_EQ(variable->getLabel()->str(), label) << name;
  }
}

}  // namespace
}  // namespace variables_standard_identification_block_test
