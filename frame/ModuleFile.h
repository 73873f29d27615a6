#pragma once
// What the module asks the system about its own file.
#include <optional>
#include <string>

// The absolute file name of the shared library (or program) that holds this
// code, as the loader knows it; "" when the loader cannot tell.
std::string moduleFileName();

// The name of the last component of path as the file system stores it, found
// by listing the directory that holds it; null when the path does not exist
// or its directory cannot be listed. The name is compared byte for byte, so
// "*?[" in it are plain characters.
std::optional<std::string> storedComponentName(const char* path);
