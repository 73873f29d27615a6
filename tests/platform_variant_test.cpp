// CDDCommonVariant: construction, reads, comparisons and arithmetic as the
// module's conditions and limits use them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "platform/CommonVariant.h"

namespace platform_variant_test {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// A quiet NaN, used below where every comparison must come out unordered and where getInt must
// give 0.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Renders a variant as kind and value for failure messages. Empty returns at once because it has
// no value to print. Doubles use the stream's default precision, so 2.9 prints as "double 2.9".
std::string describe(const CDDCommonVariant& v) {
  std::ostringstream out;
  switch (v.getKind()) {
    case VariantKind::Empty:
      return "empty";
    case VariantKind::Int:
      out << "int " << v.getInt();
      break;
    case VariantKind::Double:
      out << "double " << v.getDouble();
      break;
    case VariantKind::Bool:
      out << "bool " << (v.getBool() ? "true" : "false");
      break;
    case VariantKind::Text:
      out << "text \"" << v.getText() << "\"";
      break;
  }
  return out.str();
}

// Each constructor must set the kind from its argument's C++ type. A string literal decays to
// const char*, which would also convert to bool, so the "abc" row checks that the text constructor
// is the one chosen.
TEST(PlatformVariant, ConstructorsPickTheKind) {
  struct Case {
    const char* what;
    CDDCommonVariant value;
    VariantKind kind;
  };
  // The null pointer is typed as const char* so that the text constructor is chosen. The variant
  // is still Text, and it reads back as "".
  const char* const nullText = nullptr;
  const Case cases[] = {
      {"()", CDDCommonVariant(), VariantKind::Empty},
      {"(int 5)", CDDCommonVariant(5), VariantKind::Int},
      {"(int32 -2147483648)", CDDCommonVariant(kIntMin), VariantKind::Int},
      {"(2.5)", CDDCommonVariant(2.5), VariantKind::Double},
      {"(true)", CDDCommonVariant(true), VariantKind::Bool},
      {"(\"abc\")", CDDCommonVariant("abc"), VariantKind::Text},  // not a bool
      {"(CStrPP)", CDDCommonVariant(CStrPP("abc")), VariantKind::Text},
      {"(null text)", CDDCommonVariant(nullText), VariantKind::Text},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.getKind(), c.kind) << "CDDCommonVariant" << c.what;
  }
  EXPECT_EQ(CDDCommonVariant("abc").getText(), "abc");
  EXPECT_EQ(CDDCommonVariant(nullText).getText(), "");
}

// getInt truncates a double toward zero (2.9 gives 2, -2.9 gives -2) and clamps at the ends of the
// int32 range: 1e20 gives 2147483647 and -1e20 gives -2147483648. A bool reads as 1 or 0. Text,
// even "12", and Empty read as 0, false and 0.0.
TEST(PlatformVariant, ReadsConvertNumbersAndGiveZeroForTextAndEmpty) {
  struct Case {
    CDDCommonVariant value;
    std::int32_t asInt;
    bool asBool;
    double asDouble;
  };
  const Case cases[] = {
      {CDDCommonVariant(-7), -7, true, -7.0},
      {CDDCommonVariant(0), 0, false, 0.0},
      {CDDCommonVariant(kIntMin), kIntMin, true, -2147483648.0},
      {CDDCommonVariant(2.9), 2, true, 2.9},  // toward zero
      {CDDCommonVariant(-2.9), -2, true, -2.9},
      {CDDCommonVariant(0.0), 0, false, 0.0},
      {CDDCommonVariant(1e20), kIntMax, true, 1e20},  // nearest end of the range
      {CDDCommonVariant(-1e20), kIntMin, true, -1e20},
      {CDDCommonVariant(true), 1, true, 1.0},
      {CDDCommonVariant(false), 0, false, 0.0},
      {CDDCommonVariant("12"), 0, false, 0.0},
      {CDDCommonVariant(), 0, false, 0.0},
  };
  for (const Case& c : cases) {
    const std::string what = describe(c.value);
    EXPECT_EQ(c.value.getInt(), c.asInt) << "getInt of " << what;
    // getLong is checked against the same column as getInt, so it follows the same truncation and
    // clamping with no wider range.
    EXPECT_EQ(c.value.getLong(), c.asInt) << "getLong of " << what;
    EXPECT_EQ(c.value.getBool(), c.asBool) << "getBool of " << what;
    EXPECT_EQ(c.value.getDouble(), c.asDouble) << "getDouble of " << what;
  }
  EXPECT_EQ(CDDCommonVariant(kNaN).getInt(), 0) << "getInt of NaN";
}

TEST(PlatformVariant, AssignmentReplacesKindAndValue) {
  CDDCommonVariant selector(3);
  const CDDCommonVariant text("text");
  // Assignment takes both kind and value from the source. The Text then reads 0 through getInt,
  // and the source is left unchanged.
  selector = text;
  EXPECT_EQ(selector.getKind(), VariantKind::Text);
  EXPECT_EQ(selector.getInt(), 0);
  selector = CDDCommonVariant(2.5);
  EXPECT_EQ(selector.getKind(), VariantKind::Double);
  // After a Double replaces the Text, getText gives "", so no text from the earlier value stays
  // behind.
  EXPECT_EQ(selector.getText(), "") << "text of the earlier value left behind";
  EXPECT_EQ(text.getText(), "text");
}

// The expected relation for a pair. Unordered stands for pairs where ==, <, > and >= are all false
// and only != is true.
enum class Order { Less, Equal, Greater, Unordered };

const char* name(Order o) {
  switch (o) {
    case Order::Less:
      return "less";
    case Order::Equal:
      return "equal";
    case Order::Greater:
      return "greater";
    case Order::Unordered:
      // Unordered leaves the switch and reaches the shared return below.
      break;
  }
  return "unordered";
}

// Rules: numbers (int, double, and bool as 0 / 1) compare by value; a text
// only with a text, by bytes; empty only with empty; all else is unordered.
TEST(PlatformVariant, ComparisonTable) {
  struct Case {
    CDDCommonVariant a;
    CDDCommonVariant b;
    Order order;
  };
  // Notable rows: kIntMax is less than 2147483647.5, so the int is compared as a double without
  // being cut. 0.0 equals -0.0. NaN is unordered even with itself. true is less than 2 and greater
  // than 0.5, because a bool compares as 1.
  const Case cases[] = {
      // int / int
      {CDDCommonVariant(1), CDDCommonVariant(1), Order::Equal},
      {CDDCommonVariant(1), CDDCommonVariant(2), Order::Less},
      {CDDCommonVariant(2), CDDCommonVariant(1), Order::Greater},
      {CDDCommonVariant(kIntMin), CDDCommonVariant(kIntMax), Order::Less},
      {CDDCommonVariant(-1), CDDCommonVariant(0), Order::Less},
      // int / double and double / int
      {CDDCommonVariant(1), CDDCommonVariant(1.0), Order::Equal},
      {CDDCommonVariant(1), CDDCommonVariant(1.5), Order::Less},
      {CDDCommonVariant(1.0), CDDCommonVariant(1), Order::Equal},
      {CDDCommonVariant(2.5), CDDCommonVariant(2), Order::Greater},
      {CDDCommonVariant(-0.5), CDDCommonVariant(0), Order::Less},
      {CDDCommonVariant(kIntMax), CDDCommonVariant(2147483647.5), Order::Less},
      // double / double
      {CDDCommonVariant(0.0), CDDCommonVariant(-0.0), Order::Equal},
      {CDDCommonVariant(kNaN), CDDCommonVariant(kNaN), Order::Unordered},
      {CDDCommonVariant(kNaN), CDDCommonVariant(1), Order::Unordered},
      // text / text
      {CDDCommonVariant("abc"), CDDCommonVariant("abc"), Order::Equal},
      {CDDCommonVariant("abc"), CDDCommonVariant("abd"), Order::Less},
      {CDDCommonVariant("b"), CDDCommonVariant("abc"), Order::Greater},
      {CDDCommonVariant(""), CDDCommonVariant("a"), Order::Less},
      {CDDCommonVariant("\xE4"), CDDCommonVariant("z"), Order::Greater},  // unsigned bytes
      // text / number
      {CDDCommonVariant("1"), CDDCommonVariant(1), Order::Unordered},
      {CDDCommonVariant(1), CDDCommonVariant("1"), Order::Unordered},
      {CDDCommonVariant(0.0), CDDCommonVariant(""), Order::Unordered},
      // bool
      {CDDCommonVariant(true), CDDCommonVariant(true), Order::Equal},
      {CDDCommonVariant(false), CDDCommonVariant(true), Order::Less},
      {CDDCommonVariant(true), CDDCommonVariant(1), Order::Equal},
      {CDDCommonVariant(0), CDDCommonVariant(false), Order::Equal},
      {CDDCommonVariant(true), CDDCommonVariant(2), Order::Less},
      {CDDCommonVariant(true), CDDCommonVariant(0.5), Order::Greater},
      {CDDCommonVariant(true), CDDCommonVariant("true"), Order::Unordered},
      // empty
      {CDDCommonVariant(), CDDCommonVariant(), Order::Equal},
      {CDDCommonVariant(), CDDCommonVariant(0), Order::Unordered},
      {CDDCommonVariant(0), CDDCommonVariant(), Order::Unordered},
      {CDDCommonVariant(), CDDCommonVariant(""), Order::Unordered},
      {CDDCommonVariant(false), CDDCommonVariant(), Order::Unordered},
  };
  // Each row drives five operators. For Unordered rows >= must be false too, so >= cannot be taken
  // as the negation of <. <= is not exercised.
  for (const Case& c : cases) {
    const std::string what = describe(c.a) + " against " + describe(c.b) + ", " + name(c.order);
    EXPECT_EQ(c.a == c.b, c.order == Order::Equal) << "== : " << what;
    EXPECT_EQ(c.a != c.b, c.order != Order::Equal) << "!= : " << what;
    EXPECT_EQ(c.a < c.b, c.order == Order::Less) << "< : " << what;
    EXPECT_EQ(c.a > c.b, c.order == Order::Greater) << "> : " << what;
    EXPECT_EQ(c.a >= c.b, c.order == Order::Greater || c.order == Order::Equal) << ">= : " << what;
  }
}

// int with int stays Int and wraps modulo 2^32: kIntMax + 1 gives kIntMin, and kIntMin - 1 gives
// kIntMax. Any Double operand makes the result a Double, so kIntMax + 1.0 is 2147483648.0 with no
// wrap. Unlike in comparisons, a bool is not a number here: true + 1 gives Empty.
TEST(PlatformVariant, ArithmeticTable) {
  struct Case {
    CDDCommonVariant a;
    CDDCommonVariant b;
    CDDCommonVariant sum;
    CDDCommonVariant difference;
  };
  // The expected sum and difference whenever either operand is neither an Int nor a Double.
  const CDDCommonVariant empty;
  const Case cases[] = {
      // int op int stays int
      {CDDCommonVariant(3), CDDCommonVariant(2), CDDCommonVariant(5), CDDCommonVariant(1)},
      {CDDCommonVariant(-20), CDDCommonVariant(-5), CDDCommonVariant(-25), CDDCommonVariant(-15)},
      // 32-bit integers wrap as on the device's host
      {CDDCommonVariant(kIntMax), CDDCommonVariant(1), CDDCommonVariant(kIntMin),
       CDDCommonVariant(kIntMax - 1)},
      {CDDCommonVariant(kIntMin), CDDCommonVariant(1), CDDCommonVariant(kIntMin + 1),
       CDDCommonVariant(kIntMax)},
      // any double makes a double
      {CDDCommonVariant(3), CDDCommonVariant(0.5), CDDCommonVariant(3.5), CDDCommonVariant(2.5)},
      {CDDCommonVariant(0.5), CDDCommonVariant(3), CDDCommonVariant(3.5), CDDCommonVariant(-2.5)},
      {CDDCommonVariant(1.5), CDDCommonVariant(1.5), CDDCommonVariant(3.0), CDDCommonVariant(0.0)},
      {CDDCommonVariant(kIntMax), CDDCommonVariant(1.0), CDDCommonVariant(2147483648.0),
       CDDCommonVariant(2147483646.0)},
      // anything but two numbers gives an empty variant
      {CDDCommonVariant("a"), CDDCommonVariant(1), empty, empty},
      {CDDCommonVariant(1), CDDCommonVariant("a"), empty, empty},
      {CDDCommonVariant("a"), CDDCommonVariant("b"), empty, empty},
      {CDDCommonVariant(true), CDDCommonVariant(1), empty, empty},
      {CDDCommonVariant(2.0), CDDCommonVariant(false), empty, empty},
      {empty, CDDCommonVariant(1), empty, empty},
      {CDDCommonVariant(1), empty, empty, empty},
  };
  for (const Case& c : cases) {
    const std::string what = describe(c.a) + " and " + describe(c.b);
    const CDDCommonVariant sum = c.a + c.b;
    const CDDCommonVariant difference = c.a - c.b;
    // sameVariant is used instead of == because == calls 3.0 equal to 3, so it could not tell
    // whether the result kept the right kind.
    EXPECT_TRUE(sameVariant(sum, c.sum))
        << what << ": sum " << describe(sum) << ", expected " << describe(c.sum);
    EXPECT_TRUE(sameVariant(difference, c.difference))
        << what << ": difference " << describe(difference) << ", expected "
        << describe(c.difference);
  }
}

// sameVariant needs the same kind and the same value. Unlike ==, it tells 1 from 1.0 and from
// true, and 0.0 from -0.0. It calls a NaN the same as a NaN built the same way, and Empty the same
// only as Empty.
TEST(PlatformVariant, SameVariantIsExactInKindAndValue) {
  struct Case {
    CDDCommonVariant a;
    CDDCommonVariant b;
    bool same;
  };
  const Case cases[] = {
      {CDDCommonVariant(1), CDDCommonVariant(1), true},
      {CDDCommonVariant(1), CDDCommonVariant(1.0), false},
      {CDDCommonVariant(1), CDDCommonVariant(true), false},
      {CDDCommonVariant(1), CDDCommonVariant("1"), false},
      {CDDCommonVariant(1.0), CDDCommonVariant(1.0), true},
      {CDDCommonVariant(0.0), CDDCommonVariant(-0.0), false},
      {CDDCommonVariant(kNaN), CDDCommonVariant(kNaN), true},  // a copy is the same
      {CDDCommonVariant("a"), CDDCommonVariant("a"), true},
      {CDDCommonVariant("a"), CDDCommonVariant("A"), false},
      {CDDCommonVariant(false), CDDCommonVariant(false), true},
      {CDDCommonVariant(), CDDCommonVariant(), true},
      {CDDCommonVariant(), CDDCommonVariant(0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameVariant(c.a, c.b), c.same) << describe(c.a) << " and " << describe(c.b);
  }
}

}  // namespace
}  // namespace platform_variant_test
