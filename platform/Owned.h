#pragma once
// An owning pointer that copies deeply: the model's parts are values to the
// host, so copying an object copies what it owns. Polymorphic parts are
// copied through their clone().
#include <memory>
#include <type_traits>

template <typename T>
class Owned {
 public:
  Owned() = default;
  explicit Owned(T* p) : m_p(p) {}
  Owned(const Owned& other) : m_p(other.m_p ? copyOf(*other.m_p) : nullptr) {}
  Owned(Owned&&) noexcept = default;
  Owned& operator=(const Owned& other) {
    if (this != &other) m_p.reset(other.m_p ? copyOf(*other.m_p) : nullptr);
    return *this;
  }
  Owned& operator=(Owned&&) noexcept = default;

  // Takes p over and frees the old target; handing back the pointer already
  // held changes nothing (freeing it would leave the holder dangling).
  void reset(T* p = nullptr) {
    if (p != m_p.get()) m_p.reset(p);
  }
  T* get() const { return m_p.get(); }
  T* operator->() const { return m_p.get(); }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }

  // Equal when both are empty, or both are set and their targets are equal.
  friend bool operator==(const Owned& a, const Owned& b) {
    if (!a.m_p || !b.m_p) return !a.m_p && !b.m_p;
    return *a.m_p == *b.m_p;
  }

 private:
  static T* copyOf(const T& t) {
    if constexpr (requires { t.clone(); }) {
      return t.clone();
    } else {
      return new T(t);
    }
  }
  std::unique_ptr<T> m_p;
};
