#include "frame/LongModulePath.h"

#include <string_view>

#include "core/StrOps.h"

namespace {
constexpr char kSeparator = '/';
}  // namespace

CStrPP longModulePath(const CStrPP& fileName, ComponentLookup lookup) {
  const std::string_view name = fileName.str();
  // No drive letter here: the part before the first separator is kept as
  // given (empty for an absolute name).
  std::size_t i = 0;
  while (i < name.size() && name[i] != kSeparator) ++i;
  if (i == name.size()) return fileName;

  CStrPP path = fileName.Left(static_cast<std::int32_t>(i));
  while (i < name.size()) {
    ++i;
    while (i < name.size() && name[i] != kSeparator) ++i;
    // The path up to and including this component.
    const std::string upToComponent(name.substr(0, i));
    const std::optional<std::string> stored = lookup(upToComponent.c_str());
    if (!stored) return fileName;
    path = path + "/" + stored->c_str();
  }
  return path;
}

CStrPP pathWithoutExtension(const CStrPP& path) { return path.Left(path.FindLast(".")); }
