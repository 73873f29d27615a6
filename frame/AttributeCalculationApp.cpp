/*
 * Fills the module's path, with each component spelled as stored, and that path without its
 * extension, for the information queries.
 */
#include "frame/AttributeCalculationApp.h"

#include "frame/LongModulePath.h"
#include "frame/ModuleFile.h"
#include "frame/ModuleTexts.h"

bool CAttributeCalculationApp::InitInstance() {
  *modulePath = longModulePath(moduleFileName().c_str(), storedComponentName);
  *modulePathWithoutExtension = pathWithoutExtension(*modulePath);
  return true;
}
