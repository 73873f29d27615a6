// The module-information object as a host sees it through GetInformation.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "frame/IModuleInformation.h"
#include "frame/ModuleInformation.h"

// Declared with C linkage so that the test calls the same unmangled name that a host resolves from
// the module.
extern "C" IModuleInformation* GetInformation();

namespace frame_module_information_test {
namespace {

// The caller owns the object that GetInformation returns, so each test wraps it in a unique_ptr
// and it is deleted when the test ends.
std::unique_ptr<IModuleInformation> information() {
  return std::unique_ptr<IModuleInformation>(GetInformation());
}

TEST(FrameModuleInformation, NumbersAndTextsAreTheModules) {
  const auto info = information();
  EXPECT_EQ(info->GetFirstNumber(), 1);
  EXPECT_EQ(info->GetManufacturerId(), 17);
  EXPECT_EQ(info->GetResourceId(), 101);
  EXPECT_EQ(info->GetBitmapId(), 103);
  EXPECT_EQ(info->GetIdentNumber(), 5400);
  EXPECT_EQ(info->GetIconId(), 102);
  EXPECT_EQ(info->GetSecondBitmapId(), 104);
  EXPECT_EQ(info->GetSecondNumber(), 12);
  EXPECT_EQ(info->GetVendorName().str(), "Quorlin");
  EXPECT_EQ(info->GetDeviceName().str(), "Aquentra M / ORV 5x7 / PA / V2.40...V2.41");
  EXPECT_EQ(info->GetDescription().str(), "Electrochemical Analyser  (Disolved Oxygen Analysis)");
  EXPECT_EQ(info->GetHelpFileName().str(), "KSBQLPB15180101.html");
  EXPECT_EQ(info->GetVersionLabel().str(), "Version:");
  EXPECT_EQ(info->GetModuleVersion().str(), "1.5.153.348");
  EXPECT_EQ(info->GetSecondVersion().str(), "1.0.2");
  EXPECT_EQ(info->GetTechnicalDescription().str(), "1:17;5400,1,2");
  EXPECT_EQ(info->GetBuildDate().str(), "Tue Oct 20 23:21:49 2015");
}

// A role maps to one item name or to an empty text. Roles 14 and 10007 both name "DTM_trend_menu",
// so a name need not be unique to one role.
TEST(FrameModuleInformation, StandardItemNamesByRole) {
  const auto info = information();
  struct Case {
    std::int32_t role;
    const char* name;
  };
  // The listed roles without an item, a negative role and both ends of the int32 range all give an
  // empty text rather than failing.
  const Case cases[] = {
      {0, "download_variables"},
      {1, "upload_variables"},
      {2, "DTM_online_root_menu"},
      {4, "DTM_offline_root_menu"},
      {6, "DTM_observe_menu"},
      {9, "DTM_diagnosis_menu"},
      {14, "DTM_trend_menu"},
      {15, "__KSB__CommunicationMenu"},
      {10003, "DTM_Reset_menu"},
      {10004, "DTM_lock_unlock_menu"},
      {10007, "DTM_trend_menu"},
      // Roles without an item.
      {3, ""},
      {5, ""},
      {7, ""},
      {8, ""},
      {10, ""},
      {13, ""},
      {16, ""},
      {10001, ""},
      {10002, ""},
      {10005, ""},
      {10006, ""},
      {10008, ""},
      {-1, ""},
      {INT32_MIN, ""},
      {INT32_MAX, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(info->GetStandardItemName(c.role).str(), c.name) << "role " << c.role;
  }
}

TEST(FrameModuleInformation, CommunicationItemNamesByIndex) {
  const auto info = information();
  const char* const expected[] = {"__KSB__CommunicationMenu", "__KSB__BusAddress", "phys_tag_desc",
                                  ""};
  // Index 3 already lies past the three communication items, so it gives an empty text, as -1
  // does.
  for (std::int32_t index = 0; index < 4; ++index) {
    EXPECT_EQ(info->GetCommunicationItemName(index).str(), expected[index]) << "index " << index;
  }
  EXPECT_EQ(info->GetCommunicationItemName(-1).str(), "");
}

TEST(FrameModuleInformation, ThisModuleHasNoNamedValues) {
  const auto info = information();
  // The module's own name and value tables are empty. Every name gives an empty value, including
  // an empty name and "DLLPATH".
  EXPECT_EQ(info->GetNamesWithValues().str(), "");
  for (const char* name : {"", "DLLPATH", "anything"}) {
    EXPECT_EQ(info->GetValueForName(CStrPP(name)).str(), "") << "name " << name;
  }
}

// Traced over these tables, namesWithValues joins with commas the names whose value is not empty,
// in table order: "second" and the final empty pair drop out, and the duplicate "first" stays. The
// result is "first,third,first". For "first", valueForName stops at the first match, so it gives
// "1" rather than "shadowed". The match is case-sensitive, so "Third" finds nothing. An empty name
// gives "".
TEST(FrameModuleInformation, NamedValuesOverFilledTables) {
  const char* const names[] = {"first", "second", "third", "first", ""};
  const char* const values[] = {"1", "", "3", "shadowed", ""};
  EXPECT_EQ(namesWithValues(names, values).str(), "first,third,first");
  EXPECT_EQ(valueForName(names, values, CStrPP("first")).str(), "1");  // the first match
  EXPECT_EQ(valueForName(names, values, CStrPP("second")).str(), "");
  EXPECT_EQ(valueForName(names, values, CStrPP("third")).str(), "3");
  EXPECT_EQ(valueForName(names, values, CStrPP("Third")).str(), "");
  EXPECT_EQ(valueForName(names, values, CStrPP("")).str(), "");
}

// Every text query returns a copy of its own. Changing that copy must leave both later calls on
// the same object and calls on a second object unchanged.
TEST(FrameModuleInformation, TextsAreIndependentCopies) {
  const auto info = information();
  const auto other = information();
  using Query = CStrPP (IModuleInformation::*)();
  struct NamedQuery {
    const char* name;
    Query query;
  };
  const NamedQuery queries[] = {
      {"GetVendorName", &IModuleInformation::GetVendorName},
      {"GetDeviceName", &IModuleInformation::GetDeviceName},
      {"GetDescription", &IModuleInformation::GetDescription},
      {"GetHelpFileName", &IModuleInformation::GetHelpFileName},
      {"GetNamesWithValues", &IModuleInformation::GetNamesWithValues},
      {"GetModulePathWithoutExtension", &IModuleInformation::GetModulePathWithoutExtension},
      {"GetModulePath", &IModuleInformation::GetModulePath},
      {"GetVersionLabel", &IModuleInformation::GetVersionLabel},
      {"GetModuleVersion", &IModuleInformation::GetModuleVersion},
      {"GetSecondVersion", &IModuleInformation::GetSecondVersion},
      {"GetTechnicalDescription", &IModuleInformation::GetTechnicalDescription},
      {"GetBuildDate", &IModuleInformation::GetBuildDate},
  };
  for (const auto& [name, query] : queries) {
    // AddStr appends to this returned copy only. The queries that follow check that the object's
    // stored text did not change with it.
    CStrPP first = (info.get()->*query)();
    const std::string before = first.str();
    first.AddStr("changed");
    EXPECT_EQ((info.get()->*query)().str(), before) << name;
    EXPECT_EQ((other.get()->*query)().str(), before) << name;
  }
  // Roles 14 and 10007 share one name. Overwriting the copy returned for 14 must leave the name
  // unchanged when asked for under either role.
  CStrPP name = info->GetStandardItemName(14);
  name.assign("x");
  EXPECT_EQ(info->GetStandardItemName(10007).str(), "DTM_trend_menu");
  EXPECT_EQ(info->GetStandardItemName(14).str(), "DTM_trend_menu");
}

}  // namespace
}  // namespace frame_module_information_test
