// The parameter tables of the identification, the profile, the standard
// matrix and the matrix lines V0 and V1, for the Specialist (Tab_s_) and the
// Maintenance (Tab_m_) set, in id order. An online twin is filled by its
// offline table's body; the two sets share labels and entry lists and differ
// in their read-only marks.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "menus/MenuTemplate.h"

namespace {

// Used only through ident(), which serves four menus: Tab_s_ident, Tab_m_ident and both of their
// online twins. A change to this text shows in all four.
constexpr const char* kIdentLabel =
    "Identification  |de|Identifikation  |fr|Identification  |it|Identificazione  "
    "|es|Identificación"_t;
// Used by profile() for three menus and directly by Tab_m_PA_Profil_ONLINE, which does not go
// through profile(). A change here must keep both uses in step, or the Maintenance online profile
// keeps its own text.
constexpr const char* kProfileLabel = "Physical block  |de|Physical Block"_t;
// Shared by both standard matrix bodies, which differ only in the order of their first two steps
// and in their entry lists.
constexpr const char* kStdMatrixLabel =
    "Standard View (manufacturer specific table)  |de|Standard Ansicht (herstellerspezifische "
    "Tabelle)  |fr|Affichage Standard (fabricant spécifique)  |it|Standard Visualizza "
    "(costruttore specifico)"_t;

// The entry list for both sets' operation unit tables and their twins. The Specialist set passes
// kNoneReadOnly, and the Maintenance set marks only the tag through kTag. An item added here is
// editable in the Specialist set and, unless it is added to kTag, in the Maintenance set too.
constexpr ItemId kOperationUnit[] = {ItemId::phys_tag_desc, ItemId::phys_descriptor,
                                     ItemId::phys_message};
// Not in id order: the device's identity first, then its revisions.
constexpr ItemId kDevice[] = {ItemId::phys_manufacturer_id, ItemId::phys_device_id,
                              ItemId::phys_serial_num,      ItemId::phys_software_rev,
                              ItemId::phys_hardware_rev,    ItemId::phys_install_date,
                              ItemId::phys_st_rev};
// Nine entries for the V0 line. The Specialist set marks the three in kMeasuredValues, so the
// other six stay editable there, and the Maintenance set marks all nine. A new item added here is
// editable in the Specialist set unless it is also added to kMeasuredValues.
constexpr ItemId kSetup1[] = {
    ItemId::manu_meas_value_main, ItemId::manu_meas_value_temperature, ItemId::manu_mode,
    ItemId::manu_unit_display,    ItemId::manu_pressure_compensation,  ItemId::manu_altitude,
    ItemId::manu_measuring_range, ItemId::manu_damping_measure_value,  ItemId::manu_analog_value};
// Three entries for the V1 line. The Specialist offline table marks the two temperature items and
// leaves manu_salinity editable. The Specialist online table marks none of them. The Maintenance
// set marks all three in both views.
constexpr ItemId kSetup2[] = {ItemId::manu_salinity, ItemId::manu_temperature_process_entry,
                              ItemId::manu_temperature_offset};

// What the Specialist set marks: the values the device measures, and offline
// the temperature correction.
constexpr ItemId kMeasuredValues[] = {
    ItemId::manu_meas_value_main, ItemId::manu_meas_value_temperature, ItemId::manu_analog_value};
// Used only by the offline Specialist V1 table; its online twin passes kNoneReadOnly instead.
constexpr ItemId kTemperatureCorrection[] = {ItemId::manu_temperature_process_entry,
                                             ItemId::manu_temperature_offset};
// What the Maintenance identification tables mark.
constexpr ItemId kTag[] = {ItemId::phys_tag_desc};
// The Maintenance device tables, offline and online, mark only the install date, just as the
// Maintenance operation unit tables mark only the tag. Both arrays have static storage, so the
// spans readOnlyOf() builds over them stay valid for the whole menu call.
constexpr ItemId kInstallDate[] = {ItemId::phys_install_date};

// Lists the two sub-tables the caller names by their offline ids. Under the kOnlineTwin view each
// of them is shown as its online twin, which is why the _ONLINE callers pass the same offline ids
// as the offline ones.
void ident(MenuTemplate& m, ItemId operationUnit, ItemId device) {
  // Every body in this file sets kOffline. The twin view is what makes an online table online, so
  // setting kOnline in a shared body would also make the offline table online.
  m.access(kOffline);
  m.label(kIdentLabel);
  m.entries({operationUnit, device});
}

// The caller supplies the marks, so one body and one entry list serve both sets and both views.
void operationUnit(MenuTemplate& m, Marks marks) {
  m.access(kOffline);
  // This label is written inline because no other body uses it.
  m.label(
      "Operation Unit  |de|Betriebseinheit  |fr|Unité de commande  |it|Unità operativa  "
      "|es|Unidad operativa"_t);
  m.entries(kOperationUnit, marks);
}

// Entries appear in kDevice order (identity first, then revisions). The marks come from the
// caller.
void device(MenuTemplate& m, Marks marks) {
  m.access(kOffline);
  m.label("Device  |de|Gerät  |fr|Appareil  |it|Dispositivo  |es|Aparato"_t);
  m.entries(kDevice, marks);
}

// Takes no marks: the certification entry carries its own read-only mark in both views. Only the
// Specialist set has a certificate table.
void certificates(MenuTemplate& m) {
  m.access(kOffline);
  m.label(
      "Certificates and Approvals  |de|Zertifikate und Zulassungen  |fr|Certificats et "
      "homologations  |it|Certificati e omologazioni  |es|Certificados y homologaciones"_t);
  // A variable entry, so the online twin view keeps it as it is; the twin differs from the offline
  // table only in its access.
  m.entries({readOnly(ItemId::phys_device_certification)});
}

// Both sets' offline profile tables list the Specialist certificate table.
void profile(MenuTemplate& m, ItemId ident) {
  m.access(kOffline);
  m.label(kProfileLabel);
  // Under the twin view, as in Tab_s_PA_Profil_ONLINE, both entries turn into their twins, for
  // example Tab_s_ident_ONLINE and Tab_s_certificates_ONLINE. Both twins are filled in this file.
  m.entries({ident, ItemId::Tab_s_certificates});
}

// Eight matrix lines: v0, v1, v3, v5, v7, v8, v9 and vA. Of these, only the v0 and v1 tables are
// filled in this file.
void specialistStdMatrix(MenuTemplate& m) {
  // The label goes before the access here, unlike the Maintenance body. Each step puts its
  // attribute when it is called, so swapping these two lines changes the order in which the menu
  // gets them.
  m.label(kStdMatrixLabel);
  m.access(kOffline);
  m.entries({ItemId::Tab_s_QL_Device_Matrix_v0, ItemId::Tab_s_QL_Device_Matrix_v1,
             ItemId::Tab_s_QL_Device_Matrix_v3, ItemId::Tab_s_QL_Device_Matrix_v5,
             ItemId::Tab_s_QL_Device_Matrix_v7, ItemId::Tab_s_QL_Device_Matrix_v8,
             ItemId::Tab_s_QL_Device_Matrix_v9, ItemId::Tab_s_QL_Device_Matrix_vA});
}

// The same lines as the Specialist body plus v4, nine in all, with the access first.
void maintenanceStdMatrix(MenuTemplate& m) {
  m.access(kOffline);
  m.label(kStdMatrixLabel);
  m.entries({ItemId::Tab_m_QL_Device_Matrix_v0, ItemId::Tab_m_QL_Device_Matrix_v1,
             ItemId::Tab_m_QL_Device_Matrix_v3, ItemId::Tab_m_QL_Device_Matrix_v4,
             ItemId::Tab_m_QL_Device_Matrix_v5, ItemId::Tab_m_QL_Device_Matrix_v7,
             ItemId::Tab_m_QL_Device_Matrix_v8, ItemId::Tab_m_QL_Device_Matrix_v9,
             ItemId::Tab_m_QL_Device_Matrix_vA});
}

// The V0 line body. The caller's marks decide the difference between the sets: three of nine
// entries marked for Specialist, all nine for Maintenance.
void setup1(MenuTemplate& m, Marks marks) {
  m.access(kOffline);
  m.label("V0 Setup 1  |de|V0 Setup 1  |fr|V0 Configuration 1  |it|V0 Configurazione 1"_t);
  m.entries(kSetup1, marks);
}

// The V1 line body. Its marks differ between sets and, for the Specialist set, between views.
void setup2(MenuTemplate& m, Marks marks) {
  m.access(kOffline);
  m.label("V1 Setup 2  |de|V1 Setup 2  |fr|V1 Configuration 2  |it|V1 Configurazione 2"_t);
  m.entries(kSetup2, marks);
}

}  // namespace

// Each entry point builds a template in the default AsNamed view, runs one body and returns
// done(). The template cannot be copied and ends with the function, so done() must be the last
// step.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_ident(std::int32_t context,
                                                             CDDObject* object) {
  // The default view keeps every entry as named, so the opunit and device entries stay the offline
  // tables.
  MenuTemplate m(*this, context, object);
  ident(m, ItemId::Tab_s_ident_opunit, ItemId::Tab_s_ident_device);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_ident_opunit(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // Specialist operation unit: all three entries editable.
  operationUnit(m, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_ident(std::int32_t context,
                                                             CDDObject* object) {
  MenuTemplate m(*this, context, object);
  ident(m, ItemId::Tab_m_ident_opunit, ItemId::Tab_m_ident_device);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_ident_opunit(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // Only phys_tag_desc is read-only; the descriptor and message stay editable.
  operationUnit(m, readOnlyOf(kTag));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_certificates(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // The certificate body needs no marks and no ids from its callers.
  certificates(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_ident_device(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // Specialist device table: all seven entries editable.
  device(m, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_ident_device(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // Only the install date is read-only; the other six device entries stay editable.
  device(m, readOnlyOf(kInstallDate));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_PA_Profil(std::int32_t context,
                                                                 CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // The Specialist profile lists Tab_s_ident followed by Tab_s_certificates.
  profile(m, ItemId::Tab_s_ident);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_PA_Profil(std::int32_t context,
                                                                 CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // The Maintenance offline profile still lists the Specialist certificate table as its second
  // entry.
  profile(m, ItemId::Tab_m_ident);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Std_Matrix(std::int32_t context,
                                                                     CDDObject* object) {
  MenuTemplate m(*this, context, object);
  specialistStdMatrix(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Std_Matrix(std::int32_t context,
                                                                     CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // The Maintenance matrix lists nine lines, one more (v4) than the Specialist matrix.
  maintenanceStdMatrix(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v0(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // Three of the nine entries (main value, temperature, raw value) are read-only.
  setup1(m, readOnlyOf(kMeasuredValues));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v0(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // Every V0 entry is read-only in the Maintenance set.
  setup1(m, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v1(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // Both temperature items are read-only offline; salinity stays editable.
  setup2(m, readOnlyOf(kTemperatureCorrection));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v1(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object);
  // All three V1 entries are read-only.
  setup2(m, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v0_ONLINE(
    std::int32_t context, CDDObject* object) {
  // The same body and marks as the offline Specialist V0 table. Only the view differs, and it
  // makes the access online; the entries are variables and stay as they are.
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  setup1(m, readOnlyOf(kMeasuredValues));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v0_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Same marks as offline: all nine entries read-only.
  setup1(m, kAllReadOnly);
  return m.done();
}

// Online the Specialist set leaves the temperature correction editable.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Device_Matrix_v1_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Unlike the offline table, no entry is marked, so salinity and both temperature items are
  // editable.
  setup2(m, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Device_Matrix_v1_ONLINE(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // All three entries stay read-only online.
  setup2(m, kAllReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_ident_opunit_ONLINE(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Same as offline: the operation unit entries are variables, so only the access changes.
  operationUnit(m, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_ident_opunit_ONLINE(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // The tag stays read-only online, as offline.
  operationUnit(m, readOnlyOf(kTag));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_ident_device_ONLINE(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // All device entries stay editable online.
  device(m, kNoneReadOnly);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_ident_device_ONLINE(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // The install date stays read-only online.
  device(m, readOnlyOf(kInstallDate));
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_certificates_ONLINE(std::int32_t context,
                                                                           CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // The certification entry keeps its read-only mark from the body.
  certificates(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_QL_Std_Matrix_ONLINE(std::int32_t context,
                                                                            CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Each matrix line that has a twin is shown as that twin. For example, v0 and v1 become
  // Tab_s_QL_Device_Matrix_v0_ONLINE and Tab_s_QL_Device_Matrix_v1_ONLINE, which are filled in
  // this file.
  specialistStdMatrix(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_QL_Std_Matrix_ONLINE(std::int32_t context,
                                                                            CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // The same twin mapping applies to the nine Maintenance lines, including v4.
  maintenanceStdMatrix(m);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_PA_Profil_ONLINE(std::int32_t context,
                                                                        CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Both entries become their twins: Tab_s_ident_ONLINE and Tab_s_certificates_ONLINE.
  profile(m, ItemId::Tab_s_ident);
  return m.done();
}

// Online the Maintenance profile lists no certificate table.
CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_PA_Profil_ONLINE(std::int32_t context,
                                                                        CDDObject* object) {
  // Built in the AsNamed view with an explicit kOnline, because profile() would add the
  // certificate table. The default view maps no entry, so the entry must name the twin
  // Tab_m_ident_ONLINE directly.
  MenuTemplate m(*this, context, object);
  m.access(kOnline);
  m.label(kProfileLabel);
  m.entries({ItemId::Tab_m_ident_ONLINE});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_s_ident_ONLINE(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // The offline ids here become Tab_s_ident_opunit_ONLINE and Tab_s_ident_device_ONLINE through
  // the twin view.
  ident(m, ItemId::Tab_s_ident_opunit, ItemId::Tab_s_ident_device);
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Tab_m_ident_ONLINE(std::int32_t context,
                                                                    CDDObject* object) {
  MenuTemplate m(*this, context, object, MenuTemplate::kOnlineTwin);
  // Likewise, the Maintenance opunit and device ids become their Maintenance twins.
  ident(m, ItemId::Tab_m_ident_opunit, ItemId::Tab_m_ident_device);
  return m.done();
}
