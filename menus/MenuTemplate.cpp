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

const CDDCommonVariant& emptyValue() {
  static const CDDCommonVariant empty;
  return empty;
}

}  // namespace

ItemId onlineTwinOf(ItemId item) {
  const std::int32_t id = idOf(item);
  if (id < 1 || id > kItemCount || kOnlineTwins[id] == ItemId{}) return item;
  return kOnlineTwins[id];
}

MenuTemplate::Selection::Selection(const CDDCommonVariant& value) { m_copy = value; }

bool MenuTemplate::Selection::is(std::int32_t caseValue) const {
  return m_copy == CDDCommonVariant(caseValue);
}

MenuTemplate::MenuTemplate(CAttributeCalculation& calculation, std::int32_t context,
                           CDDObject* object, View view)
    : m_calculation(calculation),
      m_context(context),
      m_menu(static_cast<CDDMenu*>(object)),
      m_view(view) {}

MenuTemplate::~MenuTemplate() = default;

void MenuTemplate::access(enumDDAccessType access) {
  m_menu->putAccess(m_view == View::OnlineTwin ? kOnline : access);
}

void MenuTemplate::label(const char* text) {
  m_menu->putLabel(CStrPP(""));
  m_menu->putLabel(CStrPP(text));
}

void MenuTemplate::help(const char* text) {
  m_menu->putHelp(CStrPP(""));
  m_menu->putHelp(CStrPP(text));
}

CDDDefinitionList* MenuTemplate::actionList(std::initializer_list<ItemId> methods) const {
  auto list = std::make_unique<CDDDefinitionList>();
  for (const ItemId method : methods) list->Add(m_calculation.definitionOf(method), -1, -1);
  return list.release();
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

CDDMenuItemList& MenuTemplate::items() {
  if (!m_itemListMade) {
    m_menu->setMenuItems(std::make_unique<CDDMenuItemList>().release());
    m_itemListMade = true;
  }
  return *m_menu->getMenuItems();
}

void MenuTemplate::entry(ItemId item, bool markedReadOnly) {
  const ItemId shown = m_view == View::OnlineTwin ? onlineTwinOf(item) : item;
  CDDMenuItem entry(m_calculation.definitionOf(shown));
  if (markedReadOnly) entry.putQualification(kQualificationReadOnly, true);
  items().Add(entry, -1, -1);
}

void MenuTemplate::entries(std::initializer_list<MenuEntry> shown) {
  for (const MenuEntry& e : shown) entry(e.item, e.readOnly);
}

void MenuTemplate::entries(std::span<const ItemId> shown, Marks marks) {
  for (const ItemId item : shown) {
    bool marked = marks.all;
    for (const ItemId listed : marks.listed) marked = marked || listed == item;
    entry(item, marked);
  }
}

const CDDCommonVariant& MenuTemplate::value(ItemId variable) {
  const CDDCommonVariant* current = m_calculation.fetchCurrentValue(m_keeper, m_context, variable);
  return current != nullptr ? *current : emptyValue();
}

// Each comparison makes its constant before it reads the current value,
// which stands on the left.
bool MenuTemplate::equal(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) == right;
}

bool MenuTemplate::notEqual(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) != right;
}

bool MenuTemplate::atLeast(ItemId variable, std::int32_t constant) {
  const CDDCommonVariant right(constant);
  return value(variable) >= right;
}

bool MenuTemplate::equalAny(ItemId variable, std::initializer_list<std::int32_t> constants) {
  for (const std::int32_t constant : constants) {
    if (equal(variable, constant)) return true;
  }
  return false;
}

MenuTemplate::Selection MenuTemplate::select(ItemId variable) { return Selection(value(variable)); }

CDDObject* MenuTemplate::done() {
  items();
  m_menu->putAttributesAvailable(true);
  return m_menu;
}
