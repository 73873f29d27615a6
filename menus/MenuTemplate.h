#pragma once
// The one template that fills every menu object. An attribute function opens
// a MenuTemplate and calls its steps in the order the menu puts them:
//
//   CDDObject* CAttributeCalculation::CalcAttributes_Page_set_temperature_absolute(
//       std::int32_t context, CDDObject* object) {
//     MenuTemplate m(*this, context, object);
//     m.access(kOnline);
//     m.label("Set absolute temperature  |de|…"_t);
//     m.entries({ItemId::manu_temperature_process_entry,
//                readOnly(ItemId::manu_temperature_offset)});
//     return m.done();
//   }
//
// Every step puts its attribute at the moment it is called, so the order of
// the calls in a menu function is the order the menu puts them in (a few
// menus put their access after the label, one after its last entry). The
// item list is made new at the first entry (or by done(), for a menu that
// ends up with none) and replaces the list of an earlier request.
//
// An online twin is filled by the body of its offline menu with the view
// kOnlineTwin: its access is online, and every entry that is a menu with an
// online twin shows that twin instead; variables, methods and other menus
// stay as they are.
//
// Conditions are plain C++ if / else / && / || (short circuit, left to right)
// over the reader's comparisons (core/CurrentValueReader.h), e.g. equal,
// notEqual, atLeast and equalAny; a select reads its selector once:
//   if (auto f = m.select(ItemId::manu_relay_function); f.is(1)) { … } else if (f.is(2)) { … }
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "core/CurrentValueReader.h"
#include "core/ItemId.h"
#include "platform/Definition.h"

class CAttributeCalculation;
class CDDDefinitionList;
class CDDMenu;
class CDDMenuItemList;
class CDDObject;

inline constexpr enumDDAccessType kOnline = DDAccess_Online;
inline constexpr enumDDAccessType kOffline = DDAccess_Offline;

// One entry of a menu: the item it shows, and whether this menu shows it
// read-only (the mark belongs to the entry, not to the item).
struct MenuEntry {
  constexpr MenuEntry(ItemId shown) : item(shown) {}  // NOLINT: entries read as item names
  constexpr MenuEntry(ItemId shown, bool markedReadOnly) : item(shown), readOnly(markedReadOnly) {}
  ItemId item;
  bool readOnly = false;
};

constexpr MenuEntry readOnly(ItemId item) { return {item, true}; }

// The read-only marks a menu puts on a shared entry list: none, all, or the
// listed items.
struct Marks {
  bool all = false;
  std::span<const ItemId> listed{};
};
inline constexpr Marks kNoneReadOnly{};
inline constexpr Marks kAllReadOnly{true, {}};
constexpr Marks readOnlyOf(std::span<const ItemId> items) { return {false, items}; }

// The menu's online twin for a menu that has one, otherwise the item itself.
ItemId onlineTwinOf(ItemId item);

class MenuTemplate : public CurrentValueReader {
 public:
  enum class View { AsNamed, OnlineTwin };
  static constexpr View kOnlineTwin = View::OnlineTwin;

  // `object` is a menu (dispatch has checked the item's kind).
  MenuTemplate(CAttributeCalculation& calculation, std::int32_t context, CDDObject* object,
               View view = View::AsNamed);
  MenuTemplate(const MenuTemplate&) = delete;
  MenuTemplate& operator=(const MenuTemplate&) = delete;
  ~MenuTemplate();

  void access(enumDDAccessType access);
  // Label and help: the empty text first, then the menu's text.
  void label(const char* text);
  void help(const char* text);

  // The methods the host runs around a transfer, in the order it runs them.
  void preReadActions(std::initializer_list<ItemId> methods);
  void preWriteActions(std::initializer_list<ItemId> methods);
  void postWriteActions(std::initializer_list<ItemId> methods);

  void entries(std::initializer_list<MenuEntry> shown);
  // A shared entry list with this menu's marks on it.
  void entries(std::span<const ItemId> shown, Marks marks);

  // Marks the attributes available and returns the menu.
  CDDObject* done();

 private:
  void entry(ItemId item, bool markedReadOnly);
  CDDMenuItemList& items();
  std::unique_ptr<CDDDefinitionList> actionList(std::initializer_list<ItemId> methods) const;

  CAttributeCalculation& m_calculation;
  CDDMenu* m_menu;
  View m_view;
  bool m_itemListMade = false;
};
