#pragma once
// Byte string of every name and text in the object model. Texts are
// Windows-1252 bytes; the class only holds bytes and knows no encoding.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DDBase.h"

class DD_API CStrPP {
 public:
  CStrPP() = default;
  CStrPP(const char* text);  // NOLINT: implicit on purpose, texts are literals
  explicit CStrPP(std::string_view text);
  CStrPP(const CStrPP&) = default;
  CStrPP& operator=(const CStrPP&) = default;
  // The destructor is declared, so moves must be too: without them every
  // growing container of texts copies each text.
  CStrPP(CStrPP&&) noexcept = default;
  CStrPP& operator=(CStrPP&&) noexcept = default;
  virtual ~CStrPP();

  void AddStr(const CStrPP& other);
  void AddStr(const char* text);
  void assign(const char* text);
  void assign(std::string_view text);
  void assign(const CStrPP& other);

  std::int32_t Length() const;
  const char* ptr() const;
  // Position of the last occurrence of `what`, -1 when there is none (an
  // empty `what` occurs nowhere).
  std::int32_t FindLast(const CStrPP& what) const;
  // The first n bytes; n below 0 gives "", n beyond the end the whole text.
  CStrPP Left(std::int32_t n) const;

  // 0 when the two texts are equal (a null text equals "").
  static int strCompare(const char* a, const char* b);

  const std::string& str() const { return m_text; }
  bool operator==(const CStrPP& other) const { return m_text == other.m_text; }

 private:
  std::string m_text;
};

// Plain text as a view; a null text is the empty one. Inline, so that the
// length of a literal is known where it is written rather than counted.
inline std::string_view plainText(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view();
}
