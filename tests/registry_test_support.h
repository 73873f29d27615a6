#pragma once
// Shared by the registry's tests.
#include <string>
#include <vector>

#include "platform/registry/Registry.h"

namespace registrytest {

// A text value (REG_SZ) as the registry stores it: the characters and a NUL.
inline RegValue text(const std::string& name, const std::string& characters) {
  std::vector<unsigned char> data(characters.begin(), characters.end());
  data.push_back(0);
  return {name, REG_SZ, data};
}

}  // namespace registrytest
