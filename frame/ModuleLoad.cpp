// Everything the module builds when it is loaded, in one file so that the
// order is fixed: the module texts that are not constants (the two paths,
// the empty value of the missing-value rule), then the thread key of the
// requests, then the application object's InitInstance. The module's own
// unload function, which the loader runs from the module when the host
// unloads it, destroys what was built in reverse: the key first (the host
// unloads only once no call runs), then the texts, with the diagnostic texts
// if a request built them. The module hands the C library no destructor (no
// static object of the module has one): the C library would keep each such
// entry after the module is gone. No item code runs here.
//
// The loader runs this, and nothing may leave it: an exception would end the
// host. Memory that runs out here leaves the module marked as not started
// (moduleStarted()), whose exports then fail; so does a process that has no
// thread key left.
#include "core/CurrentValueReader.h"
#include "core/RequestKey.h"
#include "frame/AttributeCalculationApp.h"
#include "frame/ModuleTexts.h"
#include "variables/device/DiagnosticCodes.h"

namespace {

// Constant-initialised, so set before the start-up runs.
bool startupFailed = false;

}  // namespace

constinit LoadTimeObject<CStrPP> modulePathWithoutExtension;
constinit LoadTimeObject<CStrPP> modulePath;

constinit RequestKey requestKey;

namespace {

// Trivially destructible: nothing of it is handed to the C library.
CAttributeCalculationApp theApp;

// True when every text is built.
bool buildTexts() noexcept {
  try {
    modulePathWithoutExtension.build();
    modulePath.build();
    emptyCurrentValue.build();
    return true;
  } catch (...) {
    return false;
  }
}

// The start-up a module gets from its framework: InitInstance at load. The
// loader runs it, and the unload function below, from the module itself.
__attribute__((constructor)) void loadModule() noexcept {
  if (!buildTexts() || !requestKey.make()) {
    startupFailed = true;
    return;
  }
  try {
    if (!theApp.InitInstance()) startupFailed = true;
  } catch (...) {
    startupFailed = true;
  }
}

__attribute__((destructor)) void unloadModule() noexcept {
  requestKey.remove();
  builtDiagnosticTexts.destroy();
  emptyCurrentValue.destroy();
  modulePath.destroy();
  modulePathWithoutExtension.destroy();
}

}  // namespace

bool moduleStarted() { return !startupFailed; }
