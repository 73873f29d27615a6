#pragma once
// The module's texts are Windows-1252 bytes; the host's output is UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace ddhost {

// Every byte has a character: 0x80-0x9F are the code page's specials, and
// its five unassigned bytes there stay the control characters of that number.
std::string cp1252ToUtf8(std::string_view bytes);

// Empty when the text is no valid UTF-8 or holds a character that
// Windows-1252 cannot write.
std::optional<std::string> utf8ToCp1252(std::string_view text);

}  // namespace ddhost
