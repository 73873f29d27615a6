#include "frame/SelfRegistration.h"

#include <algorithm>

#include "core/StrOps.h"
#include "frame/ModuleTexts.h"
#include "platform/registry/Registry.h"

namespace {

// The texts go with their terminating zero.
bool setText(const CRegKey& key, const char* name, const CStrPP& text) {
  const auto size = static_cast<std::uint32_t>(text.Length() + 1);
  return regSetValue(key, name, REG_SZ, text.ptr(), size) == kRegSuccess;
}

bool setSwitch(const CRegKey& key, const char* name, std::uint32_t value) {
  return regSetValue(key, name, REG_DWORD, &value, sizeof value) == kRegSuccess;
}

}  // namespace

std::int32_t registerModule() {
  CRegKey machine;
  if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess)
    return kSelfRegistrationFailed;
  const CStrPP keyName = "SOFTWARE\\Kestrabuild\\PB\\DTMs\\E15\\" + deviceNameText;
  CRegKey key;
  bool allWritten = false;
  if (regCreateKey(machine, keyName.ptr(), key) == kRegSuccess) {
    // Every value is tried, also after one has failed.
    const bool written[] = {
        setText(key, "DLLPATH", modulePath),
        setText(key, "Description", descriptionText),
        setText(key, "TechnicalDescription", technicalDescriptionText),
        setSwitch(key, "BottomBarStyle", 1),
        setSwitch(key, "WriteNotAvailableVariablesToDevice", 1),
    };
    allWritten = std::ranges::all_of(written, [](bool ok) { return ok; });
    regCloseKey(key);
  }
  regCloseKey(machine);
  return allWritten ? kSelfRegistrationSucceeded : kSelfRegistrationFailed;
}

std::int32_t unregisterModule() {
  CRegKey machine;
  if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess)
    return kSelfRegistrationFailed;
  CRegKey deviceTypes;
  RegStatus status = regOpenKey(machine, kDeviceTypesKey, deviceTypes);
  if (status == kRegSuccess) {
    // The key holds values only, so this takes them with it; parents stay.
    status = regDeleteKey(deviceTypes, deviceNameText.ptr());
    regCloseKey(deviceTypes);
  }
  regCloseKey(machine);
  const bool gone = status == kRegSuccess || status == kRegNotFound;
  return gone ? kSelfRegistrationSucceeded : kSelfRegistrationFailed;
}
