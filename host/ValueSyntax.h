#pragma once
// The way ddhost's command line writes a value of any kind.
#include <optional>
#include <string_view>

#include "platform/CommonVariant.h"

namespace ddhost {

// The syntax, as ddhost --help shows it.
extern const char* const kValueSyntaxHelp;

// An integer ("5", "-3", within 32 bits), a float ("1.5", "-2e3"), "true" or
// "false", or a text: in double quotes ("\"abc\"") or after "text:"
// ("text:abc"). Texts are UTF-8 and become Windows-1252 bytes. Empty when
// the value is malformed.
std::optional<CDDCommonVariant> parseValue(std::string_view text);

}  // namespace ddhost
