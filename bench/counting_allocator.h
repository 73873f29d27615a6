#pragma once
// The benchmark program's global operator new counts every allocation, so
// that each benchmark can report the heap allocations one request makes.
#include <cstdint>

namespace counting_allocator {

std::int64_t allocations();

}  // namespace counting_allocator
