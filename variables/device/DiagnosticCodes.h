#pragma once
// The device's diagnostic codes. One table of codes serves both the
// enumeration of the diagnostic code and the help text that explains them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LoadTimeObject.h"

struct DiagnosticEnumerator {
  std::int32_t value;
  std::string description;  // "E018: <English>  |de|E018: <German>"
  std::string help;         // the code's English block, then its German block
};

struct DiagnosticTexts {
  std::vector<DiagnosticEnumerator> enumerators;  // ascending value
  std::string help;                               // the blocks of the codes up to E157
};

// Built once from the table, at the first request that needs them;
// constant texts, so every request may share them.
const DiagnosticTexts& diagnosticTexts();
// Where they are built; the module destroys them when it is unloaded
// (frame/ModuleLoad.cpp).
extern constinit LoadTimeObject<DiagnosticTexts> builtDiagnosticTexts;
