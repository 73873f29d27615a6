/*
 * Reads one command-line value into a CDDCommonVariant and explains why a value is refused.
 * parseValue tries, in order, the words true and false, the two text forms, a 32-bit decimal
 * integer and a finite float. exceededRange and valueRefusal serve the refusal message: the first
 * names the range that a well-formed number goes past, the second reports a text's Windows-1252
 * problem or lists the accepted forms.
 */
#include "host/ValueSyntax.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/Cp1252.h"

namespace ddhost {

const char* const kValueSyntaxHelp =
    "VALUE is an integer (5, -3), a float (1.5, -2e3), true or false, or a text, either in\n"
    "double quotes (\"Tank 2\") or after text: (text:Tank 2); quoted for the shell:\n"
    "'phys_tag_desc=\"Tank 2\"' or 'phys_tag_desc=text:Tank 2'. Texts are UTF-8 and must be\n"
    "writable in Windows-1252.";

const char* const kIntegerRange = "integers are 32-bit, -2147483648 to 2147483647";

namespace {

// Worded as kIntegerRange.
constexpr const char* kFloatRange =
    "floats are 64-bit: 0, or 4.9e-324 to 1.7976931348623157e308 in size";

// A float as from_chars reads it, so that one out of range is told apart;
// "inf" and "nan" are none.
enum class FloatText { Float, NotFloat, OutOfRange };
FloatText parseFloat(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Out of range counts only when the whole text was read. Example: "1e999" gives OutOfRange,
  // while "1e999x" gives NotFloat.
  if (error == std::errc::result_out_of_range && stop == end) return FloatText::OutOfRange;
  return error == std::errc() && stop == end && std::isfinite(value) ? FloatText::Float
                                                                     : FloatText::NotFloat;
}

// The characters of a text value, or empty when the value is not written as a text.
std::optional<std::string_view> textCharacters(std::string_view text) {
  // "text:" is tested first, so "text:\"a\"" keeps its quotes: its characters are "\"a\"".
  if (text.starts_with("text:")) return text.substr(5);
  // A lone '"' has size 1 and is no text; "\"\"" gives the empty text.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return std::nullopt;
}

std::optional<CDDCommonVariant> textValue(std::string_view utf8) {
  const std::optional<std::string> bytes = utf8ToCp1252(utf8);
  // A character that Windows-1252 cannot hold makes the whole value fail; valueRefusal then names
  // it through cp1252Refusal.
  if (!bytes) return std::nullopt;
  return CDDCommonVariant(CStrPP(bytes->c_str()));
}

}  // namespace

IntegerText parseDecimalInteger(std::string_view text, std::int32_t& value) {
  // from_chars reads decimal only, and takes no leading '+' (nor do we).
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  // Example: "-" has no digits and "+5" has a '+', so both are NotDecimal. Since from_chars takes
  // no '+' for floats either, parseValue refuses "+5".
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return IntegerText::NotDecimal;
  }
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Example: "2147483648" gives OutOfRange, while "-2147483648" still fits.
  if (error == std::errc::result_out_of_range) return IntegerText::OutOfRange;
  return error == std::errc() && stop == end ? IntegerText::Integer : IntegerText::NotDecimal;
}

std::string outOfRange(const std::string& value, const char* range) {
  return "value " + value + " out of range (" + range + ")";
}

std::optional<CDDCommonVariant> parseValue(std::string_view text) {
  if (text == "true") return CDDCommonVariant(true);
  if (text == "false") return CDDCommonVariant(false);
  // The text forms are tried before the numbers, so "\"5\"" is the text 5 and not an integer.
  if (const std::optional<std::string_view> characters = textCharacters(text)) {
    return textValue(*characters);
  }
  std::int32_t integer = 0;
  switch (parseDecimalInteger(text, integer)) {
    case IntegerText::Integer:
      return CDDCommonVariant(integer);
    case IntegerText::OutOfRange:
      // Digits that do not fit 32 bits are not taken as a float either.
      return std::nullopt;
    case IntegerText::NotDecimal:
      break;
  }
  double number = 0;
  // Example: "1.5" and "-2e3" become doubles; "1e999", "inf" and "abc" give nothing.
  if (parseFloat(text, number) == FloatText::Float) return CDDCommonVariant(number);
  return std::nullopt;
}

const char* exceededRange(std::string_view text) {
  std::int32_t integer = 0;
  // The integer is tested first. Example: "3000000000" names kIntegerRange, "1e400" names
  // kFloatRange, and "-0.5" gives null.
  if (parseDecimalInteger(text, integer) == IntegerText::OutOfRange) return kIntegerRange;
  double number = 0;
  if (parseFloat(text, number) == FloatText::OutOfRange) return kFloatRange;
  return nullptr;
}

std::string valueRefusal(std::string_view text) {
  if (const std::optional<std::string_view> characters = textCharacters(text)) {
    return cp1252Refusal(*characters);
  }
  // Reached for every text not written in a text form, numbers out of range included;
  // exceededRange is the check for those.
  return "no integer, float, true or false; a text goes in double quotes (\"Tank 2\") or after "
         "text: (text:Tank 2)";
}

}  // namespace ddhost
