#pragma once
// Registration with the system: the key through which hosts find the module.
// Under HKEY_LOCAL_MACHINE, one subkey of kDeviceTypesKey per device type,
// named by the device name, with the values DLLPATH, Description,
// TechnicalDescription, BottomBarStyle and WriteNotAvailableVariablesToDevice.
#include <cstdint>

constexpr const char* kDeviceTypesKey = "SOFTWARE\\Kestrabuild\\PB\\DTMs\\E15";

// How many values registration writes: a host that explains a failed
// registration counts what it needed.
constexpr int kRegisteredValueCount = 5;

constexpr std::int32_t kSelfRegistrationSucceeded = 0;
constexpr std::int32_t kSelfRegistrationFailed = static_cast<std::int32_t>(0x80040201u);

// 0 only when the key and all five values were written; they are written in
// one step, so a failed or killed registration leaves the key as it was.
std::int32_t registerModule();
// 0 when the module's key is gone afterwards, also when it never was there.
std::int32_t unregisterModule();
