#pragma once
// The way ddhost's command line writes a value of any kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CommonVariant.h"

namespace ddhost {

// The syntax, as ddhost --help shows it.
extern const char* const kValueSyntaxHelp;

// How a decimal integer of 32 bits reads: an optional '-' and digits, read
// as decimal also with leading zeros ("010" is ten); nothing else.
enum class IntegerText { Integer, NotDecimal, OutOfRange };
IntegerText parseDecimalInteger(std::string_view text, std::int32_t& value);
// The range, as messages about an integer out of range state it.
extern const char* const kIntegerRange;

// How a number that does not fit is told: "value VALUE out of range (RANGE)",
// `value` as the message quotes it.
std::string outOfRange(const std::string& value, const char* range);

// An integer ("5", "-3", within 32 bits; see parseDecimalInteger), a float ("1.5", "-2e3"), "true"
// or "false", or a text: in double quotes ("\"abc\"") or after "text:"
// ("text:abc"). Texts are UTF-8 and become Windows-1252 bytes. Empty when
// the value is malformed, or a number out of range.
std::optional<CDDCommonVariant> parseValue(std::string_view text);
// The range that the number `text` writes lies outside of (kIntegerRange, or
// that of floats), else null: parseValue refuses a well-formed number then.
const char* exceededRange(std::string_view text);
// Why parseValue refuses a text that is no number out of range: the
// character Windows-1252 cannot hold, or else the forms a value takes.
std::string valueRefusal(std::string_view text);

}  // namespace ddhost
