#pragma once
// The key of the C library's thread-specific data through which a thread
// finds the innermost request it is in. The requests themselves, on the
// thread's stack, are the record (core/AttributeCalculation.h): the key holds
// one while the thread is inside a request and nothing otherwise, so the
// module keeps no memory per thread, and the key has no destructor, so the C
// library runs no module code when a thread ends (which may be after the
// module is unloaded). Unlike a thread_local of the module, the key takes no
// room in the small fixed reserve the C library keeps for loaded modules'
// thread-local storage.
#include <pthread.h>

#include <new>

class RequestKey {
 public:
  // Made at load and deleted at unload (frame/ModuleLoad.cpp); false when
  // the process has no key left.
  bool make() noexcept {
    m_made = pthread_key_create(&m_key, nullptr) == 0;
    return m_made;
  }
  void remove() noexcept {
    if (m_made) pthread_key_delete(m_key);
    m_made = false;
  }

  // The calling thread's value; null outside requests.
  void* value() const noexcept { return pthread_getspecific(m_key); }
  // std::bad_alloc when the C library finds no room for the thread's values,
  // which it allocates at the first value a thread sets in a key past its
  // first block; the value then stays as it was.
  void set(const void* value) const {
    if (pthread_setspecific(m_key, value) != 0) throw std::bad_alloc();
  }
  // Null, or a value the thread has set before: needs no room.
  void restore(const void* value) const noexcept { pthread_setspecific(m_key, value); }

 private:
  pthread_key_t m_key{};
  bool m_made = false;
};

// A module that could not make its key has not started, and hands out no
// object that would use it.
extern constinit RequestKey requestKey;
