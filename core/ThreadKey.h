#pragma once
// One pointer per thread, under a key of the C library's thread-specific
// data. Unlike a thread_local of the module it takes no room in the small
// fixed reserve the C library keeps for loaded modules' thread-local storage,
// which a module loaded and unloaded beside other libraries would use up.
// Keys are a limited resource of the process too: the one made at load is
// deleted at unload.
#include <pthread.h>

#include <new>

class ThreadKey {
 public:
  // made() is false when the process has no key left.
  ThreadKey() noexcept : m_made(pthread_key_create(&m_key, nullptr) == 0) {}
  // No thread may use the key any more.
  ~ThreadKey() {
    if (m_made) pthread_key_delete(m_key);
  }
  ThreadKey(const ThreadKey&) = delete;
  ThreadKey& operator=(const ThreadKey&) = delete;

  bool made() const { return m_made; }
  // The calling thread's pointer; null until it sets one.
  void* get() const { return pthread_getspecific(m_key); }
  // A thread's first non-null value may need room for its values (keys past
  // the first few); std::bad_alloc when that runs out, and the value stays.
  void set(const void* value) const {
    if (pthread_setspecific(m_key, value) != 0) throw std::bad_alloc();
  }
  // For a thread whose set has succeeded: its room stays until it ends, so
  // this cannot fail.
  void restore(const void* value) const noexcept { pthread_setspecific(m_key, value); }

 private:
  pthread_key_t m_key{};
  bool m_made;
};

// The record of the request each thread is in (core/AttributeCalculation.cpp).
// Made and deleted with the module (frame/ModuleLoad.cpp): a module that could
// not make it has not started, and hands out no object that would use it.
extern const ThreadKey requestRecordKey;
