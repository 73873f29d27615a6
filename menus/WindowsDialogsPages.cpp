// The online windows, dialogs, pages and display items, the master reset
// and the slot setup, in id order.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "menus/MenuTemplate.h"
#include "menus/SharedMenuBodies.h"

namespace {

// Shared by the Y t window and its page; the bar below has its own text.
constexpr const char* kYtLabel =
    "Y t diagram  |de|Verlaufskurve  |fr|Diagramme  |it|Diagramma del tempo  "
    "|es|Curva de evolución"_t;

// The master reset: the dialog and the page are the same menu.
void masterReset(MenuTemplate& m) {
  // Both OnlineDialog_reset and Page_reset call this body, so both get an offline access, and any
  // change here changes both menus.
  m.access(kOffline);
  m.label("Master Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset maestro"_t);
  // The only body in this file that sets a help text; it is put after the label.
  m.help(
      "Commands the field device electronics to reset.  |de|Bewirkt ein Rücksetzen der "
      "Feldgeräte-Elektronik.  |fr|Commande la remise à zéro du système électronique de "
      "l'appareil de terrain.  |it|Genera un reset della parte elettronica degli apparecchi di "
      "campo.  |es|Efectúa un reset de la electrónica del aparato de campo."_t);
  // The diagnosis variable comes first, then three methods listed as entries in the order they are
  // shown.
  m.entries({ItemId::phys_diagnosis, ItemId::method_phys_factory_reset_params,
             ItemId::method_phys_factory_reset_warm, ItemId::method_phys_factory_reset_address});
}

}  // namespace

// Outside the anonymous namespace because SharedMenuBodies.h declares it for other files. In this
// file only OnlineWindow_diagnosis uses it.
void deviceStatus(MenuTemplate& m) {
  m.access(kOnline);
  m.label(
      "Device Status  |de|Gerätezustand  |fr|Etat de l'appareil  |it|Stato del dispositivo  "
      "|es|Estado del aparato"_t);
  // Both pages are filled below in this file: the general page and the diagnosis status page.
  m.entries({ItemId::Page_diagnosis_general, ItemId::Page_diagnosis_status});
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_diagnosis_phys_block(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  "
      "|es|Bloque físico"_t);
  // Nine block entries with no read-only marks. phys_st_rev also appears in the device tables of
  // ProfileTables.cpp.
  m.entries({ItemId::phys_blk_object, ItemId::phys_blk_parent_class, ItemId::phys_blk_class,
             ItemId::phys_blk_dd_reference, ItemId::phys_blk_dd_rev, ItemId::phys_blk_profile,
             ItemId::phys_blk_profile_rev, ItemId::phys_st_rev, ItemId::phys_actual_mode});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_reset(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // The dialog shares its whole body with Page_reset.
  masterReset(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_reset(std::int32_t context,
                                                            CDDObject* object) {
  MenuTemplate m(*this, context, object);
  masterReset(m);
  return m.done();
}

// The one menu that puts its access after its last entry.
CDDObject* CAttributeCalculation::CalcAttributes_Page_diagnosis_general(std::int32_t context,
                                                                        CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // The label comes first; no access is put until after the entries.
  m.label("General  |de|Allgemein  |fr|Général  |it|Generale  |es|General"_t);
  // The tag and install date are read-only here, the same two items the Maintenance identification
  // tables mark. The other six entries stay unmarked.
  m.entries({readOnly(ItemId::phys_tag_desc), ItemId::phys_manufacturer_id, ItemId::phys_device_id,
             ItemId::phys_serial_num, ItemId::phys_software_rev, ItemId::phys_hardware_rev,
             readOnly(ItemId::phys_install_date), ItemId::phys_actual_error_code});
  // Moving this above the entries would change the order of attributes for this menu only.
  m.access(kOnline);
  return m.done();
}

// The Y t window leads to Page_yt_unavailable, which leads to Bar_yt_unavailable, which shows the
// main measured value. All three menus are offline.
CDDObject* CAttributeCalculation::CalcAttributes_OnlineWindow_yt(std::int32_t context,
                                                                 CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kYtLabel);
  m.entries({ItemId::Page_yt_unavailable});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_yt_unavailable(std::int32_t context,
                                                                     CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(kYtLabel);
  m.entries({ItemId::Bar_yt_unavailable});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Bar_yt_unavailable(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  // The bar's own label replaces kYtLabel at the last step of the chain.
  m.label("Y t diagram not available !  |de|Verlaufskurve nicht verfügbar !"_t);
  m.entries({ItemId::manu_meas_value_main});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineWindow_display(std::int32_t context,
                                                                      CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "Display  |de|Meßwertanzeige  |fr|Affichage des valeurs de mesure  "
      "|it|Visualizza valori di misura/processo  |es|Visualizar valores medidos"_t);
  // Three display menus, each filled below in this file.
  m.entries({ItemId::BarVal_manu_meas_value_main, ItemId::BarVal_manu_meas_value_temperature,
             ItemId::Val_manu_analog_value});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_BarVal_manu_meas_value_main(std::int32_t context,
                                                                             CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "V0H0   Measured value  |de|V0H0   Messwert  |fr|V0H0   Mesure  "
      "|it|V0H0   Valore misurato"_t);
  // The main measured value followed by its lower and upper limit.
  m.entries({ItemId::manu_meas_value_main, ItemId::pv_lower_limit, ItemId::pv_upper_limit});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Val_manu_analog_value(std::int32_t context,
                                                                       CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "V0H7   Raw value  |de|V0H7   Rohwert  |fr|V0H7   Valeur brute  "
      "|it|V0H7   Valore greggi"_t);
  // The raw value is shown alone, with no limits.
  m.entries({ItemId::manu_analog_value});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_BarVal_manu_meas_value_temperature(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "V0H1   Temperature  |de|V0H1   Temperatur  |fr|V0H1   Température  "
      "|it|V0H1   Temperatura"_t);
  m.entries(
      {ItemId::manu_meas_value_temperature, ItemId::temp_lower_limit, ItemId::temp_upper_limit});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineWindow_diagnosis(std::int32_t context,
                                                                        CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // The diagnosis window takes its whole body from the shared deviceStatus.
  deviceStatus(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_diagnosis_status(std::int32_t context,
                                                                       CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "Diagnosis  |de|Diagnose  |fr|Diagnostic de l'appareil   |it|Stato del dispositivo  "
      "|es|Estado del aparato"_t);
  // Both diagnosis entries are read-only, so this page only displays them.
  m.entries({readOnly(ItemId::phys_diagnosis), readOnly(ItemId::phys_diagnosis_mask)});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_manu_mode(std::int32_t context,
                                                                        CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Operating mode  |de|Betriebsart  |fr|Mode de fonctionnement  |it|Modo operativo"_t);
  // A single editable entry, the operating mode.
  m.entries({ItemId::manu_mode});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_temperature(std::int32_t context,
                                                                          CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "Temperature correction  |de|Temperaturkorrektur  |fr|Correction température  "
      "|it|Correzione temperatura"_t);
  // The two pages below split the temperature correction. The absolute page leaves the process
  // entry editable and marks the offset; the relative page does the reverse. Each page therefore
  // has exactly one editable item.
  m.entries({ItemId::Page_set_temperature_absolute, ItemId::Page_set_temperature_relative});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_set_temperature_absolute(std::int32_t context,
                                                                               CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "Set absolute temperature  |de|Absolute Temperatur setzen  |fr|Température absolute  "
      "|it|Temperatura assoluta"_t);
  m.entries({ItemId::manu_temperature_process_entry, readOnly(ItemId::manu_temperature_offset)});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_set_temperature_relative(std::int32_t context,
                                                                               CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "Set offset of temperature  |de|Temperaturoffset setzen  |fr|Offset Temperature  "
      "|it|Offset de temperatura"_t);
  m.entries({readOnly(ItemId::manu_temperature_process_entry), ItemId::manu_temperature_offset});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_select_relay_function(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Relay function  |de|Kontaktfunktion  |fr|Fonction du relais  |it|Seleziona tipo"_t);
  // The selected relay and its function are read-only and change only through the two methods
  // after the separator. manu_relay_enabled is the one editable variable. SEPARATOR is itself
  // listed as an entry.
  m.entries({readOnly(ItemId::manu_relay_select_relay), readOnly(ItemId::manu_relay_function),
             ItemId::manu_relay_enabled, ItemId::SEPARATOR, ItemId::method_select_relay,
             ItemId::method_select_relay_function});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_alarm_relays(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Alarm relays  |de|Alarm Relais  |fr|Contact d'alarme  |it|Contacto di allarme"_t);
  // The code chosen on the diagnose code page appears read-only on the alarm status page.
  m.entries({ItemId::Page_diagnose_code, ItemId::Page_alarm_status});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_diagnose_code(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(
      "Diag. code select  |de|Diagnosecode Auswahl  |fr|Sélection code diag.  "
      "|it|Selez. cod. diagn."_t);
  m.entries({ItemId::manu_alarm_error_code_select});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_alarm_status(std::int32_t context,
                                                                   CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Alarm states  |de|Alarmstatus  |fr|Etat d'alarme  |it|Stato dell'allarme"_t);
  // Only the code select is marked; the error state, contact enable and cleaning trigger stay
  // editable.
  m.entries({readOnly(ItemId::manu_alarm_error_code_select), ItemId::manu_alarm_error_state,
             ItemId::manu_alarm_contact_enabled, ItemId::manu_alarm_cleaning_trigger});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_access_code(std::int32_t context,
                                                                          CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Access code  |de|Verriegelung  |fr|Verrouillage  |it|Blocco sicurezza"_t);
  // A single editable entry, the enable code.
  m.entries({ItemId::manu_alarm_enable_code});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_OnlineDialog_reset_device(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label("Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset"_t);
  // Offers only manu_reset_device, unlike the master reset body's three methods.
  m.entries({ItemId::manu_reset_device});
  return m.done();
}

// The slot setup puts its access after the label.
CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_channel_module_setup(std::int32_t context,
                                                                              CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.label("Channel Module Setup"_t);
  m.access(kOffline);
  // Lists the two channel setup entries after the access.
  m.entries({ItemId::_KSBGSD_ChannelSetup01, ItemId::_KSBGSD_ChannelSetup02});
  return m.done();
}
