// Everything the module builds when it is loaded, in one file so that the
// order is fixed: the module texts, the threads' request records and their
// key, then the application object, then the start-up that runs its
// InitInstance. Unloading destroys them in reverse: the application object
// first, then the records and the key (the host unloads only once no call
// runs), then the texts. No item code runs here.
//
// The loader runs this, and nothing may leave it: an exception would end the
// host. Memory that runs out here leaves the text empty and the module
// marked as not started (moduleStarted()), whose exports then fail; so does
// a process that has no thread key left.
#include "core/Text.h"
#include "core/ThreadRecords.h"
#include "frame/AttributeCalculationApp.h"
#include "frame/ModuleTexts.h"

namespace {

// Constant-initialised, so set before any text is built.
bool startupFailed = false;

CStrPP startupText(const char* text) noexcept {
  try {
    return CStrPP(text);
  } catch (...) {
    startupFailed = true;
    return CStrPP();
  }
}

}  // namespace

const CStrPP vendorNameText = startupText("Quorlin"_t);
const CStrPP deviceNameText = startupText("Aquentra M / ORV 5x7 / PA / V2.40...V2.41"_t);
const CStrPP descriptionText =
    startupText("Electrochemical Analyser  (Disolved Oxygen Analysis)"_t);
const CStrPP helpFileNameText = startupText("KSBQLPB15180101.html"_t);
const CStrPP versionLabelText = startupText("Version:"_t);
const CStrPP moduleVersionText = startupText("1.5.153.348"_t);
const CStrPP secondVersionText = startupText("1.0.2"_t);
const CStrPP technicalDescriptionText = startupText("1:17;5400,1,2"_t);
const CStrPP buildDateText = startupText("Tue Oct 20 23:21:49 2015"_t);
CStrPP modulePathWithoutExtension;
CStrPP modulePath;

ThreadRecords requestRecords;

namespace {

CAttributeCalculationApp theApp;

// The start-up a module gets from its framework: InitInstance at load.
struct CModuleStartup {
  CModuleStartup() noexcept {
    if (!requestRecords.made()) startupFailed = true;
    try {
      if (!theApp.InitInstance()) startupFailed = true;
    } catch (...) {
      startupFailed = true;
    }
  }
};
const CModuleStartup startup;

}  // namespace

bool moduleStarted() { return !startupFailed; }
