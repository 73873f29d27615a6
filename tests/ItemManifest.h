#pragma once
// Which items have their functions today, by the folder that holds them.
// A folder's flag turns true when its last item is built; from then on the
// generic tests require every item of it instead of skipping missing ones.
#include <cstdint>

#include "core/Catalogue.h"
#include "core/ItemId.h"

namespace manifest {

enum class Folder { Relations, StandardVariables, DeviceVariables, Commands, Methods, Menus };

struct FolderState {
  Folder folder;
  const char* name;
  bool built;
};

inline constexpr FolderState kFolders[] = {
    {Folder::Relations, "relations", true},
    {Folder::StandardVariables, "variables/standard", true},
    {Folder::DeviceVariables, "variables/device", true},
    {Folder::Commands, "commands", true},
    {Folder::Methods, "methods", true},
    {Folder::Menus, "menus", true},
};

// The device parameters: the variables of variables/device.
inline bool isDeviceParameter(std::int32_t id) {
  const auto within = [id](ItemId first, ItemId last) {
    return id >= idOf(first) && id <= idOf(last);
  };
  return within(ItemId::manu_unit_display, ItemId::last_manu_unit_display) ||
         within(ItemId::phys_actual_error_code, ItemId::phys_device_software_number) ||
         within(ItemId::manu_meas_value_main, ItemId::manu_relay_number) ||
         id == idOf(ItemId::manu_mode_local) || id == idOf(ItemId::manu_mode_diagnostic) ||
         id == idOf(ItemId::manu_alarm_enable_code_BACKUP) ||
         id == idOf(ItemId::manu_alarm_enable_code_DIAGNOSTIC);
}

inline Folder folderOf(const CatalogueItem& item) {
  switch (item.kind) {
    case DDKind_Variable:
      return isDeviceParameter(item.id) ? Folder::DeviceVariables : Folder::StandardVariables;
    case DDKind_Command:
      return Folder::Commands;
    case DDKind_Method:
      return Folder::Methods;
    case DDKind_Menu:
      return Folder::Menus;
    default:
      return Folder::Relations;
  }
}

inline bool folderBuilt(Folder folder) {
  for (const FolderState& state : kFolders) {
    if (state.folder == folder) return state.built;
  }
  return false;
}

// Whether the item's attribute function (and a method's entry) must exist.
inline bool isBuilt(std::int32_t id) {
  const CatalogueItem* item = catalogueItem(id);
  return item != nullptr && folderBuilt(folderOf(*item));
}

}  // namespace manifest
