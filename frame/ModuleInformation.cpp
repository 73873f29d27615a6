/*
 * Answers the host's module-information queries from constant numbers, module texts and the paths
 * set at load. Role and index queries search small tables of numbers and item names. The
 * named-information queries walk two parallel arrays of names and values that end at an empty
 * name. Each text comes back as a new CStrPP.
 */
#include "frame/ModuleInformation.h"

#include <span>

#include "core/StrOps.h"
#include "frame/ModuleResources.h"
#include "frame/ModuleTexts.h"

namespace {

struct RoleName {
  std::int32_t role;
  const char* name;
};

// The items that play the host's standard roles (menus but for
// __KSB__CommunicationMenu, which no item of this module is called).
constexpr RoleName kStandardItemNames[] = {
    {0, "download_variables"},       {1, "upload_variables"},          {2, "DTM_online_root_menu"},
    {4, "DTM_offline_root_menu"},    {6, "DTM_observe_menu"},          {9, "DTM_diagnosis_menu"},
    {14, "DTM_trend_menu"},          {15, "__KSB__CommunicationMenu"}, {10003, "DTM_Reset_menu"},
    {10004, "DTM_lock_unlock_menu"}, {10007, "DTM_trend_menu"},
};

// Indexes 0 to 2 for GetCommunicationItemName; any other index gives an empty string.
constexpr RoleName kCommunicationItemNames[] = {
    {0, "__KSB__CommunicationMenu"},
    {1, "__KSB__BusAddress"},
    {2, "phys_tag_desc"},
};

// This module has no named information: both tables hold only their end.
constexpr const char* informationNames[] = {""};
// Holds a value at the same index as each name before the empty end.
constexpr const char* informationValues[] = {""};

// The first matching entry wins: roles 14 and 10007 both give DTM_trend_menu, and an unlisted role
// such as 3 leaves the name empty.
CStrPP nameForRole(std::span<const RoleName> table, std::int32_t role) {
  CStrPP name;
  for (const RoleName& entry : table) {
    if (entry.role == role) {
      name.assign(entry.name);
      break;
    }
  }
  return name;
}

}  // namespace

// Joins with commas, in table order, the names whose value is non-empty: names {"a","b",""} with
// values {"1","",""} give "a". With this module's tables the loop ends at once and the result is
// empty.
CStrPP namesWithValues(const char* const names[], const char* const values[]) {
  CStrPP result;
  for (std::size_t i = 0; CStrPP(names[i]) != ""; ++i) {
    if (CStrPP(values[i]) != "") {
      if (result != "") result = result + ",";
      result = result + names[i];
    }
  }
  return result;
}

// Returns the value of the first name equal to name, or empty when none matches; an empty name
// never matches, since the empty entry ends the loop.
CStrPP valueForName(const char* const names[], const char* const values[], const CStrPP& name) {
  CStrPP result;
  for (std::size_t i = 0; CStrPP(names[i]) != ""; ++i) {
    if (names[i] == name) {
      result.assign(values[i]);
      break;
    }
  }
  return result;
}

std::int32_t CModuleInformation::GetFirstNumber() { return 1; }
std::int32_t CModuleInformation::GetManufacturerId() { return 17; }
std::int32_t CModuleInformation::GetResourceId() { return kResourceId; }
std::int32_t CModuleInformation::GetBitmapId() { return kLogoBitmapId; }
CStrPP CModuleInformation::GetVendorName() { return vendorNameText; }
std::int32_t CModuleInformation::GetIdentNumber() { return 5400; }
std::int32_t CModuleInformation::GetIconId() { return kIconGroupId; }
std::int32_t CModuleInformation::GetSecondBitmapId() { return kDeviceBitmapId; }
CStrPP CModuleInformation::GetDeviceName() { return deviceNameText; }
CStrPP CModuleInformation::GetDescription() { return descriptionText; }
std::int32_t CModuleInformation::GetSecondNumber() { return 12; }
CStrPP CModuleInformation::GetHelpFileName() { return helpFileNameText; }

CStrPP CModuleInformation::GetStandardItemName(std::int32_t role) {
  return nameForRole(kStandardItemNames, role);
}

CStrPP CModuleInformation::GetNamesWithValues() {
  return namesWithValues(informationNames, informationValues);
}

CStrPP CModuleInformation::GetValueForName(const CStrPP& name) {
  return valueForName(informationNames, informationValues, name);
}

CStrPP CModuleInformation::GetCommunicationItemName(std::int32_t index) {
  return nameForRole(kCommunicationItemNames, index);
}

// Copies of the paths that InitInstance filled during loading.
CStrPP CModuleInformation::GetModulePathWithoutExtension() { return *modulePathWithoutExtension; }
CStrPP CModuleInformation::GetModulePath() { return *modulePath; }
CStrPP CModuleInformation::GetVersionLabel() { return versionLabelText; }
CStrPP CModuleInformation::GetModuleVersion() { return moduleVersionText; }
CStrPP CModuleInformation::GetSecondVersion() { return secondVersionText; }
CStrPP CModuleInformation::GetTechnicalDescription() { return technicalDescriptionText; }
CStrPP CModuleInformation::GetBuildDate() { return buildDateText; }
