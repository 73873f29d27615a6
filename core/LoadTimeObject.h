#pragma once
// Room for one object of the module that lives while the module is loaded:
// built by the module's start-up (or on first use) and destroyed by the
// module's unload function (frame/ModuleLoad.cpp). A static object with a
// destructor would hand that destructor to the C library at every load, which
// keeps the entry in its list of exit handlers after the module is gone. The
// room itself is trivially destructible and constant-initialised, so its
// definition hands the C library nothing.
#include <new>
#include <utility>

template <typename T>
class LoadTimeObject {
 public:
  constexpr LoadTimeObject() noexcept = default;
  LoadTimeObject(const LoadTimeObject&) = delete;
  LoadTimeObject& operator=(const LoadTimeObject&) = delete;

  // What T's constructor throws passes out, and nothing is built.
  template <typename... Arguments>
  T& build(Arguments&&... arguments) {
    m_object = ::new (static_cast<void*>(m_room)) T(std::forward<Arguments>(arguments)...);
    return *m_object;
  }
  // Does nothing when nothing is built.
  void destroy() noexcept {
    if (m_object != nullptr) std::exchange(m_object, nullptr)->~T();
  }
  T& operator*() const noexcept { return *m_object; }
  T* operator->() const noexcept { return m_object; }

 private:
  alignas(T) unsigned char m_room[sizeof(T)] = {};
  T* m_object = nullptr;
};
