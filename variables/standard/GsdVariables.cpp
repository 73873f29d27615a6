// The DP parameters of the device as its GSD gives them, and the module set
// up in each of its two slots. The host holds them; only a slot's setup
// depends on another value: it is writable while the slot is not protected.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"

namespace {

// The DP parameters have a plain label and a default, and no help, unit,
// range or handling.
CDDObject* gsdInteger(VariableTemplate& v, std::string_view label, std::int32_t size,
                      std::int32_t defaultValue) {
  // Every DP parameter goes through these four calls in this order, and the CDDObject returned by
  // done() is handed straight back to the CalcAttributes method. For example, WatchDogZeit reaches
  // this line with size 2 and default 29697.
  v.label(label);
  v.classFlags();
  // The range is always kNoRange. Only the size and the default come from the caller, so two
  // parameters that share both values, such as SIFlag and groupIdent (1 and 0), are told apart
  // only by their label.
  v.integer(size, kNoRange, defaultValue);
  return v.done();
}

CDDObject* gsdText(VariableTemplate& v, std::string_view label, std::int32_t size,
                   const char* defaultValue) {
  // This follows the same order as gsdInteger, but the type is text. The caller's size and the
  // default string go unchanged into text(), for example 12 for AddTab.
  v.label(label);
  v.classFlags();
  v.text(size, defaultValue);
  return v.done();
}

// A slot offers its own module or none; each enumerator's help is the
// module's DP configuration identifier. The default follows the enumerators.
CDDObject* channelSetup(VariableTemplate& v, std::int32_t module, std::string_view moduleName,
                        std::string_view identifier, bool (*unprotected)(VariableTemplate& v)) {
  v.label(moduleName);
  v.classFlags();
  // Each slot's enumeration has exactly two entries: its own module number and 3.
  v.enumerated(1, 3);
  v.enumerator(module, moduleName, identifier);
  // The free-place entry is shared by both slots and always has value 3. Module numbers passed in
  // must therefore differ from 3, or the two enumerators would collide.
  v.enumerator(3, "Free Place"_t, "00"_t);
  // The default is the module's own value, not the free place. Slot 01 therefore starts at 1 and
  // slot 02 at 2.
  v.defaultValue(module);
  // The condition is a plain function pointer. The lambdas passed in must be captureless, and a
  // capturing one would not convert. They reach the protection value only through the
  // VariableTemplate argument.
  v.handlingWhen(unprotected);
  return v.done();
}

}  // namespace

// Each CalcAttributes method builds a fresh VariableTemplate from this object, the context and the
// object. It then returns whatever the shared helper's done() yields.
CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_SIFlag(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "SIFlag"_t, 1, 0);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_SlaveType(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "Slave Type"_t, 1, 0);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_OctetReserved(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdText(v, "Reserved"_t, 24, "000000000000000000000000"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_AddTab(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdText(v, "AddTab"_t, 12, "050000000000"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_SlaveUserData(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdText(v, "SlaveUserData"_t, 1, ""_t);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_ParamFlags(std::int32_t context,
                                                                    CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "ParamFlags"_t, 1, 8);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_WatchDogZeit(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "WatchDogZeit"_t, 2, 29697);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_minTsdr(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "minTsdr"_t, 1, 11);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_groupIdent(std::int32_t context,
                                                                    CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "groupIdent"_t, 1, 0);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_userPrm(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "userPrm"_t, 3, 0);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_identNumber(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The default 5400 is the same value that CalcAttributes___KSB__ident_number offers as its only
  // enumerator.
  return gsdInteger(v, "identNumber"_t, 2, 5400);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_Modular_Station(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  return gsdInteger(v, "Modular Station"_t, 1, 1);
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_MaxModule(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The default 2 matches the two ChannelSetup slots defined below.
  return gsdInteger(v, "Max Module"_t, 1, 2);
}

// protected by _KSBGSD_ChannelProtectionSlot01
CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_ChannelSetup01(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The handling condition holds only while ChannelProtectionSlot01 equals 0. Because that
  // variable defaults to 0, the slot's handling applies from the start.
  return channelSetup(v, 1, "Main measurement value"_t, "42840805"_t, [](VariableTemplate& t) {
    return t.equal(ItemId::_KSBGSD_ChannelProtectionSlot01, 0);
  });
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_ChannelProtectionSlot01(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The default 0 is the value the ChannelSetup01 condition tests for. Any other value turns that
  // condition false.
  return gsdInteger(v, "Protection 01"_t, 1, 0);
}

// protected by _KSBGSD_ChannelProtectionSlot02
CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_ChannelSetup02(std::int32_t context,
                                                                        CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Module number 2 gives this slot the entries 2 and 3, with default 2. It passes the same
  // identifier string as slot 01.
  return channelSetup(v, 2, "Temperature value"_t, "42840805"_t, [](VariableTemplate& t) {
    return t.equal(ItemId::_KSBGSD_ChannelProtectionSlot02, 0);
  });
}

CDDObject* CAttributeCalculation::CalcAttributes__KSBGSD_ChannelProtectionSlot02(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The default 0 satisfies the ChannelSetup02 condition, just as Protection 01 does for slot 01.
  return gsdInteger(v, "Protection 02"_t, 1, 0);
}
