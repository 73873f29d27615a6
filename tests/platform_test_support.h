#pragma once
// Shared by the object model's own tests.
#include <cstdint>

#include "platform/ObjectModel.h"

namespace platformtest {

// A definition made from its three parts, as the module makes them.
inline CDDDefinition def(std::int32_t id, const char* name, enumDDObjectKind kind) {
  return CDDDefinition(id, CStrPP(name), kind);
}

}  // namespace platformtest
