#pragma once
// Module texts are Windows-1252 bytes. They are written as UTF-8 literals in
// the source, so that "°C" and "Änderung" stay readable, and converted at
// compile time:  "V4H9   Grundlast"_t  is a const char* to the 1252 bytes.
// A character outside Latin-1 (or in its C1 control range) fails the build.
#include <cstddef>

namespace text_detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {  // NOLINT: literal operator template
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <std::size_t N>
struct Cp1252Text {
  char bytes[N]{};
};

template <std::size_t N>
consteval Cp1252Text<N> toCp1252(const char (&s)[N]) {
  Cp1252Text<N> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.bytes[o++] = static_cast<char>(c);
      i += 1;
    } else if ((c & 0xE0) == 0xC0 && i + 2 < N) {
      const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      if (code < 0xA0 || code > 0xFF) throw "text outside Windows-1252 letters";
      out.bytes[o++] = static_cast<char>(code);
      i += 2;
    } else {
      throw "text outside Windows-1252 letters";
    }
  }
  out.bytes[o] = '\0';
  return out;
}

template <Utf8Literal S>
inline constexpr auto kCp1252 = toCp1252(S.bytes);

}  // namespace text_detail

template <text_detail::Utf8Literal S>
constexpr const char* operator""_t() {
  return text_detail::kCp1252<S>.bytes;
}
