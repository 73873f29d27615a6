// The steps of the menu template (usage in MenuTemplate.h).
#include "menus/MenuTemplate.h"

#include <array>
#include <memory>
#include <string_view>

#include "core/AttributeCalculation.h"
#include "platform/ObjectModel.h"

namespace {

// The menus by name, for pairing each with its online twin.
struct NamedMenu {
  enumDDObjectKind kind;
  ItemId item;
  std::string_view name;
};

// Each ITEM row of Items.def becomes {kind, id, id as text}; VARIABLE rows expand to nothing, so
// only items take part, in Items.def order.
constexpr NamedMenu kNamedItems[] = {
#define VARIABLE(id, name, type, classes)
#define ITEM(id, kind, name) {DDKind_##kind, ItemId::name, #name},
#include "core/Items.def"
#undef ITEM
#undef VARIABLE
};

// A twin is named like its menu with "_ONLINE" appended; the pairing is
// made from the item list itself, so it cannot drift from the names.
constexpr auto kOnlineTwins = [] {
  constexpr std::string_view kSuffix = "_ONLINE";
  // Indexed by idOf of the offline menu, with ItemId{} for no twin. Example:
  // Table_Main_Specialist_ONLINE loses its seven-character suffix, and if Table_Main_Specialist is
  // a menu, that menu's slot gets the twin.
  std::array<ItemId, kTableSize> twins{};
  for (const NamedMenu& twin : kNamedItems) {
    if (twin.kind != DDKind_Menu || !twin.name.ends_with(kSuffix)) continue;
    const std::string_view offline = twin.name.substr(0, twin.name.size() - kSuffix.size());
    for (const NamedMenu& menu : kNamedItems) {
      if (menu.kind == DDKind_Menu && menu.name == offline) twins[idOf(menu.item)] = twin.item;
    }
  }
  return twins;
}();

}  // namespace

// Returns the twin of an offline menu that has one; ids outside 1 to kItemCount and ids without a
// twin come back unchanged, so variables pass through.
ItemId onlineTwinOf(ItemId item) {
  const std::int32_t id = idOf(item);
  if (id < 1 || id > kItemCount || kOnlineTwins[id] == ItemId{}) return item;
  return kOnlineTwins[id];
}

MenuTemplate::MenuTemplate(CAttributeCalculation& calculation, std::int32_t context,
                           CDDObject* object, View view)
    : CurrentValueReader(calculation, context),
      m_calculation(calculation),
      m_menu(static_cast<CDDMenu*>(object)),
      m_view(view) {}

MenuTemplate::~MenuTemplate() = default;

// In the online-twin view every menu gets kOnline, whatever the caller passes.
void MenuTemplate::access(enumDDAccessType access) {
  m_menu->putAccess(m_view == View::OnlineTwin ? kOnline : access);
}

void MenuTemplate::label(const char* text) {
  m_menu->putLabel("");
  m_menu->putLabel(text);
}

void MenuTemplate::help(const char* text) {
  m_menu->putHelp("");
  m_menu->putHelp(text);
}

// Builds a new list on each call, resolving each method through definitionOf in the given order;
// the setter receiving it takes ownership.
std::unique_ptr<CDDDefinitionList> MenuTemplate::actionList(
    std::initializer_list<ItemId> methods) const {
  auto list = std::make_unique<CDDDefinitionList>();
  list->Reserve(methods.size());
  for (const ItemId method : methods) list->Add(m_calculation.definitionOf(method), -1, -1);
  return list;
}

void MenuTemplate::preReadActions(std::initializer_list<ItemId> methods) {
  m_menu->setPreReadActions(actionList(methods));
}

void MenuTemplate::preWriteActions(std::initializer_list<ItemId> methods) {
  m_menu->setPreWriteActions(actionList(methods));
}

void MenuTemplate::postWriteActions(std::initializer_list<ItemId> methods) {
  m_menu->setPostWriteActions(actionList(methods));
}

// Creates the item list on first use only, so repeated entries() calls append to one list instead
// of replacing it.
CDDMenuItemList& MenuTemplate::items() {
  if (!m_itemListMade) {
    m_menu->setMenuItems(std::make_unique<CDDMenuItemList>());
    m_itemListMade = true;
  }
  return *m_menu->getMenuItems();
}

void MenuTemplate::entry(ItemId item, bool markedReadOnly) {
  const ItemId shown = m_view == View::OnlineTwin ? onlineTwinOf(item) : item;
  CDDMenuItem& entry = items().Emplace(m_calculation.definitionOf(shown), -1, -1);
  // Only marked entries get the qualification; unmarked ones are left as Emplace made them.
  if (markedReadOnly) entry.putQualification(kQualificationReadOnly, true);
}

void MenuTemplate::entries(std::initializer_list<MenuEntry> shown) {
  items().Reserve(shown.size());
  for (const MenuEntry& e : shown) entry(e.item, e.readOnly);
}

void MenuTemplate::entries(std::span<const ItemId> shown, Marks marks) {
  items().Reserve(shown.size());
  for (const ItemId item : shown) {
    // An entry is marked when marks.all is set or its offline id is in marks.listed; the twin swap
    // in entry() comes later, so marks must name offline ids.
    bool marked = marks.all;
    for (const ItemId listed : marks.listed) marked = marked || listed == item;
    entry(item, marked);
  }
}

// Calling items() here gives even a menu with no entries an empty item list; the object passed to
// the constructor is what gets returned.
CDDObject* MenuTemplate::done() {
  items();
  m_menu->putAttributesAvailable(true);
  return m_menu;
}
