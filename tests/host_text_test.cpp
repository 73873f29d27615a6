// ddhost's text and value conversions: Windows-1252 to UTF-8 and back, the
// --set value syntax, and the JSON form of attributes that were not put.
#include <gtest/gtest.h>

#include "host/Cp1252.h"
#include "host/ItemJson.h"
#include "host/ValueSyntax.h"

namespace host_text_test {
namespace {

// Spot-checks chosen bytes first. It then requires every one of the 256 bytes to come back
// unchanged after converting to UTF-8 and back.
TEST(HostCp1252, ConvertsEveryByteToItsCharacter) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x41, "A"},      {0x7F, "\x7F"},   {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x8A, "\u0160"},
      {0x8D, "\u008D"}, {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x91, "\u2018"}, {0x96, "\u2013"},
      {0x99, "\u2122"}, {0x9D, "\u009D"}, {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xB0, "\u00B0"},
      {0xE4, "\u00E4"}, {0xFC, "\u00FC"}, {0xFF, "\u00FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ddhost::cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8)
        << "byte 0x" << std::hex << int{c.byte};
  }
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(ddhost::utf8ToCp1252(ddhost::cp1252ToUtf8(one)), one) << "byte " << byte;
  }
}

TEST(HostCp1252, RefusesWhatTheCodePageCannotWrite) {
  // Refused cases: a character the code page lacks, a truncated sequence, an overlong encoding, an
  // encoded surrogate, an invalid byte between valid ones, and a four-byte character.
  for (const char* text : {"\u03A9", "\xC3", "\xC0\x80", "\xED\xA0\x80",
                           "a\xFF"
                           "b",
                           "\U0001F600"}) {
    // Refusal is an empty optional, not an exception.
    EXPECT_FALSE(ddhost::utf8ToCp1252(text).has_value()) << text;
  }
  // Mixed text is converted character by character, and each character the code page holds becomes
  // a single byte.
  EXPECT_EQ(ddhost::utf8ToCp1252("Grundlast \u00B0C \u20AC"),
            "Grundlast \xB0"
            "C \x80");
}

TEST(HostValueSyntax, ParsesEachKind) {
  struct Case {
    const char* text;
    CDDCommonVariant expected;
  };
  // Values at the int32 bounds parse as integers, and anything with a point or an exponent is a
  // double, 1.0 included. Quotes and the text: prefix give strings. text: takes the rest
  // literally, so text:5 is text, and its UTF-8 is turned into code-page bytes.
  const Case cases[] = {
      {"5", std::int32_t{5}},
      {"-3", std::int32_t{-3}},
      {"2147483647", std::int32_t{2147483647}},
      {"-2147483648", std::int32_t{-2147483647 - 1}},
      {"1.5", 1.5},
      {"1.0", 1.0},
      {"-2e3", -2000.0},
      {"true", true},
      {"false", false},
      {"\"Tank 2\"", CStrPP("Tank 2")},
      {"\"\"", CStrPP("")},
      {"text:F\u00FCllstand", CStrPP("F\xFCllstand")},
      {"text:", CStrPP("")},
      {"text:5", CStrPP("5")},
  };
  for (const Case& c : cases) {
    const std::optional<CDDCommonVariant> value = ddhost::parseValue(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_TRUE(sameVariant(*value, c.expected)) << c.text;
  }
}

TEST(HostValueSyntax, RefusesMalformedValues) {
  // Refused cases: empty text, trailing junk, a plus sign, values just past either int32 bound,
  // nan and inf, capitalised True, unclosed quotes, text the code page cannot hold, hex and a
  // leading space.
  for (const char* text : {"", "1x", "+5", "3000000000", "-2147483649", "nan", "inf", "True",
                           "\"abc", "\"", "text:\u03A9", "0x10", " 1"}) {
    EXPECT_FALSE(ddhost::parseValue(text).has_value()) << "[" << text << "]";
  }
}

TEST(HostItemJson, AttributesNeverPutHaveNoKey) {
  const CDDDefinition definition(7, "v\xE4", DDKind_Variable);
  CDDVariable variable(definition);
  // Only id, name and kind appear before anything is put, and the name's code-page byte is written
  // as UTF-8.
  EXPECT_EQ(ddhost::itemJson(variable).dump(), R"({"id":7,"name":"vä","kind":"variable"})");

  variable.putHandling(DDHandling_Write, false);
  // Class info put with false leaves an empty class array, but the key appears because something
  // was put.
  variable.getClass()->putClassInfo(3, false);
  auto type = std::make_unique<CDDType>(DDType_Float);
  // Max and min are put at index 1 only, so index 0 is null. Each value is tagged with its own
  // variant kind, int or float, not with the type's.
  type->putMaxValues(1, CDDCommonVariant(std::int32_t{1}));
  type->putMinValues(1, CDDCommonVariant(1.0));
  // release hands the type over to the variable, and the unique_ptr no longer deletes it.
  variable.setTypeInfo(type.release());
  EXPECT_EQ(ddhost::itemJson(variable).dump(),
            R"({"id":7,"name":"vä","kind":"variable","class":[],"handling":{"write":false},)"
            R"("type":{"code":0,"min":[null,{"float":1.0}],"max":[null,{"int":1}]}})");
}

}  // namespace
}  // namespace host_text_test
