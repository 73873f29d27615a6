// ddhost's own JSON value: what it writes, one line a case.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "host/Json.h"

namespace host_json_test {
namespace {

using ddhost::Json;

// The enumeration has a fixed 32-bit underlying type, and the table expects Json to write it as
// the plain number 7.
enum Code : std::int32_t { kSeven = 7 };

struct DumpCase {
  const char* what;
  Json value;
  std::string compact;
};

TEST(HostJson, WritesEachKindOfValue) {
  // Each case pairs a value with its compact dump. Keys keep insertion order, so t comes before f.
  // 1 << 63 exceeds the signed 64-bit range yet must print as an unsigned number. 1.0 keeps its
  // fraction, exponents get two digits and NaN becomes null. Control bytes are escaped while valid
  // multibyte UTF-8 passes through as it is.
  const DumpCase cases[] = {
      {"null", Json(), "null"},
      {"booleans", Json::object({{"t", true}, {"f", false}}), R"({"t":true,"f":false})"},
      {"integers", Json::object({{"i", std::int32_t{-3}}, {"u", std::uint64_t{1} << 63}}),
       R"({"i":-3,"u":9223372036854775808})"},
      {"an enumeration as its number", Json(kSeven), "7"},
      {"numbers", Json::object({{"a", 1.0}, {"b", 0.1}, {"c", 2.5e-7}}),
       R"({"a":1.0,"b":0.1,"c":2.5e-07})"},
      {"a number that is none", Json(std::numeric_limits<double>::quiet_NaN()), "null"},
      {"texts escaped", Json("a\"b\\c\n\x01\xC3\xA4"), R"("a\"b\\c\n\u0001ä")"},
      {"empty array and object", Json::object({{"a", Json::array()}, {"o", Json::object()}}),
       R"({"a":[],"o":{}})"},
  };
  for (const DumpCase& c : cases) EXPECT_EQ(c.value.dump(), c.compact) << c.what;
}

// A default Json turns into an object on its first subscript. Reassigning "z" keeps its first
// position, and chained subscripts create the nested "m".
TEST(HostJson, KeysKeepTheOrderInWhichTheyWereFirstSet) {
  Json object;
  object["z"] = 1;
  object["a"] = Json::array();
  object["a"].push_back(nullptr);
  object["a"].push_back("x");
  object["z"] = 2;  // replaced where it stands
  object["m"]["inner"] = true;
  EXPECT_EQ(object.dump(), R"({"z":2,"a":[null,"x"],"m":{"inner":true}})");
  EXPECT_EQ(object.size(), 3u);
  // dump(2) indents each level by two spaces and puts one space after each colon. Empty lines
  // never appear between members.
  EXPECT_EQ(object.dump(2),
            "{\n  \"z\": 2,\n  \"a\": [\n    null,\n    \"x\"\n  ],\n"
            "  \"m\": {\n    \"inner\": true\n  }\n}");
}

TEST(HostJson, TextThatIsNoUtf8IsRefused) {
  // A lone 0xE4 byte is not UTF-8. The exception may come from the constructor or from dump, since
  // both run inside the check.
  EXPECT_THROW(Json("\xE4").dump(), std::exception);
}

}  // namespace
}  // namespace host_json_test
