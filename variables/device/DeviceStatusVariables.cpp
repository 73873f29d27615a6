// The device's state and identity as the physical block reports them: the
// diagnostic code at the moment, the bus address and the software number.
// All three are read only in every state and ask the host for nothing.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/device/DeviceParameterForms.h"
#include "variables/device/DiagnosticCodes.h"

CDDObject* CAttributeCalculation::CalcAttributes_phys_actual_error_code(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  const DiagnosticTexts& texts = diagnosticTexts();
  v.label(
      "V8H0   Diagnostic code"
      "  |de|V8H0   Diagnose Code"
      "  |fr|V8H0   Defaut instant."
      "  |it|V8H0   Diagnosi attuale"_t);
  v.help(texts.help);
  v.classFlags();
  v.enumerated(2, 0, 0);
  v.reserveEntries(texts.enumerators.size());
  for (const DiagnosticEnumerator& code : texts.enumerators) {
    v.enumerator(code.value, code.description, code.help);
  }
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_device_bus_address(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v,
               "VAH1   Device address"
               "  |de|VAH1   Geräteadresse"
               "  |fr|VAH1   Adresse de l'appareil"
               "  |it|VAH1   indirizzo dell'apparecchio"_t);
  v.classFlags();
  v.integer(1, kNoRange, 0);
  v.handlingR();
  return v.done();
}

// The software number has no place in the operating matrix: a blank label.
CDDObject* CAttributeCalculation::CalcAttributes_phys_device_software_number(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  labelAndHelp(v, " "_t);
  v.classFlags();
  v.integer(2, kNoRange, 0);
  v.handlingR();
  return v.done();
}
