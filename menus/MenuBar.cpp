// The menu bar, the main menus of the Specialist and Maintenance sets with
// their Device, View and Options menus, the table roots and the host entry
// menus, in id order. No entry is marked read-only.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "menus/MenuTemplate.h"
#include "menus/SharedMenuBodies.h"

namespace {

constexpr const char* kOptionsLabel =
    "&Options  |de|&Extras  |fr|&Outils  |it|&Strumenti  |es|&Herramientas"_t;
constexpr const char* kDeviceLabel =
    "&Device  |de|&Gerät  |fr|&Appareil  |it|&Dispositivo  |es|&Aparato"_t;
constexpr const char* kViewLabel = "View  |de|Ansicht  |fr|Affichage  |it|Visualizza  |es|Ver"_t;
constexpr const char* kMainMenuLabel =
    "&Main Menu  |de|&Hauptmenü  |fr|Menu &principal  |it|Menu P&rincipale  |es|&Menú principal"_t;
// One root label, used by both sets' table roots offline and online.
constexpr const char* kTableRootLabel = "Aquentra M - ORV 5x7"_t;
constexpr const char* kObserveLabel = "Observe  |de| Beobachten"_t;

// The roots of each set's parameter tables: its standard matrix, then its
// profile table. The offline entry menu lists the Specialist ones too.
constexpr ItemId kSpecialistTables[] = {ItemId::Tab_s_QL_Std_Matrix, ItemId::Tab_s_PA_Profil};
// Kept in the same order as kSpecialistTables: standard matrix first, then profile.
constexpr ItemId kMaintenanceTables[] = {ItemId::Tab_m_QL_Std_Matrix, ItemId::Tab_m_PA_Profil};

// The table roots put their access after the label.
void tableRoot(MenuTemplate& m, std::span<const ItemId> tables) {
  m.label(kTableRootLabel);
  // In the online-twin view this kOffline is put as kOnline.
  m.access(kOffline);
  // In that view entry() swaps each table for its _ONLINE twin, so an online root lists, for
  // example, Tab_s_QL_Std_Matrix_ONLINE if the item list holds a menu of that name.
  m.entries(tables, kNoneReadOnly);
}

// Shared by the observe and trend menus, so both show the same three measured values with online
// access.
void observe(MenuTemplate& m) {
  m.access(kOnline);
  m.label(kObserveLabel);
  m.entries({ItemId::manu_meas_value_main, ItemId::manu_analog_value,
             ItemId::manu_meas_value_temperature});
}

}  // namespace

// Separators are ordinary entry ids, resolved through definitionOf like the rest; they split save,
// properties, comparison, the print group and exit.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_File(std::int32_t context,
                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("&File  |de|&Datei  |fr|&Fichier  |it|&File  |es|&Archivo"_t);
  m.entries({ItemId::std_Save, ItemId::SEPARATOR, ItemId::std_Eigenschaften, ItemId::SEPARATOR,
             ItemId::std_Comparison, ItemId::SEPARATOR, ItemId::std_Print, ItemId::std_PrintPreview,
             ItemId::std_PrintSetup, ItemId::std_PageSetup, ItemId::std_Schriftfelder,
             ItemId::SEPARATOR, ItemId::std_Exit});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Menu_S_Device(std::int32_t context,
                                                               CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kDeviceLabel);
  m.entries({ItemId::OnlineDialog_manu_mode, ItemId::OnlineDialog_temperature,
             ItemId::Menu_contact_output, ItemId::OnlineDialog_alarm_relays,
             ItemId::OnlineDialog_access_code, ItemId::OnlineDialog_reset_device});
  return m.done();
}

// The Maintenance device menu holds just the two load actions, into the device and into the PC,
// where the Specialist one lists dialogs.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_M_Device(std::int32_t context,
                                                               CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kDeviceLabel);
  m.entries({ItemId::std_LoadinDevice, ItemId::std_LoadinPC});
  return m.done();
}

// Specialist View uses online access; the Maintenance View below uses offline access and adds
// three standard entries after the same two windows.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_S_View(std::int32_t context,
                                                             CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(kViewLabel);
  m.entries({ItemId::OnlineWindow_display, ItemId::OnlineWindow_diagnosis});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Menu_M_View(std::int32_t context,
                                                             CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kViewLabel);
  m.entries({ItemId::OnlineWindow_display, ItemId::OnlineWindow_diagnosis,
             ItemId::std_Funktionsleiste, ItemId::std_Statuszeile, ItemId::std_Update});
  return m.done();
}

// The separators set the device help entry apart between the topic entries and the usage and info
// entries.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_Help(std::int32_t context,
                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("&Help  |de|&Hilfe  |fr|&?  |it|&?  |es|Ay&uda"_t);
  m.entries({ItemId::std_Hilfethemen, ItemId::std_HilfeKontext, ItemId::SEPARATOR,
             ItemId::std_HilfeGeraet, ItemId::SEPARATOR, ItemId::std_Hilfebenutzen,
             ItemId::std_Info});
  return m.done();
}

// Only the communication-error dialog; Menu_S_Options repeats it after a separator, and
// Menu_M_Options leaves it out.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_Options(std::int32_t context,
                                                              CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kOptionsLabel);
  m.entries({ItemId::OfflineDialog_CommErrorHandling});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Menu_S_Options(std::int32_t context,
                                                                CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kOptionsLabel);
  m.entries({ItemId::std_Einstellungen, ItemId::std_Untereintraege, ItemId::SEPARATOR,
             ItemId::OfflineDialog_CommErrorHandling});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Menu_M_Options(std::int32_t context,
                                                                CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kOptionsLabel);
  m.entries({ItemId::std_Einstellungen, ItemId::std_Untereintraege});
  return m.done();
}

// Both main menus use online access and list only menu ids, each set its own device and view
// menus.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_Main_Specialist(std::int32_t context,
                                                                      CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(kMainMenuLabel);
  m.entries({ItemId::Menu_S_Device, ItemId::Menu_S_View, ItemId::Menu_Options});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Menu_Main_Maintenance(std::int32_t context,
                                                                       CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(kMainMenuLabel);
  m.entries({ItemId::Menu_M_Device, ItemId::Menu_M_View, ItemId::Menu_M_Options});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Menu_contact_output(std::int32_t context,
                                                                     CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Contact output  |de|Kontakt Ausgang  |fr|Sortie contact  |it|Uscita contatti"_t);
  m.entries({ItemId::OnlineDialog_select_relay_function, ItemId::OnlineDialog_set_function_param});
  return m.done();
}

// The four table-root functions differ only in table list and view; tableRoot sets label, access
// and entries for all of them.
CDDObject* CAttributeCalculation::CalcAttributes_Table_Main_Specialist(std::int32_t context,
                                                                       CDDObject* object) {
  MenuTemplate m(*this, context, object);
  tableRoot(m, kSpecialistTables);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Table_Main_Maintenance(std::int32_t context,
                                                                        CDDObject* object) {
  MenuTemplate m(*this, context, object);
  tableRoot(m, kMaintenanceTables);
  return m.done();
}

// Same list as the offline Specialist root, but the view turns access into kOnline and swaps each
// table for its online twin where the item list has one.
CDDObject* CAttributeCalculation::CalcAttributes_Table_Main_Specialist_ONLINE(std::int32_t context,
                                                                              CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  tableRoot(m, kSpecialistTables);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Table_Main_Maintenance_ONLINE(std::int32_t context,
                                                                               CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  tableRoot(m, kMaintenanceTables);
  return m.done();
}

// Lists the Specialist tables directly, the same entries as Table_Main_Specialist, under its own
// label.
CDDObject* CAttributeCalculation::CalcAttributes_DTM_offline_root_menu(std::int32_t context,
                                                                       CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("Offline"_t);
  m.entries(kSpecialistTables, kNoneReadOnly);
  return m.done();
}

// The online counterpart of the offline entry menu: the same tables' twins.
CDDObject* CAttributeCalculation::CalcAttributes_DTM_online_root_menu(std::int32_t context,
                                                                      CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // The online-twin view already puts kOnline whatever is passed, so this argument does not change
  // the result.
  m.access(kOnline);
  m.label("Online"_t);
  // The offline ids are passed; entry() swaps each for its _ONLINE twin when one exists.
  m.entries(kSpecialistTables, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_DTM_observe_menu(std::int32_t context,
                                                                  CDDObject* object) {
  MenuTemplate m(*this, context, object);
  observe(m);
  return m.done();
}

// Identical in content to the observe menu; both go through observe().
CDDObject* CAttributeCalculation::CalcAttributes_DTM_trend_menu(std::int32_t context,
                                                                CDDObject* object) {
  MenuTemplate m(*this, context, object);
  observe(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_DTM_diagnosis_menu(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  deviceStatus(m);
  return m.done();
}

// Offers manu_reset_device alone, the same entry that ends kServiceWithReset in the Specialist V9
// online table.
CDDObject* CAttributeCalculation::CalcAttributes_DTM_Reset_menu(std::int32_t context,
                                                                CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Reset|de|Reset"_t);
  m.entries({ItemId::manu_reset_device});
  return m.done();
}

// Offers manu_alarm_enable_code alone, the access code that the Maintenance V8 online table leaves
// unmarked.
CDDObject* CAttributeCalculation::CalcAttributes_DTM_lock_unlock_menu(std::int32_t context,
                                                                      CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Write Locking|de|Schreibschutz"_t);
  m.entries({ItemId::manu_alarm_enable_code});
  return m.done();
}
