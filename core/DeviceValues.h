#pragma once
// The device's codes that conditions, menus and methods test, named by the
// variable that holds them, so a condition reads like the device description.
#include <cstdint>

// manu_relay_function: what the selected relay does.
namespace RelayFunction {
constexpr std::int32_t LimitContactPv = 1;
constexpr std::int32_t LimitContactTemperature = 2;
constexpr std::int32_t PidController = 3;
constexpr std::int32_t Timer = 4;
constexpr std::int32_t Cleaning = 5;
}  // namespace RelayFunction

// manu_relay_select_relay: the relay chosen, counted from 0. Only the third
// relay can clean.
namespace SelectedRelay {
constexpr std::int32_t Relay3 = 2;
}  // namespace SelectedRelay

// manu_mode and its copies: the operating mode, and so the measured unit.
namespace OperatingMode {
constexpr std::int32_t MgPerLitre = 0;
constexpr std::int32_t PercentSaturation = 1;
constexpr std::int32_t Hectopascal = 2;
}  // namespace OperatingMode

// manu_relay_PID_mode: how the PID controller drives its relay.
namespace PidMode {
constexpr std::int32_t PulseLength = 0;
constexpr std::int32_t PulseFrequency = 1;
}  // namespace PidMode
