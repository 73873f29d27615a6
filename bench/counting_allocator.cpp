// Replaces the program's global operator new and delete with counting ones.
// Every form that may be paired with another is replaced, so memory always
// goes back to the allocator that gave it. Benchmarks run on one thread.
#include "bench/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {
std::int64_t g_allocations = 0;
}  // namespace

namespace counting_allocator {
std::int64_t allocations() { return g_allocations; }
}  // namespace counting_allocator

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
