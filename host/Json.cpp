/*
 * Implements the Json value type and hands it to nlohmann::ordered_json only for writing text. An
 * object is a vector of members, so operator[] finds a key by linear search and appends a new key
 * at the end. ordered_json keeps that insertion order when dump converts the whole tree
 * recursively.
 */
#include "host/Json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace ddhost {

namespace {

using Library = nlohmann::ordered_json;

// Scalars go directly to the library's constructor, while arrays and objects are rebuilt member by
// member.
Library toLibrary(const Json& json) {
  return std::visit(
      [](const auto& value) -> Library {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, Json::Array>) {
          Library array = Library::array();
          for (const Json& element : value) array.push_back(toLibrary(element));
          return array;
        } else if constexpr (std::is_same_v<T, Json::Object>) {
          Library object = Library::object();
          for (const auto& [key, member] : value) object[key] = toLibrary(member);
          return object;
        } else {
          return Library(value);
        }
      },
      json.value());
}

}  // namespace

Json::Json(const Json& other)
    : m_value(
          std::visit([]<typename T>(const T& value) { return Value(std::in_place_type<T>, value); },
                     other.m_value)) {}

Json Json::object(std::initializer_list<Member> members) {
  Json object{Object{}};
  for (const Member& member : members) object[member.first] = member.second;
  return object;
}

Json& Json::operator[](std::string_view key) {
  // On a value that is neither null nor an object, std::get throws std::bad_variant_access.
  if (std::holds_alternative<std::nullptr_t>(m_value)) m_value = Object{};
  Object& members = std::get<Object>(m_value);
  const auto found = std::find_if(members.begin(), members.end(),
                                  [&](const Member& member) { return member.first == key; });
  // Setting an existing key again overwrites it in place and keeps its first position, so keys are
  // never duplicated.
  if (found != members.end()) return found->second;
  return members.emplace_back(std::string(key), Json()).second;
}

void Json::push_back(Json value) {
  if (std::holds_alternative<std::nullptr_t>(m_value)) m_value = Array{};
  std::get<Array>(m_value).push_back(std::move(value));
}

std::size_t Json::size() const {
  if (const auto* array = std::get_if<Array>(&m_value)) return array->size();
  if (const auto* object = std::get_if<Object>(&m_value)) return object->size();
  return 0;
}

std::string Json::dump(int indent) const { return toLibrary(*this).dump(indent); }

}  // namespace ddhost
