#pragma once
// The JSON documents ddhost prints, built with a small value type of our own:
// null, a boolean, an integer, a number, a text (UTF-8), an array, or an
// object whose keys keep the order in which they were first set. Only
// Json.cpp sees the JSON library, which writes the text, so the files that
// build documents compile fast.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace ddhost {

class Json {
 public:
  using Member = std::pair<std::string, Json>;
  using Array = std::vector<Json>;
  using Object = std::vector<Member>;
  using Value = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string,
                             Array, Object>;

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool value) : m_value(value) {}
  template <std::signed_integral T>
  Json(T value) : m_value(static_cast<std::int64_t>(value)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) Json(T value) : m_value(static_cast<std::uint64_t>(value)) {}
  // An enumeration is written as its number.
  template <typename T>
  requires std::is_enum_v<T> Json(T value) : Json(static_cast<std::underlying_type_t<T>>(value)) {}
  Json(double value) : m_value(value) {}
  Json(std::string text) : m_value(std::move(text)) {}
  Json(const char* text) : m_value(std::string(text)) {}
  // A copy builds the copied alternative in place. The variant's own copy
  // constructor, when an allocation in it fails, destroys what it left at
  // an invalid index (libstdc++ takes these alternatives for never empty).
  Json(const Json& other);
  Json(Json&& other) noexcept = default;
  Json& operator=(const Json& other) = default;
  Json& operator=(Json&& other) noexcept = default;
  ~Json() = default;

  static Json array() { return Json(Array{}); }
  // An object with these members, in this order.
  static Json object(std::initializer_list<Member> members = {});

  // An object's member under `key`, appended as null when it has none (a
  // null value becomes an empty object first).
  Json& operator[](std::string_view key);
  // Appends to an array (a null value becomes an empty array first).
  void push_back(Json value);
  // Members of an object, elements of an array; 0 for other values.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // The document as text: compact for indent < 0, else one member or
  // element a line, indented by `indent` spaces a level. Texts that are not
  // UTF-8 throw std::exception.
  std::string dump(int indent = -1) const;

  const Value& value() const { return m_value; }

 private:
  explicit Json(Array array) : m_value(std::move(array)) {}
  explicit Json(Object object) : m_value(std::move(object)) {}

  Value m_value;
};

}  // namespace ddhost
