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
// over equal, notEqual, atLeast and equalAny: each makes its constant, then reads the
// current value anew, with the value on the left. A select reads its
// selector once:
//   if (auto f = m.select(ItemId::manu_relay_function); f.is(1)) { … } else if (f.is(2)) { … }
// A value the host does not have reads as the empty value: it equals no
// constant and is at least none.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/ItemId.h"
#include "core/ObjectKeeper.h"
#include "platform/CommonVariant.h"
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

class MenuTemplate {
 public:
  enum class View { AsNamed, OnlineTwin };
  static constexpr View kOnlineTwin = View::OnlineTwin;

  // The value of a select's selector, read once and copied for the select.
  class Selection {
   public:
    explicit Selection(const CDDCommonVariant& value);
    bool is(std::int32_t caseValue) const;

   private:
    CDDCommonVariant m_copy;
  };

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

  // Conditional forms; every comparison reads the value anew.
  bool equal(ItemId variable, std::int32_t constant);
  bool notEqual(ItemId variable, std::int32_t constant);
  bool atLeast(ItemId variable, std::int32_t constant);
  // variable == c1 || variable == c2 || …: one read per comparison made.
  bool equalAny(ItemId variable, std::initializer_list<std::int32_t> constants);
  Selection select(ItemId variable);

  // Marks the attributes available and returns the menu.
  CDDObject* done();

 private:
  const CDDCommonVariant& value(ItemId variable);
  void entry(ItemId item, bool markedReadOnly);
  CDDMenuItemList& items();
  CDDDefinitionList* actionList(std::initializer_list<ItemId> methods) const;

  CAttributeCalculation& m_calculation;
  std::int32_t m_context;
  CDDMenu* m_menu;
  View m_view;
  bool m_itemListMade = false;
  CObjectKeeper m_keeper;
};
