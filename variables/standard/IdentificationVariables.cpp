// Identification variables (the device's identity, the identity this module
// is built for, the header-record fillers) and the parts of the software
// revision, in id order.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"

namespace {

// One label serves all nine software-revision variables: the numeric one, the seven byte parts and
// the rest.
constexpr const char* kSoftwareRevisionLabel =
    "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  "
    "|es|Revisión de software"_t;

// The seven one-byte parts of the software revision differ only in their id.
CDDObject* softwareRevisionByte(VariableTemplate&& v) {
  // The parameter is an rvalue reference, so callers can pass a temporary built in the call. That
  // temporary lives until the end of the calling full expression, which covers done().
  v.label(kSoftwareRevisionLabel);
  v.classFlags();
  // Each byte part has size 1 and kNoDefault. The numeric revision, by contrast, defaults to 0
  // with size 2.
  v.integer(1, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

}  // namespace

CDDObject* CAttributeCalculation::CalcAttributes___KSB__phys_device_man_id(std::int32_t context,
                                                                           CDDObject* object) {
  // Each phys_ variable is read-only and has no default. Its non-phys counterpart has no handling
  // call and instead fixes an expected value, either as a default (17 for device_man_id) or as
  // enumerators.
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  v.integer(2, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__device_man_id(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // No handling call is made here, unlike phys_device_man_id.
  v.integer(2, kNoRange, 17);
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__phys_device_id(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // This text has no default. Its expected value is given by DD_device_id's single enumerator.
  v.text(16);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__DD_device_id(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  v.enumerated(1, 0);
  // The enumerator text is padded with trailing spaces and is compared against the text(16) of
  // phys_device_id.
  v.enumerator(0, "ORV5X7P         ");
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__phys_software_rev(std::int32_t context,
                                                                          CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // This is read-only text of size 16 with no default. The software_rev enumeration below lists
  // the texts it is matched against.
  v.text(16);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__software_rev(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // The five entries take values 0 to 4, each padded with trailing spaces. The same 4 is passed as
  // enumerated's second argument.
  v.enumerated(1, 4);
  v.enumerator(0, "2.2             ");
  v.enumerator(1, "2.3             ");
  v.enumerator(2, "2.4             ");
  v.enumerator(3, "2.42            ");
  v.enumerator(4, "2.45            ");
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__dummy__8bit(std::int32_t context,
                                                                    CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // The three fillers differ only in integer size, 1, 2 and 4. None gets a default or a handling
  // call.
  v.integer(1, kNoRange, kNoDefault);
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__dummy__16bit(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  v.integer(2, kNoRange, kNoDefault);
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__dummy__32bit(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  v.integer(4, kNoRange, kNoDefault);
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__phys_profile_rev(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // This is size 2, the same size profile_rev passes to enumerated below.
  v.integer(2, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__profile_rev(std::int32_t context,
                                                                    CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // The single entry 512 is also enumerated's second argument. Size 2 matches phys_profile_rev.
  v.enumerated(2, 512);
  v.enumerator(512, "2.0");
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes___KSB__ident_number(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.noLabel();
  v.classFlags();
  // This uses size 2 and the single value 5400, the same size and default the GSD identNumber
  // parameter uses.
  v.enumerated(2, 5400);
  v.enumerator(5400, "Aquentra M / ORV 5x7 / PA / V2.40...V2.41");
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_numeric(std::int32_t context,
                                                                           CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(kSoftwareRevisionLabel);
  v.classFlags();
  // This is the only revision variable given a concrete default, 0, and the only one of integer
  // size 2.
  v.integer(2, kNoRange, 0);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_000(std::int32_t context,
                                                                       CDDObject* object) {
  // Each of the seven byte parts builds its template as a temporary and hands it to
  // softwareRevisionByte. They differ only in which method the host calls.
  return softwareRevisionByte(VariableTemplate(*this, context, object));
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_001(std::int32_t context,
                                                                       CDDObject* object) {
  return softwareRevisionByte(VariableTemplate(*this, context, object));
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_002(std::int32_t context,
                                                                       CDDObject* object) {
  return softwareRevisionByte(VariableTemplate(*this, context, object));
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_003(std::int32_t context,
                                                                       CDDObject* object) {
  return softwareRevisionByte(VariableTemplate(*this, context, object));
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_004(std::int32_t context,
                                                                       CDDObject* object) {
  return softwareRevisionByte(VariableTemplate(*this, context, object));
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_005(std::int32_t context,
                                                                       CDDObject* object) {
  return softwareRevisionByte(VariableTemplate(*this, context, object));
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_006(std::int32_t context,
                                                                       CDDObject* object) {
  return softwareRevisionByte(VariableTemplate(*this, context, object));
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev_rest(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(kSoftwareRevisionLabel);
  v.classFlags();
  // This is read-only text of size 10 with no default. It shares the revision label with the
  // numeric value and the byte parts.
  v.text(10);
  v.handlingR();
  return v.done();
}
