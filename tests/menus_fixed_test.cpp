// The menus with fixed entries: what holds over the whole set (counts,
// marks, access, label languages, the menu graph), the online-twin rule with
// exactly its deviations, a few lists whose order or marks matter, and that
// no state or context changes a fixed menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/MenuTestSupport.h"

namespace menus_fixed_test {
namespace {

using menu_test::entriesOf;
using menu_test::isConditional;
using menu_test::isReadOnly;
using menu_test::list;
using menu_test::menuNames;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Adds nothing to menu_test::MenuRequests; the tests use its request, m_host and helpers as they
// stand.
class FixedMenus : public menu_test::MenuRequests {};

// The language tags a label carries, e.g. "de,fr,it".
std::string languagesOf(const std::string& label) {
  // Tags are appended in the fixed order de, fr, it, es, whatever their order in the label. So a
  // label holding "|it|" before "|de|" yields "de,it", and a label with none yields the empty
  // string, which the whole-set test counts as a group of its own.
  std::string tags;
  for (const char* tag : {"|de|", "|fr|", "|it|", "|es|"}) {
    if (label.find(tag) == std::string::npos) continue;
    if (!tags.empty()) tags += ",";
    // tag + 1 skips the leading bar and the length 2 drops the trailing one, so "|fr|" contributes
    // "fr".
    tags += std::string(tag + 1, 2);
  }
  return tags;
}

// Walks every menu once, asserting per-menu invariants and tallying entries by kind, read-only
// marks, access values and label language sets. The tallies are compared with fixed totals only
// after the loop.
TEST_F(FixedMenus, WholeSetCountsMarksAccessAndLanguages) {
  std::map<enumDDObjectKind, int> entriesByKind;
  int readOnly = 0;
  std::map<int, int> menusByAccess;
  std::map<std::string, int> labelsByLanguages;
  for (const std::string& name : menuNames()) {
    const auto menu = request(name);
    // ASSERT ends the test at the first missing menu or field, because the following lines
    // dereference it.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getAttributesAvailable(), true) << name;
    ASSERT_NE(menu->getLabel(), nullptr) << name;
    EXPECT_FALSE(menu->getLabel()->str().empty()) << name;
    ASSERT_TRUE(menu->getAccess().has_value()) << name;
    ASSERT_NE(menu->getMenuItems(), nullptr) << name;
    EXPECT_FALSE(menu->getMenuItems()->entries().empty()) << name;
    // Help text is expected on exactly these two menus and on no other. The next three checks pin
    // the read and write actions to one menu each in the same way.
    const bool hasHelp = name == "OnlineDialog_reset" || name == "Page_reset";
    EXPECT_EQ(menu->getHelp() != nullptr, hasHelp) << name;
    EXPECT_EQ(menu->getPreReadActions() != nullptr, name == "download_variables") << name;
    EXPECT_EQ(menu->getPreWriteActions() != nullptr, name == "upload_variables") << name;
    EXPECT_EQ(menu->getPostWriteActions() != nullptr, name == "upload_variables") << name;
    // Access and labels are tallied before the conditional skip, so conditional menus still count
    // in both maps: 62 + 54 = 116 and 43 + 55 + 9 + 9 = 116.
    ++menusByAccess[*menu->getAccess()];
    ++labelsByLanguages[languagesOf(menu->getLabel()->str())];
    // Entries of conditional menus stay out of the kind and mark tallies, which is why the totals
    // below subtract their branch entries.
    if (isConditional(name)) continue;
    for (const CDDMenuItemListEntry& e : menu->getMenuItems()->entries()) {
      const enumDDObjectKind kind = e.item.getDefinition().getKind();
      ++entriesByKind[kind];
      // Only the read-only mark is ever put, and only on variables.
      const std::optional<bool> mark = e.item.getQualification(kQualificationReadOnly);
      EXPECT_NE(mark, std::optional<bool>(false)) << name;
      if (isReadOnly(e.item)) {
        ++readOnly;
        EXPECT_EQ(kind, DDKind_Variable) << name << ": " << e.item.getDefinition().getName().str();
      }
      // Every counted entry carries -1 in both first and second.
      EXPECT_EQ(e.first, -1) << name;
      EXPECT_EQ(e.second, -1) << name;
    }
  }
  // 809 entries in all: the 146 that the conditional menus' branches can
  // make (36 + 79 + 31 variables, 4 of them marked) are not counted here.
  EXPECT_EQ(entriesByKind[DDKind_Variable], 668 - 146);
  EXPECT_EQ(entriesByKind[DDKind_Menu], 99);
  EXPECT_EQ(entriesByKind[DDKind_Method], 42);
  // 257 read-only marks in all; 4 of them sit in conditional branches, so 253 are counted here.
  EXPECT_EQ(readOnly, 257 - 4);
  // Keys are raw access values as ints, each mapped to the number of menus that have it.
  EXPECT_EQ(menusByAccess, (std::map<int, int>{{0, 62}, {1, 54}}));
  EXPECT_EQ(labelsByLanguages, (std::map<std::string, int>{
                                   {"de,fr,it,es", 43}, {"de,fr,it", 55}, {"de", 9}, {"", 9}}));
}

// A twin has its offline menu's label, access online, and the same entries
// and marks with every sub-menu that has a twin replaced by it; the
// deviations are exactly these.
TEST_F(FixedMenus, OnlineTwinsFollowTheirOfflineMenuWithExactlyTheListedDeviations) {
  const std::vector<std::string> names = menuNames();
  const std::set<std::string> menus(names.begin(), names.end());
  // Maps an offline entry to the name it should have in the twin. If a menu named base + "_ONLINE"
  // exists, the suffix goes onto the entry itself, so a leading '*' is kept: "*Tab_x" becomes
  // "*Tab_x_ONLINE". Entries without a twin, variables among them, come back unchanged.
  const auto twinName = [&menus](const std::string& entry) {
    const bool marked = entry.starts_with('*');
    const std::string name = marked ? entry.substr(1) : entry;
    return menus.count(name + "_ONLINE") != 0 ? entry + "_ONLINE" : entry;
  };
  // Takes its list by value, so stripping each leading '*' leaves the caller's list intact.
  const auto unmarked = [](std::vector<std::string> entries) {
    for (std::string& e : entries) {
      if (e.starts_with('*')) e.erase(0, 1);
    }
    return entries;
  };
  // count_if returns a difference type, which is why the difference below is held in a long.
  const auto marks = [](const std::vector<std::string>& entries) {
    return std::count_if(entries.begin(), entries.end(),
                         [](const std::string& e) { return e.starts_with('*'); });
  };
  std::map<std::string, std::string> deviations;
  int twins = 0;
  for (const std::string& twin : names) {
    // Only names ending in "_ONLINE" are twins, and 7 is that suffix's length. The offline menu is
    // dereferenced without a null check, so every twin needs its offline counterpart.
    if (!twin.ends_with("_ONLINE")) continue;
    ++twins;
    const std::string offlineName = twin.substr(0, twin.size() - 7);
    const auto offline = request(offlineName);
    const auto online = request(twin);
    EXPECT_EQ(offline->getLabel()->str(), online->getLabel()->str()) << twin;
    EXPECT_EQ(online->getHelp(), nullptr) << twin;
    // Both sides are compared as optionals, so a missing access fails the comparison rather than
    // throwing.
    EXPECT_EQ(offline->getAccess(), std::optional(DDAccess_Offline)) << twin;
    EXPECT_EQ(online->getAccess(), std::optional(DDAccess_Online)) << twin;
    std::vector<std::string> expected = entriesOf(*offline);
    std::transform(expected.begin(), expected.end(), expected.begin(), twinName);
    const std::vector<std::string> actual = entriesOf(*online);
    // Exact matches record nothing; only differing twins land in deviations.
    if (actual == expected) continue;
    const long markDifference = marks(actual) - marks(expected);
    // Equal names in equal order mean the lists differ only in marks, and the sign gives the
    // direction. A zero difference (marks moved between entries) is reported as "more marks".
    if (unmarked(actual) == unmarked(expected)) {
      deviations[twin] = markDifference < 0 ? "fewer marks" : "more marks";
    } else {
      // Otherwise both signed differences are recorded, e.g. "-1 entries, 0 marks" for one entry
      // fewer and an equal mark count. std::to_string writes growth as "1", not "+1".
      deviations[twin] =
          std::to_string(static_cast<long>(actual.size()) - static_cast<long>(expected.size())) +
          " entries, " + std::to_string(markDifference) + " marks";
    }
  }
  // Every twin not listed below must match its offline menu exactly, marks included.
  EXPECT_EQ(twins, 31);
  EXPECT_EQ(deviations, (std::map<std::string, std::string>{
                            {"Tab_s_QL_Device_Matrix_v1_ONLINE", "fewer marks"},
                            {"Tab_s_QL_Device_Matrix_v3_ONLINE", "fewer marks"},
                            {"Tab_s_QL_Device_Matrix_v4_ONLINE", "fewer marks"},
                            {"Tab_s_QL_Device_Matrix_v8_ONLINE", "fewer marks"},
                            {"Tab_m_QL_Device_Matrix_v8_ONLINE", "fewer marks"},
                            {"Tab_s_QL_Device_Matrix_v9_ONLINE", "1 entries, 2 marks"},
                            {"Tab_m_PA_Profil_ONLINE", "-1 entries, 0 marks"},
                        }));
  // The host's two root menus are a pair of the same kind.
  EXPECT_EQ(entriesOf(*request("DTM_offline_root_menu")),
            entriesOf(*request("Table_Main_Specialist")));
  // The online root compares to the twin of the table the offline root matches.
  EXPECT_EQ(entriesOf(*request("DTM_online_root_menu")),
            entriesOf(*request("Table_Main_Specialist_ONLINE")));
}

// The menus that list other menus form a graph without cycles, at most four
// menus deep; 27 menus are listed by no other.
TEST_F(FixedMenus, MenuGraphHasTwentySevenRootsAndIsAtMostFourDeep) {
  // subMenus[name] on the next lines creates an empty list for each menu, so menus that list no
  // sub-menu are still keys and can be roots.
  std::map<std::string, std::vector<std::string>> subMenus;
  std::set<std::string> listed;
  for (const std::string& name : menuNames()) {
    subMenus[name];
    const auto menu = request(name);
    for (const CDDMenuItemListEntry& e : menu->getMenuItems()->entries()) {
      // Only entries of kind menu become edges; variables and methods are leaves.
      if (e.item.getDefinition().getKind() != DDKind_Menu) continue;
      subMenus[name].push_back(e.item.getDefinition().getName().str());
      listed.insert(e.item.getDefinition().getName().str());
    }
  }
  // A root is any menu that no menu lists, including menus with no sub-menus at all.
  std::set<std::string> roots;
  for (const auto& [name, _] : subMenus) {
    if (listed.count(name) == 0) roots.insert(name);
  }
  EXPECT_EQ(roots, (std::set<std::string>{"Menu_CommError",
                                          "Menu_CommError_Delay",
                                          "Menu_File",
                                          "Menu_Help",
                                          "Menu_S_Options",
                                          "Menu_Main_Specialist",
                                          "Menu_Main_Maintenance",
                                          "Page_diagnosis_phys_block",
                                          "OnlineDialog_reset",
                                          "Page_reset",
                                          "OnlineWindow_yt",
                                          "Table_Main_Specialist",
                                          "Table_Main_Maintenance",
                                          "Table_Main_Specialist_ONLINE",
                                          "Table_Main_Maintenance_ONLINE",
                                          "Tab_s_QL_Device_Matrix_v4",
                                          "Tab_s_QL_Device_Matrix_v4_ONLINE",
                                          "download_variables",
                                          "upload_variables",
                                          "DTM_offline_root_menu",
                                          "DTM_online_root_menu",
                                          "DTM_observe_menu",
                                          "DTM_trend_menu",
                                          "DTM_diagnosis_menu",
                                          "DTM_Reset_menu",
                                          "DTM_lock_unlock_menu",
                                          "_KSBGSD_channel_module_setup"}));
  // Depth in menus of the longest path from a menu; a cycle would exceed 116.
  std::function<int(const std::string&, int)> depth = [&](const std::string& menu, int seen) {
    // seen counts the menus on the current path. There are 116 menus, so an acyclic path never
    // exceeds 116. A cycle would push seen past that and return it unchanged, so the result would
    // exceed 116 instead of recursing forever.
    if (seen > 116) return seen;
    int deepest = 0;
    // A menu with no sub-menus leaves deepest at 0 and has depth 1, so a root listing one such
    // menu has depth 2.
    for (const std::string& sub : subMenus[menu]) deepest = std::max(deepest, depth(sub, seen + 1));
    return 1 + deepest;
  };
  int deepest = 0;
  for (const std::string& root : roots) deepest = std::max(deepest, depth(root, 1));
  // 4 means the longest chain is a root, a sub-menu, a sub-sub-menu and one more level.
  EXPECT_EQ(deepest, 4);
}

// Lists whose order, repeats or marks the tables above cannot see.
TEST_F(FixedMenus, ListsInTheirOrderWithTheirMarks) {
  // Each case gives a menu and its exact entry list as one comma-separated string that list
  // splits. As in entriesOf, a leading '*' marks an entry.
  const struct {
    const char* menu;
    const char* entries;
  } kCases[] = {
      {"Menu_File",
       "std_Save,SEPARATOR,std_Eigenschaften,SEPARATOR,std_Comparison,SEPARATOR,std_Print,"
       "std_PrintPreview,std_PrintSetup,std_PageSetup,std_Schriftfelder,SEPARATOR,std_Exit"},
      {"Page_CommError_General",
       "CommError_Delay_Read,CommError_Delay_Write,CommError_ShowIgnoredErrors,"
       "CommError_DefaultHandling,CommError_CheckAllErrors,CommError_IgnoreAllErrors"},
      {"Page_CommError_Other", "CommError_0000_009F,CommError_00D0_00FF"},
      {"Page_set_temperature_absolute", "manu_temperature_process_entry,*manu_temperature_offset"},
      {"Page_set_temperature_relative", "*manu_temperature_process_entry,manu_temperature_offset"},
      {"Page_diagnose_code", "manu_alarm_error_code_select"},
      {"Page_alarm_status",
       "*manu_alarm_error_code_select,manu_alarm_error_state,manu_alarm_contact_enabled,"
       "manu_alarm_cleaning_trigger"},
      {"Page_diagnosis_general",
       "*phys_tag_desc,phys_manufacturer_id,phys_device_id,phys_serial_num,phys_software_rev,"
       "phys_hardware_rev,*phys_install_date,phys_actual_error_code"},
      {"OnlineDialog_select_relay_function",
       "*manu_relay_select_relay,*manu_relay_function,manu_relay_enabled,SEPARATOR,"
       "method_select_relay,method_select_relay_function"},
      {"Bar_yt_unavailable", "manu_meas_value_main"},
      {"Tab_s_ident_device",
       "phys_manufacturer_id,phys_device_id,phys_serial_num,phys_software_rev,phys_hardware_rev,"
       "phys_install_date,phys_st_rev"},
      {"Tab_m_ident_device",
       "phys_manufacturer_id,phys_device_id,phys_serial_num,phys_software_rev,phys_hardware_rev,"
       "*phys_install_date,phys_st_rev"},
      {"Tab_m_ident_opunit", "*phys_tag_desc,phys_descriptor,phys_message"},
      {"Tab_s_ident_opunit_ONLINE", "phys_tag_desc,phys_descriptor,phys_message"},
      {"Tab_s_certificates", "*phys_device_certification"},
      {"Tab_m_PA_Profil", "Tab_m_ident,Tab_s_certificates"},
      {"Tab_m_PA_Profil_ONLINE", "Tab_m_ident_ONLINE"},
      {"Tab_s_QL_Device_Matrix_v1",
       "manu_salinity,*manu_temperature_process_entry,"
       "*manu_temperature_offset"},
      {"Tab_s_QL_Device_Matrix_v1_ONLINE",
       "manu_salinity,manu_temperature_process_entry,manu_temperature_offset"},
      {"Tab_m_QL_Device_Matrix_v1_ONLINE",
       "*manu_salinity,*manu_temperature_process_entry,*manu_temperature_offset"},
      {"Tab_s_QL_Std_Matrix",
       "Tab_s_QL_Device_Matrix_v0,Tab_s_QL_Device_Matrix_v1,Tab_s_QL_Device_Matrix_v3,"
       "Tab_s_QL_Device_Matrix_v5,Tab_s_QL_Device_Matrix_v7,Tab_s_QL_Device_Matrix_v8,"
       "Tab_s_QL_Device_Matrix_v9,Tab_s_QL_Device_Matrix_vA"},
      {"Tab_m_QL_Std_Matrix_ONLINE",
       "Tab_m_QL_Device_Matrix_v0_ONLINE,Tab_m_QL_Device_Matrix_v1_ONLINE,"
       "Tab_m_QL_Device_Matrix_v3_ONLINE,Tab_m_QL_Device_Matrix_v4_ONLINE,"
       "Tab_m_QL_Device_Matrix_v5_ONLINE,Tab_m_QL_Device_Matrix_v7_ONLINE,"
       "Tab_m_QL_Device_Matrix_v8_ONLINE,Tab_m_QL_Device_Matrix_v9_ONLINE,"
       "Tab_m_QL_Device_Matrix_vA_ONLINE"},
      {"Tab_s_QL_Device_Matrix_v0",
       "*manu_meas_value_main,*manu_meas_value_temperature,manu_mode,manu_unit_display,"
       "manu_pressure_compensation,manu_altitude,manu_measuring_range,"
       "manu_damping_measure_value,*manu_analog_value"},
      {"Tab_m_QL_Device_Matrix_v3",
       "*manu_relay_select_relay,*manu_relay_function,"
       "*manu_relay_enabled"},
      {"Tab_s_QL_Device_Matrix_v8",
       "phys_actual_error_code,manu_alarm_contact_type,manu_alarm_delay_unit,manu_alarm_delay,"
       "*manu_alarm_error_code_select,*manu_alarm_error_state,*manu_alarm_contact_enabled,"
       "*manu_alarm_cleaning_trigger,manu_alarm_enable_code"},
      {"Tab_m_QL_Device_Matrix_v8_ONLINE",
       "*phys_actual_error_code,*manu_alarm_contact_type,*manu_alarm_delay_unit,"
       "*manu_alarm_delay,*manu_alarm_error_code_select,*manu_alarm_error_state,"
       "*manu_alarm_contact_enabled,*manu_alarm_cleaning_trigger,manu_alarm_enable_code"},
      {"Tab_s_QL_Device_Matrix_v9_ONLINE",
       "manu_hold_configuration,manu_hold_time,*manu_s_version_enabled,"
       "*manu_cleaning_function_enabled,manu_reset_device"},
      {"Tab_s_QL_Device_Matrix_v9",
       "manu_hold_configuration,manu_hold_time,manu_s_version_enabled,"
       "manu_cleaning_function_enabled"},
      {"Tab_s_QL_Device_Matrix_vA",
       "phys_tag_desc,*phys_device_bus_address,*manu_SW_version,*manu_serial_num"},
      {"Tab_s_QL_Device_Matrix_v5_ONLINE",
       "manu_current_control_stop,manu_current_switch_off_delay,manu_current_switch_on_delay,"
       "manu_current_switch_off_value,manu_current_switch_off_direction,"
       "manu_current_PID_influence,manu_current_k_influence"},
  };
  for (const auto& c : kCases) {
    // ElementsAreArray checks order and repeats, so each SEPARATOR in Menu_File is counted
    // separately.
    EXPECT_THAT(entriesOf(*request(c.menu)), ElementsAreArray(list(c.entries))) << c.menu;
  }
}

// The contact-output tables: 33 entries on the Specialist V3 table, the
// last 30 on the V4 tables, the PID entries in their matrix order.
TEST_F(FixedMenus, ContactOutputTablesShareOneEntryList) {
  // The same mark-stripping helper as in the twin test.
  const auto unmarked = [](std::vector<std::string> entries) {
    for (std::string& e : entries) {
      if (e.starts_with('*')) e.erase(0, 1);
    }
    return entries;
  };
  const std::vector<std::string> v3 = entriesOf(*request("Tab_s_QL_Device_Matrix_v3"));
  ASSERT_EQ(v3.size(), 33u);
  // Every V3 entry is marked; e[0] relies on no entry name being empty.
  EXPECT_TRUE(std::all_of(v3.begin(), v3.end(), [](const auto& e) { return e[0] == '*'; }));
  const std::vector<std::string> v3Online = entriesOf(*request("Tab_s_QL_Device_Matrix_v3_ONLINE"));
  // The online twin lists the same names in the same order; its marks are checked separately.
  EXPECT_EQ(unmarked(v3Online), unmarked(v3));
  std::vector<std::string> marked;
  for (const std::string& e : v3Online) {
    if (e[0] == '*') marked.push_back(e);
  }
  // Only one online entry keeps its mark, and the next check pins it at index 11, the twelfth
  // entry.
  EXPECT_EQ(marked, list("*manu_relay_limit_switch_state"));
  EXPECT_EQ(v3Online[11], "*manu_relay_limit_switch_state");
  // Dropping the first three of 33 leaves 30 entries, marks included, which all three V4 tables
  // must list exactly.
  const std::vector<std::string> v4(v3.begin() + 3, v3.end());
  EXPECT_EQ(entriesOf(*request("Tab_s_QL_Device_Matrix_v4")), v4);
  EXPECT_EQ(entriesOf(*request("Tab_m_QL_Device_Matrix_v4")), v4);
  EXPECT_EQ(entriesOf(*request("Tab_m_QL_Device_Matrix_v4_ONLINE")), v4);
  // Indices 18 to 21 of V3 hold the four PID entries in this order.
  EXPECT_EQ(std::vector<std::string>(v3.begin() + 18, v3.begin() + 22),
            list("*manu_relay_PID_pulse_period,*manu_relay_PID_switch_on_min,"
                 "*manu_relay_PID_pulse_freq,*manu_relay_PID_basic_load"));
}

// Each of the 26 range settings stands on exactly one page and in the list
// of all ranges.
TEST_F(FixedMenus, RangePagesDivideTheRangeSettings) {
  // A multiset, so an entry standing on two pages appears twice and fails the comparison with the
  // list of all ranges.
  std::multiset<std::string> onPages;
  for (const char* page : {"Page_CommError_Application", "Page_CommError_Access",
                           "Page_CommError_Resource", "Page_CommError_Other"}) {
    for (const std::string& e : entriesOf(*request(page))) onPages.insert(e);
  }
  const std::vector<std::string> all = entriesOf(*request("Menu_CommError"));
  EXPECT_EQ(all.size(), 26u);
  // Menu_CommError lists its 26 entries in ascending string order. The multiset comparison below
  // ignores order, so only this check sees it.
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(onPages, std::multiset<std::string>(all.begin(), all.end()));
}

// Menus that are the same menu under two names.
TEST_F(FixedMenus, SameMenuUnderTwoNames) {
  // Each pair is compared field by field. A missing help maps to "-", so two absent helps compare
  // equal while an absent help and a present one differ.
  for (const auto& [a, b] : {std::pair{"OnlineDialog_reset", "Page_reset"},
                             std::pair{"DTM_observe_menu", "DTM_trend_menu"},
                             std::pair{"OnlineWindow_diagnosis", "DTM_diagnosis_menu"}}) {
    const auto first = request(a);
    const auto second = request(b);
    EXPECT_EQ(first->getAccess(), second->getAccess()) << a;
    EXPECT_EQ(first->getLabel()->str(), second->getLabel()->str()) << a;
    EXPECT_EQ(first->getHelp() ? first->getHelp()->str() : "-",
              second->getHelp() ? second->getHelp()->str() : "-")
        << a;
    // The item lists are compared by their own equality rather than through entriesOf.
    EXPECT_EQ(*first->getMenuItems(), *second->getMenuItems()) << a;
  }
  // The label is a single space, which is not empty, so the menu passes the label check of the
  // whole-set test.
  EXPECT_EQ(request("Menu_CommError")->getLabel()->str(), " ");
}

// A fixed menu asks the host for nothing, and no state, context or earlier
// request changes it: a second request on the same object replaces its list.
TEST_F(FixedMenus, NoStateContextOrEarlierRequestChangesAFixedMenu) {
  const char* const kEnabled[] = {"manu_relay_number",
                                  "manu_relay_function",
                                  "manu_current_input_enabled",
                                  "manu_s_version_enabled",
                                  "manu_cleaning_function_enabled",
                                  "manu_pressure_state"};
  // Values are set under 7, the same first argument passed to CalculateAttributes3 below, so a
  // menu reading these variables would see non-default values.
  for (const char* variable : kEnabled) m_host.setValue(7, variable, CDDCommonVariant(1));
  m_host.setValue(7, "manu_alarm_enable_code", CDDCommonVariant(2457));
  for (const std::string& name : menuNames()) {
    if (isConditional(name)) continue;
    // Calls are cleared for each menu, so the empty check covers only this menu's requests.
    m_host.clearCalls();
    const auto plain = request(name, 0);
    // A fresh object of the same name is run through both calculation entry points in turn, with 7
    // and then -5. It must still equal the copy requested with 0, and no host call may have been
    // made.
    const std::unique_ptr<CDDObject> again = m_host.newObject(name);
    IAttributeCalculation& module = m_host.calculation();
    module.CalculateAttributes3(7, again.get());
    module.CalculateAttributes9(-5, again.get());
    EXPECT_THAT(m_host.calls(), IsEmpty()) << name;
    EXPECT_TRUE(plain->equals(*again)) << name;
  }
}

}  // namespace
}  // namespace menus_fixed_test
