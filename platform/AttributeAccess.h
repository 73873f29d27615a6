#pragma once
// Library-internal: the getters of optional attributes answer null for an
// attribute that was never put.
#include <optional>

template <typename T>
const T* attributeOrNull(const std::optional<T>& attribute) {
  return attribute ? &*attribute : nullptr;
}
