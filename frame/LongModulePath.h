#pragma once
// The module's path with every component in its long form, the name the
// file system stores, and the same path without its extension.
#include <optional>
#include <string>

#include "platform/StrPP.h"

// The stored name of the last component of a path, null when the look-up fails.
using ComponentLookup = std::optional<std::string> (*)(const char* path);

// Each component after the first separator looked up in turn; when any
// look-up fails, the name exactly as given. A name without a separator is
// taken whole. Reads nothing beyond the end of the name.
CStrPP longModulePath(const CStrPP& fileName, ComponentLookup lookup);
// Everything before the last '.' ("" when there is none).
CStrPP pathWithoutExtension(const CStrPP& path);
