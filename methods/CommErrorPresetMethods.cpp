// The communication-error presets: each sets how the host handles every
// range of error codes at once; the default handling also resets the
// general settings.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "methods/MethodFrame.h"

namespace {

// The 26 range settings in id order, with the value the default handling
// gives each: the errors invalid index, invalid slot, state conflict and
// invalid parameter are ignored, all others checked.
struct RangeSetting {
  // The range setting that every preset in this file assigns from this row.
  ItemId item;
  // Holds 0 or 1, the same values as kIgnoreRange and kCheckRange. Only DefaultHandling reads it;
  // the other two presets use one value for every row.
  std::int32_t defaultHandling;
};
// Rows are assigned in array order. The ranges in the item names follow one another without a gap
// from 0000 to 00FF, and exactly four rows (00B0, 00B2, 00B5, 00B8) hold 0.
constexpr RangeSetting kRangeSettings[] = {
    {ItemId::CommError_0000_009F, 1}, {ItemId::CommError_00A0_00A0, 1},
    {ItemId::CommError_00A1_00A1, 1}, {ItemId::CommError_00A2_00A2, 1},
    {ItemId::CommError_00A3_00A7, 1}, {ItemId::CommError_00A8_00A8, 1},
    {ItemId::CommError_00A9_00A9, 1}, {ItemId::CommError_00AA_00AF, 1},
    {ItemId::CommError_00B0_00B0, 0}, {ItemId::CommError_00B1_00B1, 1},
    {ItemId::CommError_00B2_00B2, 0}, {ItemId::CommError_00B3_00B3, 1},
    {ItemId::CommError_00B4_00B4, 1}, {ItemId::CommError_00B5_00B5, 0},
    {ItemId::CommError_00B6_00B6, 1}, {ItemId::CommError_00B7_00B7, 1},
    {ItemId::CommError_00B8_00B8, 0}, {ItemId::CommError_00B9_00B9, 1},
    {ItemId::CommError_00BA_00BF, 1}, {ItemId::CommError_00C0_00C0, 1},
    {ItemId::CommError_00C1_00C1, 1}, {ItemId::CommError_00C2_00C2, 1},
    {ItemId::CommError_00C3_00C3, 1}, {ItemId::CommError_00C4_00C7, 1},
    {ItemId::CommError_00C8_00CF, 1}, {ItemId::CommError_00D0_00FF, 1},
};

constexpr std::int32_t kIgnoreRange = 0;
constexpr std::int32_t kCheckRange = 1;

// Each assign reaches the context's assignInteger by the row's item name, so all 26 ranges end up
// with the same handling, set in table order.
void assignEveryRange(MethodFrame& m, std::int32_t handling) {
  for (const RangeSetting& setting : kRangeSettings) m.assign(setting.item, handling);
}

}  // namespace

// accessFirst is set, so the offline access is put before the class info is cleared and rewritten.
CDDObject* CAttributeCalculation::CalcAttributes_CommError_IgnoreAllErrors(std::int32_t context,
                                                                           CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  |it|Ignora tutti gli errori  |es|Ignorar todos los errores"_t,
       .help = ""_t,
       .access = DDAccess_Offline,
       .accessFirst = true});
}

// Every row gets 0, whatever its defaultHandling.
void MethodStatements_CommError_IgnoreAllErrors(MethodFrame& m) { assignEveryRange(m, kIgnoreRange); }

CDDObject* CAttributeCalculation::CalcAttributes_CommError_CheckAllErrors(std::int32_t context,
                                                                          CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Check all Errors  |de|Alle Fehler prüfen  |fr|Vérifier toutes les erreurs  |it|Controlla tutti gli errori  |es|Comprobar todos los errores"_t,
       .help = ""_t,
       .access = DDAccess_Offline,
       .accessFirst = true});
}

// Every row gets 1, including the four that DefaultHandling sets to 0.
void MethodStatements_CommError_CheckAllErrors(MethodFrame& m) { assignEveryRange(m, kCheckRange); }

CDDObject* CAttributeCalculation::CalcAttributes_CommError_DefaultHandling(std::int32_t context,
                                                                           CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Default Handling  |de|Standardbehandlung  |fr|Traitement standard  |it|Trattamento standard  |es|Tratamiento estándar"_t,
       .help = ""_t,
       .access = DDAccess_Offline,
       .accessFirst = true});
}

// The three general settings go through put (the context's putIntegerValue) and only the ranges go
// through assign (assignInteger), so the two groups reach the context by different calls.
void MethodStatements_CommError_DefaultHandling(MethodFrame& m) {
  // Shows ignored errors and sets both delays to 0 before any range is touched.
  m.put(ItemId::CommError_ShowIgnoredErrors, 1);
  m.put(ItemId::CommError_Delay_Read, 0);
  m.put(ItemId::CommError_Delay_Write, 0);
  // Each range takes its own row value: for example, 00A0 gets 1 and 00B0 gets 0.
  for (const RangeSetting& setting : kRangeSettings)
    m.assign(setting.item, setting.defaultHandling);
}
