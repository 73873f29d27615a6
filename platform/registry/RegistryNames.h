#pragma once
// How key and value names become file names in the store. Every byte
// outside [A-Za-z0-9 _-] is written as %HH, so a file name made from a name
// never holds '/', '.' or '%' of its own: no name can climb out of its
// directory or add a level, and '.' stays free to mark the store's own files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(hidden)

std::string encodeRegistryName(std::string_view name);
// Null when fileName is not an encoded name.
std::optional<std::string> decodeRegistryName(std::string_view fileName);
// Equal without regard to the case of ASCII and Windows-1252 letters.
bool sameRegistryName(std::string_view a, std::string_view b);
// Lower-case form for sorting and comparing.
std::string foldRegistryName(std::string_view name);
// The components of a key path, split on backslashes; null when one is empty.
// An empty path has no components.
std::optional<std::vector<std::string>> splitKeyPath(std::string_view path);

#pragma GCC visibility pop
