// Everything the module builds when it is loaded, in one file so that the
// order is fixed: the module texts, then the application object, then the
// start-up that runs its InitInstance. Unloading destroys them in reverse:
// the application object first, then the texts. No item code runs here.
#include "core/Text.h"
#include "frame/AttributeCalculationApp.h"
#include "frame/ModuleTexts.h"

const CStrPP vendorNameText("Quorlin"_t);
const CStrPP deviceNameText("Aquentra M / ORV 5x7 / PA / V2.40...V2.41"_t);
const CStrPP descriptionText("Electrochemical Analyser  (Disolved Oxygen Analysis)"_t);
const CStrPP helpFileNameText("KSBQLPB15180101.html"_t);
const CStrPP versionLabelText("Version:"_t);
const CStrPP moduleVersionText("1.5.153.348"_t);
const CStrPP secondVersionText("1.0.2"_t);
const CStrPP technicalDescriptionText("1:17;5400,1,2"_t);
const CStrPP buildDateText("Tue Oct 20 23:21:49 2015"_t);
CStrPP modulePathWithoutExtension;
CStrPP modulePath;

namespace {

CAttributeCalculationApp theApp;

// The start-up a module gets from its framework: InitInstance at load.
struct CModuleStartup {
  CModuleStartup() { theApp.InitInstance(); }
};
const CModuleStartup startup;

}  // namespace
