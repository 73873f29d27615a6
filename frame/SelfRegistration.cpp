#include "frame/SelfRegistration.h"

#include <iterator>
#include <type_traits>
#include <vector>

#include "core/StrOps.h"
#include "frame/ModuleTexts.h"
#include "platform/registry/Registry.h"

namespace {

// The texts go with their terminating zero.
RegValue textValue(const char* name, const CStrPP& text) {
  const char* characters = text.ptr();
  return {name, REG_SZ, {characters, characters + text.Length() + 1}};
}

RegValue switchValue(const char* name, std::uint32_t value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  return {name, REG_DWORD, {bytes, bytes + sizeof value}};
}

}  // namespace

std::int32_t registerModule() {
  CRegKey machine;
  if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess)
    return kSelfRegistrationFailed;
  const CStrPP keyName = CStrPP(kDeviceTypesKey) + "\\" + deviceNameText;
  const RegValue values[] = {
      textValue("DLLPATH", *modulePath),
      textValue("Description", descriptionText),
      textValue("TechnicalDescription", technicalDescriptionText),
      switchValue("BottomBarStyle", 1),
      switchValue("WriteNotAvailableVariablesToDevice", 1),
  };
  // The count a host names a failed registration with is the count written.
  static_assert(std::extent_v<decltype(values)> == kRegisteredValueCount);
  // The key with all five values, or as it was: written in one step.
  const RegStatus written =
      regWriteKey(machine, keyName.ptr(), {std::begin(values), std::end(values)});
  regCloseKey(machine);
  return written == kRegSuccess ? kSelfRegistrationSucceeded : kSelfRegistrationFailed;
}

std::int32_t unregisterModule() {
  CRegKey machine;
  if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess)
    return kSelfRegistrationFailed;
  CRegKey deviceTypes;
  RegStatus status = regOpenKey(machine, kDeviceTypesKey, deviceTypes);
  if (status == kRegSuccess) {
    // Takes the key's values with it (or whatever stands in its place); parents stay.
    status = regDeleteKey(deviceTypes, deviceNameText);
    regCloseKey(deviceTypes);
  }
  regCloseKey(machine);
  // No key can be below something that is not one.
  const bool gone = status == kRegSuccess || status == kRegNotFound || status == kRegNotADirectory;
  return gone ? kSelfRegistrationSucceeded : kSelfRegistrationFailed;
}
