#include "core/ThreadRecords.h"

#include <new>
#include <utility>

namespace {

// Runs when a thread that holds a record ends, while the key exists.
void giveBack(void* record) {
  static_cast<ThreadRecords::Record*>(record)->held.store(false, std::memory_order_release);
}

}  // namespace

ThreadRecords::ThreadRecords() noexcept : m_made(pthread_key_create(&m_key, giveBack) == 0) {}

ThreadRecords::~ThreadRecords() {
  if (m_made) pthread_key_delete(m_key);
  for (Record* record = m_records.load(); record != nullptr;) {
    delete std::exchange(record, record->next);
  }
}

ThreadRecords::Record& ThreadRecords::firstOfThisThread() {
  Record* record = take();
  if (record == nullptr) throw std::bad_alloc();
  if (pthread_setspecific(m_key, record) != 0) {
    record->held.store(false, std::memory_order_release);
    throw std::bad_alloc();
  }
  return *record;
}

ThreadRecords::Record* ThreadRecords::take() noexcept {
  // The list only grows, so walking it races with nothing but a push at its head.
  for (Record* record = m_records.load(std::memory_order_acquire); record != nullptr;
       record = record->next) {
    bool held = false;
    if (record->held.compare_exchange_strong(held, true, std::memory_order_acquire)) {
      record->innermost = nullptr;
      return record;
    }
  }
  Record* made = new (std::nothrow) Record;
  if (made == nullptr) return nullptr;
  made->next = m_records.load(std::memory_order_relaxed);
  while (!m_records.compare_exchange_weak(made->next, made, std::memory_order_release,
                                          std::memory_order_relaxed)) {
  }
  return made;
}
