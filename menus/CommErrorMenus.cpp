// The communication-error handling menus: the two plain lists, the dialog
// and its five pages, in id order. All offline, none marks an entry.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "menus/MenuTemplate.h"

// Builds the plain list of all twenty-six error ids. The four error pages below divide exactly
// these ids between them, each id on one page, so an id added here needs a place on one of those
// pages too.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_CommError(std::int32_t context,
                                                                CDDObject* object) {
  // As in every builder in this file, a MenuTemplate is made on each call for this context and
  // object, set up through access, label and entries, and the caller gets back what done()
  // returns.
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  // A single-space label, as in the delay list below.
  m.label(" "_t);
  // The ids come in the pages' order: the Application run, then the Access run, then the Resource
  // run, with the Other page's two ids at the two ends.
  m.entries({ItemId::CommError_0000_009F, ItemId::CommError_00A0_00A0, ItemId::CommError_00A1_00A1,
             ItemId::CommError_00A2_00A2, ItemId::CommError_00A3_00A7, ItemId::CommError_00A8_00A8,
             ItemId::CommError_00A9_00A9, ItemId::CommError_00AA_00AF, ItemId::CommError_00B0_00B0,
             ItemId::CommError_00B1_00B1, ItemId::CommError_00B2_00B2, ItemId::CommError_00B3_00B3,
             ItemId::CommError_00B4_00B4, ItemId::CommError_00B5_00B5, ItemId::CommError_00B6_00B6,
             ItemId::CommError_00B7_00B7, ItemId::CommError_00B8_00B8, ItemId::CommError_00B9_00B9,
             ItemId::CommError_00BA_00BF, ItemId::CommError_00C0_00C0, ItemId::CommError_00C1_00C1,
             ItemId::CommError_00C2_00C2, ItemId::CommError_00C3_00C3, ItemId::CommError_00C4_00C7,
             ItemId::CommError_00C8_00CF, ItemId::CommError_00D0_00FF});
  return m.done();
}

// Only the two delay entries. The General page lists the same two first.
CDDObject* CAttributeCalculation::CalcAttributes_Menu_CommError_Delay(std::int32_t context,
                                                                      CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label(" "_t);
  m.entries({ItemId::CommError_Delay_Read, ItemId::CommError_Delay_Write});
  return m.done();
}

// This dialog holds only pages and no settings of its own: General first, then the four pages of
// error ids.
CDDObject* CAttributeCalculation::CalcAttributes_OfflineDialog_CommErrorHandling(
    std::int32_t context, CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  // English comes first, then the texts after the |de|, |fr|, |it| and |es| markers; the pages'
  // labels below are written the same way.
  m.label(
      "Error Handling  |de|Fehlerbehandlung  |fr|Traitement des erreurs  |it|Trattamento errore  "
      "|es|Tratamiento de errores"_t);
  m.entries({ItemId::Page_CommError_General, ItemId::Page_CommError_Application,
             ItemId::Page_CommError_Access, ItemId::Page_CommError_Resource,
             ItemId::Page_CommError_Other});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_CommError_General(std::int32_t context,
                                                                        CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("General  |de|Allgemein  |fr|Général  |it|Generale  |es|General"_t);
  // Repeats the delay list's two entries, then adds four ids that appear on no other menu in this
  // file.
  m.entries({ItemId::CommError_Delay_Read, ItemId::CommError_Delay_Write,
             ItemId::CommError_ShowIgnoredErrors, ItemId::CommError_DefaultHandling,
             ItemId::CommError_CheckAllErrors, ItemId::CommError_IgnoreAllErrors});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_CommError_Application(std::int32_t context,
                                                                            CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("Application  |de|Anwendung  |fr|Application  |it|Applicazione  |es|Aplicación"_t);
  // Seven ids: the plain list's run from CommError_00A0_00A0 through CommError_00AA_00AF.
  m.entries({ItemId::CommError_00A0_00A0, ItemId::CommError_00A1_00A1, ItemId::CommError_00A2_00A2,
             ItemId::CommError_00A3_00A7, ItemId::CommError_00A8_00A8, ItemId::CommError_00A9_00A9,
             ItemId::CommError_00AA_00AF});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_CommError_Access(std::int32_t context,
                                                                       CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("Access  |de|Zugriff  |fr|Accès  |it|Accesso  |es|Acceso"_t);
  // Eleven ids: the plain list's run from CommError_00B0_00B0 through CommError_00BA_00BF.
  m.entries({ItemId::CommError_00B0_00B0, ItemId::CommError_00B1_00B1, ItemId::CommError_00B2_00B2,
             ItemId::CommError_00B3_00B3, ItemId::CommError_00B4_00B4, ItemId::CommError_00B5_00B5,
             ItemId::CommError_00B6_00B6, ItemId::CommError_00B7_00B7, ItemId::CommError_00B8_00B8,
             ItemId::CommError_00B9_00B9, ItemId::CommError_00BA_00BF});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_CommError_Resource(std::int32_t context,
                                                                         CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("Resource  |de|Ressource  |fr|Ressources  |it|Risorsa  |es|Recurso"_t);
  // Six ids, from CommError_00C0_00C0 through CommError_00C8_00CF; the plain list has the same six
  // in the same order.
  m.entries({ItemId::CommError_00C0_00C0, ItemId::CommError_00C1_00C1, ItemId::CommError_00C2_00C2,
             ItemId::CommError_00C3_00C3, ItemId::CommError_00C4_00C7,
             ItemId::CommError_00C8_00CF});
  return m.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_Page_CommError_Other(std::int32_t context,
                                                                      CDDObject* object) {
  MenuTemplate m(*this, context, object);
  m.access(kOffline);
  m.label("Other  |de|Sonstige  |fr|Divers  |it|Altre  |es|Otros"_t);
  // The first and last ids of the plain list, which fall outside the runs of the other three error
  // pages.
  m.entries({ItemId::CommError_0000_009F, ItemId::CommError_00D0_00FF});
  return m.done();
}
