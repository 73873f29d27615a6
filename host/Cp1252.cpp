/*
 * Converts between the module's Windows-1252 texts, file-system bytes and UTF-8, and shapes bytes
 * into one-line messages. Bytes are decoded by characterOf, then appendUtf8. UTF-8 is read by
 * nextCharacter, whose strict check decides where fileNameToUtf8 escapes a byte and what
 * utf8ToCp1252 and cp1252Refusal reject. byteOf inverts characterOf, so those two refuse the same
 * texts. oneLine builds on fileNameToUtf8, and quotedArgument on oneLine.
 */
#include "host/Cp1252.h"

#include <cstdint>
#include <cstdio>

namespace ddhost {

namespace {

// Characters of the bytes 0x80 to 0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned.
constexpr char32_t kSpecials[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t characterOf(unsigned char byte) {
  // A byte outside 0x80-0x9F is its own code point, e.g. 0xE9 gives U+00E9; inside, the table
  // decides, e.g. 0x80 gives kSpecials[0].
  return byte >= 0x80 && byte < 0xA0 ? kSpecials[byte - 0x80] : char32_t{byte};
}

// Three bytes at most cover every character characterOf gives, since all of them lie below
// U+10000; e.g. U+00E9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of a UTF-8 text, or empty when the bytes are no valid UTF-8.
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& position) {
  // The caller must keep position inside the text; position moves past every byte read, also on
  // failure, so a caller resuming after a failure must reset it.
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < more; ++i) {
    if (position >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[position++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // The smallest value each length may carry; a smaller one is an overlong form, e.g. 0xC0 0x80
  // for U+0000, refused like surrogates and values past U+10FFFF.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

std::optional<char> byteOf(char32_t c) {
  // Code points 0x80-0x9F fall through to the table, so only the five unassigned ones map back to
  // themselves; the rest have no byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (unsigned i = 0; i < 32; ++i) {
    if (kSpecials[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHexByte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) appendUtf8(out, characterOf(static_cast<unsigned char>(byte)));
  return out;
}

std::string utf8(const CStrPP& text) { return cp1252ToUtf8(text.str()); }

std::string fileNameToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t position = 0;
  while (position < bytes.size()) {
    const std::size_t start = position;
    if (nextCharacter(bytes, position)) {
      out.append(bytes.substr(start, position - start));
      continue;
    }
    // The one byte that starts no valid character; the next may.
    appendHexByte(out, static_cast<unsigned char>(bytes[start]));
    // Resumes right after the bad lead byte, whatever nextCharacter consumed: e.g. 0xC3 0x28 gives
    // "\xC3(", the '(' being read again on its own.
    position = start + 1;
  }
  return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view text) {
  std::string out;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::optional<char32_t> c = nextCharacter(text, position);
    if (!c) return std::nullopt;
    const std::optional<char> byte = byteOf(*c);
    if (!byte) return std::nullopt;
    out += *byte;
  }
  return out;
}

std::string cp1252Refusal(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t start = position;
    const std::optional<char32_t> c = nextCharacter(text, position);
    if (!c) return "the text is no valid UTF-8";
    if (!byteOf(*c)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
      // The message quotes the character as the text holds it, e.g. "Ω (U+03A9) cannot be written
      // in Windows-1252".
      return std::string(text.substr(start, position - start)) + " (" + code +
             ") cannot be written in Windows-1252";
    }
  }
  return {};
}

std::string oneLine(std::string_view bytes) {
  const std::string utf8 = fileNameToUtf8(bytes);
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, so multibyte UTF-8 and the printable "\xHH" escapes from
    // fileNameToUtf8 pass unchanged; only bytes below 0x20 and 0x7F are escaped.
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      appendHexByte(out, byte);
    }
  }
  return out;
}

std::string quotedArgument(std::string_view argument) {
  // Escaped first, so that the escapes oneLine adds stay single.
  std::string escaped;
  escaped.reserve(argument.size());
  for (const char c : argument) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  // E.g. the argument a"b followed by a tab becomes "a\"b\t".
  return '"' + oneLine(escaped) + '"';
}

}  // namespace ddhost
