// The item catalogue against the counts and id lists the device
// description states in places other than the catalogue rows themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Catalogue.h"

namespace core_catalogue_test {
namespace {

using Ids = std::vector<std::int32_t>;

// {1, {3, 4}, 6}: single ids and closed ranges.
Ids expand(std::initializer_list<std::pair<std::int32_t, std::int32_t>> runs) {
  // Each pair is inclusive at both ends, so {3, 4} adds 3 and 4 and {1, 1} adds just 1; a pair
  // whose first value exceeds its last adds nothing. The ids keep the order the pairs give, and
  // the tests rely on that when they compare against ascending scans.
  Ids ids;
  for (const auto& [first, last] : runs) {
    for (std::int32_t id = first; id <= last; ++id) ids.push_back(id);
  }
  return ids;
}

// Scans rows 1 through kItemCount in id order and keeps each id whose row the predicate accepts,
// so the result is ascending and compares directly with a list built by expand. Row 0 is never
// offered to the predicate.
Ids idsWhere(bool (*pick)(const CatalogueItem&)) {
  Ids ids;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (pick(kCatalogue[id])) ids.push_back(id);
  }
  return ids;
}

TEST(Catalogue, EveryIdFromOneTo584IsOneItemAndNoOtherIdIs) {
  // Row 0 exists only so that a row's index equals its id; it carries no name.
  EXPECT_EQ(kCatalogue[0].name(), nullptr);
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    // Comparing each row's id with its index catches a row that is out of order or missing,
    // because one gap would shift every later id.
    EXPECT_EQ(kCatalogue[id].id, id) << "row " << id;
    ASSERT_NE(kCatalogue[id].name(), nullptr) << "id " << id;
    // The lookup must return the table row itself, so the pointer is compared with that row's
    // address.
    EXPECT_EQ(catalogueItem(id), &kCatalogue[id]);
  }
  // 0 and 585 lie just outside the valid range, and the negative and extreme values check that the
  // bounds test holds at both ends of the integer range.
  for (const std::int32_t id : {0, -1, 585, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(catalogueItem(id), nullptr) << "id " << id;
  }
}

TEST(Catalogue, NamesAreUniqueIgnoringCaseAndUseOnlyNameCharacters) {
  std::set<std::string> folded;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    // Copied into a std::string because the name is folded to lower case in place below.
    std::string name = kCatalogue[id].name();
    // Any item whose name is shorter than 5 or longer than 43 characters fails here.
    EXPECT_GE(name.size(), 5u) << name;
    EXPECT_LE(name.size(), 43u) << name;
    // The lambda takes unsigned char so that isalnum and tolower receive a value they accept even
    // for bytes above 127; a name containing any other character, such as a dash or a space,
    // fails.
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) {
      return std::isalnum(c) || c == '_';
    })) << name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Uniqueness is checked after folding, so manu_Mode and manu_mode would count as one name, and
    // the later id is the one reported.
    EXPECT_TRUE(folded.insert(name).second) << "id " << id << " repeats " << name;
  }
}

// The ids of each kind as the dispatch tables list them.
TEST(Catalogue, KindsHoldTheIdsTheDispatchListsName) {
  // Each list is the union of closed runs, so {9, 13} contributes 9, 10, 11, 12 and 13; the sizes
  // checked at the end pin the totals, so a miscounted run shows up.
  const Ids variables = expand({{1, 1},
                                {3, 4},
                                {6, 7},
                                {9, 13},
                                {15, 32},
                                {37, 65},
                                {127, 135},
                                {140, 178},
                                {214, 216},
                                {220, 287},
                                {290, 290},
                                {421, 421},
                                {425, 428},
                                {464, 464},
                                {467, 467},
                                {472, 472},
                                {555, 556},
                                {562, 563},
                                {566, 583}});
  const Ids commands = expand({{2, 2},
                               {5, 5},
                               {8, 8},
                               {14, 14},
                               {136, 136},
                               {181, 212},
                               {217, 219},
                               {301, 420},
                               {531, 554},
                               {557, 557},
                               {561, 561}});
  const Ids methods = expand({{33, 36},
                              {74, 76},
                              {78, 87},
                              {90, 92},
                              {95, 97},
                              {99, 105},
                              {109, 114},
                              {118, 121},
                              {137, 137},
                              {213, 213},
                              {288, 289},
                              {291, 291},
                              {293, 299},
                              {429, 429},
                              {477, 484},
                              {486, 488},
                              {490, 490},
                              {558, 560},
                              {564, 565}});
  const Ids menus = expand({{66, 73},
                            {77, 77},
                            {88, 89},
                            {93, 94},
                            {98, 98},
                            {106, 108},
                            {115, 117},
                            {122, 126},
                            {138, 138},
                            {179, 180},
                            {422, 424},
                            {432, 463},
                            {465, 466},
                            {468, 471},
                            {473, 476},
                            {485, 485},
                            {489, 489},
                            {491, 530},
                            {584, 584}});
  // The block, refresh and unit ids are few enough to list directly; the map's key order fixes the
  // order in which the kinds are checked.
  const std::map<enumDDObjectKind, Ids> expected = {
      {DDKind_Variable, variables}, {DDKind_Command, commands}, {DDKind_Method, methods},
      {DDKind_Menu, menus},         {DDKind_Block, {139}},      {DDKind_Refresh, {292, 300}},
      {DDKind_Unit, {430, 431}},
  };
  std::size_t total = 0;
  for (const auto& [kind, ids] : expected) {
    // The whole catalogue is rescanned for each kind, so actual is ascending and is compared with
    // the expected list element by element.
    Ids actual;
    for (std::int32_t id = 1; id <= kItemCount; ++id) {
      if (kCatalogue[id].kind == kind) actual.push_back(id);
    }
    EXPECT_EQ(actual, ids) << "object kind " << kind;
    // total sums the expected sizes, not the actual ones.
    total += ids.size();
  }
  EXPECT_EQ(variables.size(), 207u);
  EXPECT_EQ(commands.size(), 186u);
  EXPECT_EQ(methods.size(), 70u);
  EXPECT_EQ(menus.size(), 116u);
  // 207 + 186 + 70 + 116 + 1 + 2 + 2 is 584. Each kind's list matched its scan and an item has
  // only one kind, so the seven kinds together cover every id exactly once.
  EXPECT_EQ(total, 584u);
}

TEST(Catalogue, VariableCountsPerTypeAndClassMask) {
  // Only variables are counted, and rows is keyed by the exact pair of type and class mask, so a
  // variable whose mask combined two classes would form a key of its own and make the map
  // comparison fail.
  std::map<std::pair<enumDDVariableType, std::uint32_t>, int> rows;
  std::map<enumDDVariableType, int> types;
  std::map<std::uint32_t, int> masks;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& item = kCatalogue[id];
    if (item.kind != DDKind_Variable) continue;
    ++rows[{item.type, item.classMask}];
    ++types[item.type];
    ++masks[item.classMask];
  }
  // Comparing whole maps also fails on any pair the catalogue has but this list lacks, not only on
  // a wrong count.
  const std::map<std::pair<enumDDVariableType, std::uint32_t>, int> expectedRows = {
      {{DDType_Float, VariableClass::DeviceParameter}, 18},
      {{DDType_Float, VariableClass::DynamicDeviceParameter}, 3},
      {{DDType_Float, VariableClass::Local}, 4},
      {{DDType_Signed, VariableClass::DeviceParameter}, 2},
      {{DDType_Signed, VariableClass::Local}, 13},
      {{DDType_Unsigned, VariableClass::DeviceParameter}, 58},
      {{DDType_Unsigned, VariableClass::Local}, 6},
      {{DDType_Unsigned, VariableClass::Diagnostic}, 1},
      {{DDType_Enumerated, VariableClass::DeviceParameter}, 32},
      {{DDType_Enumerated, VariableClass::DynamicDeviceParameter}, 2},
      {{DDType_Enumerated, VariableClass::Local}, 41},
      {{DDType_Enumerated, VariableClass::Diagnostic}, 1},
      {{DDType_BitEnumerated, VariableClass::DeviceParameter}, 2},
      {{DDType_BitEnumerated, VariableClass::DynamicDeviceParameter}, 5},
      {{DDType_Text, VariableClass::DeviceParameter}, 15},
      {{DDType_Text, VariableClass::Local}, 4},
  };
  EXPECT_EQ(rows, expectedRows);
  // These are the per-type sums of the pairs above, for example Float 18 + 3 + 4 = 25; the six
  // sums add up to the 207 variables counted in the kind test.
  EXPECT_EQ(types, (std::map<enumDDVariableType, int>{{DDType_Float, 25},
                                                      {DDType_Signed, 15},
                                                      {DDType_Unsigned, 65},
                                                      {DDType_Enumerated, 76},
                                                      {DDType_BitEnumerated, 7},
                                                      {DDType_Text, 19}}));
  // 127 + 68 + 10 + 2 is again 207, and the 2 diagnostic variables are the ones the test below
  // names.
  EXPECT_EQ(masks, (std::map<std::uint32_t, int>{{VariableClass::DeviceParameter, 127},
                                                 {VariableClass::Local, 68},
                                                 {VariableClass::DynamicDeviceParameter, 10},
                                                 {VariableClass::Diagnostic, 2}}));
}

TEST(Catalogue, ItemsTheOtherPartsNameByIdCarryTheirNames) {
  // Spot checks at the edges of runs and at ids named directly elsewhere; a row inserted or
  // removed before any of them moves its name and fails here.
  const std::vector<std::pair<std::int32_t, std::string>> named = {
      {1, "__KSB__phys_device_man_id"},
      {2, "read__KSB__phys_device_man_id"},
      {14, "read__KSB__profile_rev"},
      {17, "manu_unit_display"},
      {18, "manu_measuring_range"},
      {33, "meth_pre_edit_manu_unit_display"},
      {36, "meth_changed_manu_unit_display_ORV_ONLINE"},
      {139, "physical_block"},
      {222, "manu_mode"},
      {278, "manu_alarm_enable_code"},
      {292, "refresh_manu_temperature"},
      {300, "refresh_alarm_status_params"},
      {421, "dummy"},
      {430, "pv_unit_relation_0"},
      {431, "delay_unit_relation"},
      {491, "Tab_s_QL_Device_Matrix_v5"},
      {501, "Tab_s_QL_Device_Matrix_v5_ONLINE"},
      {555, "manu_mode_local"},
      {556, "manu_mode_diagnostic"},
      {561, "read_manu_alarm_enable_code_DIAGNOSTIC"},
      {562, "manu_alarm_enable_code_BACKUP"},
      {563, "manu_alarm_enable_code_DIAGNOSTIC"},
      {566, "__KSB__FDTLogingLocation"},
      {567, "_KSBGSD_SIFlag"},
      {583, "_KSBGSD_ChannelProtectionSlot02"},
      {584, "_KSBGSD_channel_module_setup"},
  };
  // Relies on the first test having found no null names; the names are compared as text.
  for (const auto& [id, name] : named) EXPECT_EQ(kCatalogue[id].name(), name) << "id " << id;
}

TEST(Catalogue, OnlyTheTwoDiagnosticCopiesAreDiagnosticVariables) {
  // The kind is tested first, so rows of other kinds are not judged by their class mask; the mask
  // must equal Diagnostic exactly.
  const Ids diagnostic = idsWhere([](const CatalogueItem& item) {
    return item.kind == DDKind_Variable && item.classMask == VariableClass::Diagnostic;
  });
  EXPECT_EQ(diagnostic, (Ids{556, 563}));
  // The two copies differ in type, which matches the single Enumerated and the single Unsigned
  // diagnostic pair in the per-type counts.
  EXPECT_EQ(kCatalogue[556].type, DDType_Enumerated);
  EXPECT_EQ(kCatalogue[563].type, DDType_Unsigned);
}

TEST(Catalogue, GsdParametersAreTheVariablesFrom567To583) {
  // The kind filter matters: 584 also starts with _KSBGSD_ but is a menu, so it stays out and the
  // run ends at 583; 566 begins with __KSB__ and is not matched either.
  const Ids gsd = idsWhere([](const CatalogueItem& item) {
    return item.kind == DDKind_Variable && std::string(item.name()).starts_with("_KSBGSD_");
  });
  // This expands to the 17 ids 567 through 583 in order.
  EXPECT_EQ(gsd, expand({{567, 583}}));
}

}  // namespace
}  // namespace core_catalogue_test
