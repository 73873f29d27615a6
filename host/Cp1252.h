#pragma once
// The host's output is UTF-8. The module's own texts are Windows-1252 bytes;
// names from the file system (paths, the module's path, system messages that
// hold them) are bytes as the file system gives them, UTF-8 in practice.
#include <optional>
#include <string>
#include <string_view>

#include "platform/StrPP.h"

namespace ddhost {

// Every byte has a character: 0x80-0x9F are the code page's specials, and
// its five unassigned bytes there stay the control characters of that number.
std::string cp1252ToUtf8(std::string_view bytes);
// A text of the module's, as UTF-8.
std::string utf8(const CStrPP& text);

// File-system bytes as UTF-8: valid UTF-8 stays as it is, every byte that is
// not part of it is written "\xHH" (two upper-case hex digits).
std::string fileNameToUtf8(std::string_view bytes);

// Empty when the text is no valid UTF-8 or holds a character that
// Windows-1252 cannot write.
std::optional<std::string> utf8ToCp1252(std::string_view text);
// Why utf8ToCp1252 refuses the text: the first character that Windows-1252
// cannot write, or that the text is no valid UTF-8; empty when it is not refused.
std::string cp1252Refusal(std::string_view text);

// Bytes as one line of a message: as fileNameToUtf8 gives them, with every
// control character escaped ("\n", "\t", "\r", else "\xHH").
std::string oneLine(std::string_view bytes);
// An argument as a message echoes it: oneLine, in double quotes, so that
// blanks at either end show; a double quote or backslash in it is escaped
// ("\"", "\\").
std::string quotedArgument(std::string_view argument);

}  // namespace ddhost
