#pragma once
// The module's application object. Exactly one exists, built at load after
// the module texts (frame/ModuleLoad.cpp); its InitInstance runs once during
// loading, on the loading thread, before any export can be called.
class CAttributeCalculationApp {
 public:
  // Sets modulePath and modulePathWithoutExtension; true, or throws when
  // memory runs out.
  bool InitInstance();
};

// True when the start-up built every module text, made the thread key and
// InitInstance succeeded; false when memory or thread keys ran out in it.
// Then the exports that hand out objects or register the module throw
// std::bad_alloc (frame/Exports.cpp).
bool moduleStarted();
