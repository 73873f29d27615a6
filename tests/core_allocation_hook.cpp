// Replaces the program's global operator new and delete (see the header).
// Every form that the program may pair with another is replaced, so that
// memory is always freed by the allocator that gave it.
#include "tests/core_allocation_hook.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> g_allocations{0};
std::atomic<std::int64_t> g_deallocations{0};
std::atomic<std::int64_t> g_failAt{0};  // 0: no allocation fails
}  // namespace

namespace allocation_hook {

std::int64_t allocations() { return g_allocations.load(); }
std::int64_t deallocations() { return g_deallocations.load(); }
void failAllocation(std::int64_t k) { g_failAt.store(g_allocations.load() + k); }
void disarm() { g_failAt.store(0); }

}  // namespace allocation_hook

void* operator new(std::size_t size) {
  const std::int64_t count = ++g_allocations;
  if (count == g_failAt.load()) {
    g_failAt.store(0);
    --g_allocations;  // nothing was allocated
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  if (memory == nullptr) return;
  ++g_deallocations;
  std::free(memory);
}

void* operator new[](std::size_t size) { return operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}

void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { operator delete(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { operator delete(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { operator delete(memory); }
