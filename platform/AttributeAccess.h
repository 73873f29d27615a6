#pragma once
// Library-internal: the getters of optional attributes answer null for an
// attribute that was never put; a text put from plain text reuses the room
// of the text put before it.
#include <optional>

#include "platform/StrPP.h"

template <typename T>
const T* attributeOrNull(const std::optional<T>& attribute) {
  return attribute ? &*attribute : nullptr;
}

inline void putText(std::optional<CStrPP>& attribute, std::string_view text) {
  if (attribute) {
    attribute->assign(text);
  } else {
    attribute.emplace(text);
  }
}
