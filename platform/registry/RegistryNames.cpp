/*
 * Turns registry names into file names and back, folds their case and splits key paths. Letters,
 * digits, space, '_' and '-' stay as they are; every other byte becomes '%' and two upper-case hex
 * digits, so "a.b" is stored as "a%2Eb", and "." or ".." or a name holding '/' cannot arise.
 * Decoding accepts only that exact spelling, so a file name maps to at most one name. Folding and
 * comparing change each byte on its own with one table, so a name never changes length.
 */
#include "platform/registry/RegistryNames.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool keptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '_' || c == '-';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Windows-1252 upper case to lower case: ASCII, the Latin-1 letters and the
// four pairs the code page adds (Š, Œ, Ž, Ÿ).
unsigned char lowerCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  // The Latin-1 capitals from 0xC0 to 0xDE have their small forms 0x20 higher; 0xD7, the
  // multiplication sign, has none.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
      return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}

}  // namespace

std::string encodeRegistryName(std::string_view name) {
  std::string encoded;
  encoded.reserve(name.size());
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (keptAsIs(c)) {
      encoded += ch;
    } else {
      encoded += '%';
      encoded += kHexDigits[c >> 4];
      encoded += kHexDigits[c & 0xF];
    }
  }
  return encoded;
}

std::optional<std::string> decodeRegistryName(std::string_view fileName) {
  std::string name;
  name.reserve(fileName.size());
  for (std::size_t i = 0; i < fileName.size(); ++i) {
    const auto c = static_cast<unsigned char>(fileName[i]);
    if (keptAsIs(c)) {
      name += fileName[i];
      continue;
    }
    // A '%' with fewer than two bytes after it, or any other byte outside the kept set, means the
    // file is no encoded name.
    if (c != '%' || fileName.size() - i < 3) return std::nullopt;
    // Only upper-case hex digits are accepted, so "%2e" is refused where "%2E" is taken.
    const int high = hexValue(fileName[i + 1]);
    const int low = hexValue(fileName[i + 2]);
    // Only the one spelling encodeRegistryName gives: one file, one name.
    if (high < 0 || low < 0 || keptAsIs(static_cast<unsigned char>(high * 16 + low)))
      return std::nullopt;
    name += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return name;
}

std::string foldRegistryName(std::string_view name) {
  std::string folded(name);
  for (char& ch : folded) ch = static_cast<char>(lowerCase(static_cast<unsigned char>(ch)));
  return folded;
}

bool sameRegistryName(std::string_view a, std::string_view b) {
  // Folding never changes length, so names of different lengths never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerCase(static_cast<unsigned char>(a[i])) != lowerCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::optional<std::vector<std::string>> splitKeyPath(std::string_view path) {
  std::vector<std::string> components;
  // An empty path is the key itself: no components.
  if (path.empty()) return components;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    // When no backslash is left, end is npos and substr takes the rest.
    const std::string_view component = path.substr(start, end - start);
    // A leading, trailing or doubled backslash leaves an empty component and the whole path is
    // refused: "a\\b" gives {"a", "b"}, "a\\" gives nothing.
    if (component.empty()) return std::nullopt;
    components.emplace_back(component);
    if (end == std::string_view::npos) return components;
    start = end + 1;
  }
}
