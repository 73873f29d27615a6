#pragma once
// Library-internal: room in the vectors of the model's lists and sets.
#include <algorithm>
#include <cstddef>
#include <vector>

// Room for `count` more entries; repeated calls still grow geometrically.
template <typename Entry>
void reserveMore(std::vector<Entry>& items, std::size_t count) {
  const std::size_t needed = items.size() + count;
  if (needed > items.capacity()) items.reserve(std::max(needed, 2 * items.capacity()));
}
