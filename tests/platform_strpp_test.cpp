// CStrPP: the byte string every name and text of the object model travels in.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/StrPP.h"

namespace platform_strpp_test {
namespace {

// Checks CStrPP, the byte string the model's texts travel in. Null and default texts read as empty
// text through a non-null pointer, and every byte counts as one character. FindLast returns the
// last match index or -1, and Left clamps any count. AddStr and assign copy their input, including
// input that is the string's own content, and copies stay independent. strCompare orders null like
// empty text and compares bytes as unsigned.
TEST(PlatformStrPP, NullAndEmptyTextsAreEmpty) {
  const CStrPP fromNull(static_cast<const char*>(nullptr));
  const CStrPP empty;
  for (const CStrPP* s : {&fromNull, &empty}) {
    EXPECT_EQ(s->Length(), 0);
    // The ASSERT stops the test before EXPECT_STREQ could read through a null pointer.
    ASSERT_NE(s->ptr(), nullptr);
    EXPECT_STREQ(s->ptr(), "");
  }
}

TEST(PlatformStrPP, HoldsWindows1252BytesOneByteACharacter) {
  const CStrPP degree(
      "\xB0"
      "C");  // "°C" in Windows-1252
  // Length counts bytes, so the degree byte and C make 2.
  EXPECT_EQ(degree.Length(), 2);
  EXPECT_EQ(degree.str(), std::string("\xB0"
                                      "C"));
}

TEST(PlatformStrPP, FindLastGivesLastPositionOrMinusOne) {
  struct Case {
    const char* text;
    const char* what;
    std::int32_t expected;
  };
  // The escaped backslashes are single characters, so the points in the first path sit at 12 and
  // 15. For "aaaa", matches start at 0, 1 and 2, and the last start wins.
  const Case cases[] = {
      {"C:\\dd\\module.v1.so", ".", 15},  // the last of two points
      {"module.", ".", 6},                // at the very end
      {".so", ".", 0},                    // at the very start
      {"module", ".", -1},                // none
      {"", ".", -1},                      // nothing to search
      {"module", "", -1},                 // nothing to find
      {"aaaa", "aa", 2},                  // overlapping occurrences
      {"ab", "abc", -1},                  // longer than the text
      {"abc", "abc", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CStrPP(c.text).FindLast(CStrPP(c.what)), c.expected)
        << "FindLast(\"" << c.what << "\") in \"" << c.text << "\"";
  }
}

TEST(PlatformStrPP, LeftIsSafeForAnyCount) {
  struct Case {
    std::int32_t n;
    const char* expected;
  };
  const CStrPP text("module");
  // Counts below zero, down to the minimum, give empty text, and counts past the length give the
  // whole text.
  const Case cases[] = {
      {std::numeric_limits<std::int32_t>::min(), ""},
      {-1, ""},
      {0, ""},
      {2, "mo"},
      {6, "module"},
      {7, "module"},
      {std::numeric_limits<std::int32_t>::max(), "module"},
  };
  for (const Case& c : cases) {
    const CStrPP left = text.Left(c.n);
    EXPECT_STREQ(left.ptr(), c.expected) << "Left(" << c.n << ") of \"module\"";
    EXPECT_EQ(left.Length(), static_cast<std::int32_t>(std::string(c.expected).size()));
  }
  EXPECT_STREQ(text.ptr(), "module") << "Left changed its source";
  EXPECT_STREQ(CStrPP().Left(3).ptr(), "") << "Left(3) of the empty text";
}

TEST(PlatformStrPP, PathWithoutExtensionFromFindLastAndLeft) {
  const CStrPP path("/opt/dd/orv5x7dd.so");
  // FindLast returns 16, the point's index, and Left(16) keeps everything before it.
  EXPECT_STREQ(path.Left(path.FindLast(".")).ptr(), "/opt/dd/orv5x7dd");
  const CStrPP noPoint("/opt/dd/module");
  // FindLast gives -1 here, and Left(-1) gives empty text rather than the whole path.
  EXPECT_STREQ(noPoint.Left(noPoint.FindLast(".")).ptr(), "") << "path without a point";
}

TEST(PlatformStrPP, AddStrAppendsAndLeavesTheArgumentAlone) {
  CStrPP s("ab");
  const CStrPP tail("cd");
  s.AddStr(tail);
  s.AddStr("ef");
  s.AddStr(static_cast<const char*>(nullptr));
  s.AddStr(CStrPP());
  EXPECT_STREQ(s.ptr(), "abcdef");
  EXPECT_STREQ(tail.ptr(), "cd");

  CStrPP self("xy");
  // Appending itself has to read the argument before the buffer grows; "xy" becomes "xyxy".
  self.AddStr(self);
  EXPECT_STREQ(self.ptr(), "xyxy") << "AddStr of itself";
  // self.ptr() + 2 points into self's own buffer at the second "xy", so "xyxy" becomes "xyxyxy".
  self.AddStr(self.ptr() + 2);
  EXPECT_STREQ(self.ptr(), "xyxyxy") << "AddStr of its own characters";
}

TEST(PlatformStrPP, AssignReplacesTheContent) {
  CStrPP s("old text");
  s.assign("new");
  EXPECT_STREQ(s.ptr(), "new");
  s.assign(static_cast<const char*>(nullptr));
  EXPECT_STREQ(s.ptr(), "") << "assign of a null text";

  CStrPP source("source");
  s.assign(source);
  source.assign("changed");
  EXPECT_STREQ(s.ptr(), "source") << "assign(CStrPP) must copy";

  s.assign(s);
  EXPECT_STREQ(s.ptr(), "source") << "assign of itself";
  // s.ptr() + 3 points into "source" itself at "rce", so those bytes must be read before the old
  // content is replaced.
  s.assign(s.ptr() + 3);
  EXPECT_STREQ(s.ptr(), "rce") << "assign of its own characters";
}

TEST(PlatformStrPP, CopiesAreIndependent) {
  CStrPP original("label");
  CStrPP copy(original);
  CStrPP assigned;
  assigned = original;
  copy.AddStr("+");
  assigned.assign("other");
  EXPECT_STREQ(original.ptr(), "label");
  original.assign("gone");
  EXPECT_STREQ(copy.ptr(), "label+");
}

TEST(PlatformStrPP, StrCompareIsZeroExactlyWhenEqual) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {nullptr, nullptr, 0}, {nullptr, "", 0},  {"", nullptr, 0},   {"a", nullptr, 1},
      {nullptr, "a", -1},    {"abc", "abc", 0}, {"abc", "abd", -1}, {"abd", "abc", 1},
      {"ab", "abc", -1},     {"\xE4", "z", 1},  // 1252 letters sort after ASCII (unsigned bytes)
  };
  for (const Case& c : cases) {
    const int result = CStrPP::strCompare(c.a, c.b);
    // Only the sign is checked, because strCompare may return any magnitude.
    const int sign = (result > 0) - (result < 0);
    EXPECT_EQ(sign, c.sign) << "strCompare(" << (c.a ? c.a : "null") << ", " << (c.b ? c.b : "null")
                            << ")";
  }
}

}  // namespace
}  // namespace platform_strpp_test
