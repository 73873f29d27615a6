#pragma once
// The module-wide texts: built when the module is loaded (frame/ModuleLoad.cpp),
// read-only afterwards but for the two paths, which the application object's
// InitInstance writes once during loading, before any export can be called.
#include "platform/StrPP.h"

extern const CStrPP vendorNameText;
extern const CStrPP deviceNameText;
extern const CStrPP descriptionText;
extern const CStrPP helpFileNameText;
extern const CStrPP versionLabelText;
extern const CStrPP moduleVersionText;
extern const CStrPP secondVersionText;
extern const CStrPP technicalDescriptionText;
extern const CStrPP buildDateText;
extern CStrPP modulePathWithoutExtension;
extern CStrPP modulePath;
