#pragma once
// The module-wide texts: constants, but for the two paths, which the module
// builds when it is loaded (frame/ModuleLoad.cpp) and the application
// object's InitInstance writes once during loading, before any export can be
// called; read-only afterwards.
#include "core/LoadTimeObject.h"
#include "core/Text.h"
#include "platform/StrPP.h"

inline constexpr const char* vendorNameText = "Quorlin"_t;
inline constexpr const char* deviceNameText = "Aquentra M / ORV 5x7 / PA / V2.40...V2.41"_t;
inline constexpr const char* descriptionText =
    "Electrochemical Analyser  (Disolved Oxygen Analysis)"_t;
inline constexpr const char* helpFileNameText = "KSBQLPB15180101.html"_t;
inline constexpr const char* versionLabelText = "Version:"_t;
inline constexpr const char* moduleVersionText = "1.5.153.348"_t;
inline constexpr const char* secondVersionText = "1.0.2"_t;
inline constexpr const char* technicalDescriptionText = "1:17;5400,1,2"_t;
inline constexpr const char* buildDateText = "Tue Oct 20 23:21:49 2015"_t;
extern constinit LoadTimeObject<CStrPP> modulePathWithoutExtension;
extern constinit LoadTimeObject<CStrPP> modulePath;
