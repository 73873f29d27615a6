#pragma once
// The module's application object. Exactly one exists, built at load after
// the module texts (frame/ModuleLoad.cpp); its InitInstance runs once during
// loading, on the loading thread, before any export can be called.
class CAttributeCalculationApp {
 public:
  // Sets modulePath and modulePathWithoutExtension; always succeeds.
  bool InitInstance();
};
