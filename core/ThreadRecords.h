#pragma once
// One record per thread of the requests it is in, found through a key of the
// C library's thread-specific data. Unlike a thread_local of the module it
// takes no room in the small fixed reserve the C library keeps for loaded
// modules' thread-local storage, which a module loaded and unloaded beside
// other libraries would use up. The key is set once per thread, not per
// request: a request reads the key once and then works on the record.
//
// Records are kept in one list and never freed while the module is loaded:
// a thread that ends gives its record back for the next new thread to take.
// Unloading deletes the key (keys are a limited resource of the process
// too) and frees every record, also those of threads still running.
#include <pthread.h>

#include <atomic>

class ThreadRecords {
 public:
  struct Record {
    // Written only by the thread that holds the record.
    const void* innermost = nullptr;
    std::atomic<bool> held{true};
    Record* next = nullptr;
  };

  // made() is false when the process has no key left.
  ThreadRecords() noexcept;
  // No thread may use a record any more.
  ~ThreadRecords();
  ThreadRecords(const ThreadRecords&) = delete;
  ThreadRecords& operator=(const ThreadRecords&) = delete;

  bool made() const { return m_made; }
  // The calling thread's record; null before its first request.
  Record* find() const noexcept { return static_cast<Record*>(pthread_getspecific(m_key)); }
  // The same, taken or made on the thread's first request: std::bad_alloc
  // when that finds no memory (the C library may need room for the thread's
  // values too), and the thread stays without one.
  Record& ofThisThread() {
    Record* record = find();
    return record != nullptr ? *record : firstOfThisThread();
  }

 private:
  Record& firstOfThisThread();
  Record* take() noexcept;

  pthread_key_t m_key{};
  bool m_made;
  std::atomic<Record*> m_records{nullptr};
};

// The records of the requests each thread is in (core/AttributeCalculation.cpp).
// Made and deleted with the module (frame/ModuleLoad.cpp): a module that could
// not make its key has not started, and hands out no object that would use it.
extern ThreadRecords requestRecords;
