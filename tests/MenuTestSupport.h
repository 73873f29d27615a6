#pragma once
// Shared by the menu tests: menu requests through the loaded module, and a
// menu's entries as text ("manu_mode", "*phys_tag_desc" for a read-only
// entry), so a failure shows the whole list.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Catalogue.h"
#include "host/ReferenceHost.h"
#include "platform/ObjectModel.h"

namespace menu_test {

inline std::vector<std::string> menuNames() {
  std::vector<std::string> names;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (kCatalogue[id].kind == DDKind_Menu) names.emplace_back(kCatalogue[id].name());
  }
  return names;
}

// The three menus whose entries follow current values.
inline bool isConditional(std::string_view menu) {
  return menu == "OnlineDialog_set_function_param" || menu == "download_variables" ||
         menu == "upload_variables";
}

inline bool isReadOnly(const CDDMenuItem& item) {
  return item.getQualification(kQualificationReadOnly) == std::optional<bool>(true);
}

inline std::vector<std::string> entriesOf(const CDDMenu& menu) {
  std::vector<std::string> entries;
  if (menu.getMenuItems() == nullptr) return entries;
  for (const CDDMenuItemListEntry& e : menu.getMenuItems()->entries()) {
    entries.push_back((isReadOnly(e.item) ? "*" : "") + e.item.getDefinition().getName().str());
  }
  return entries;
}

inline std::vector<std::string> namesOf(const CDDDefinitionList* list) {
  std::vector<std::string> names;
  if (list == nullptr) return names;
  for (const CDDDefinitionListEntry& e : list->entries())
    names.push_back(e.definition.getName().str());
  return names;
}

// "a,b,*c" as a list.
inline std::vector<std::string> list(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    items.emplace_back(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return items;
}

// A module loaded into the reference host, and menu requests on it.
class MenuRequests : public ::testing::Test {
 protected:
  void SetUp() override { m_host.load(DD_MODULE_PATH); }

  std::unique_ptr<CDDMenu> request(std::string_view menu, std::int32_t context = 0) {
    std::unique_ptr<CDDObject> object = m_host.calculateAttributes(context, menu);
    auto* asMenu = dynamic_cast<CDDMenu*>(object.get());
    if (asMenu == nullptr) {
      ADD_FAILURE() << menu << " is no menu";
      return nullptr;
    }
    object.release();
    return std::unique_ptr<CDDMenu>(asMenu);
  }

  ddhost::ReferenceHost m_host;
};

}  // namespace menu_test
