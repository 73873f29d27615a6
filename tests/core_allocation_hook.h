#pragma once
// The test program's global operator new and delete count what they do and
// can be told to fail, so that tests can balance allocations around a piece
// of work and make one chosen allocation throw std::bad_alloc.
#include <cstdint>

namespace allocation_hook {

std::int64_t allocations();
std::int64_t deallocations();
// Makes the k-th allocation from now on throw std::bad_alloc (k = 1: the next).
void failAllocation(std::int64_t k);
void disarm();

// Allocations made and not freed since construction.
class Balance {
 public:
  Balance() : m_allocations(allocations()), m_deallocations(deallocations()) {}
  std::int64_t live() const {
    return (allocations() - m_allocations) - (deallocations() - m_deallocations);
  }

 private:
  std::int64_t m_allocations;
  std::int64_t m_deallocations;
};

}  // namespace allocation_hook
