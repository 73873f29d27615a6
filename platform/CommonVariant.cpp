/*
 * Stores each value as a kind tag plus the one field that kind uses (m_int for Int and Bool,
 * m_double for Double, m_text for Text), and every read switches on that tag. The relational
 * operators all go through one three-way helper, order, whose partial_ordering result is tested by
 * std::is_eq, is_lt, is_gt or is_gteq, while != is only the negation of ==. Sum and difference
 * share combine, which checks the kinds once and picks int or double arithmetic.
 */
#include "platform/CommonVariant.h"

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <limits>

CDDCommonVariant::CDDCommonVariant() = default;

CDDCommonVariant::CDDCommonVariant(std::int32_t value) : m_kind(VariantKind::Int), m_int(value) {}

CDDCommonVariant::CDDCommonVariant(double value) : m_kind(VariantKind::Double), m_double(value) {}

// A truth value is kept as 0 / 1 so that it reads and compares as a number.
CDDCommonVariant::CDDCommonVariant(bool value) : m_kind(VariantKind::Bool), m_int(value ? 1 : 0) {}

// A null pointer gives an empty text that is still of kind Text, not an empty variant.
CDDCommonVariant::CDDCommonVariant(const char* text)
    : m_kind(VariantKind::Text), m_text(text ? text : "") {}

CDDCommonVariant::CDDCommonVariant(const CStrPP& text)
    : m_kind(VariantKind::Text), m_text(text.str()) {}

CDDCommonVariant::CDDCommonVariant(const CDDCommonVariant&) = default;

CDDCommonVariant& CDDCommonVariant::operator=(const CDDCommonVariant&) = default;

CDDCommonVariant::CDDCommonVariant(CDDCommonVariant&&) noexcept = default;

CDDCommonVariant& CDDCommonVariant::operator=(CDDCommonVariant&&) noexcept = default;

CDDCommonVariant::~CDDCommonVariant() = default;

std::int32_t CDDCommonVariant::getInt() const {
  switch (m_kind) {
    case VariantKind::Int:
    case VariantKind::Bool:
      return m_int;
    case VariantKind::Double: {
      // Toward zero; beyond the 32-bit range the nearest end, NaN 0.
      if (std::isnan(m_double)) return 0;
      constexpr double kMin = std::numeric_limits<std::int32_t>::min();
      constexpr double kMax = std::numeric_limits<std::int32_t>::max();
      // The range is tested before the cast because casting an out-of-range double to int32 is
      // undefined; kMin and kMax are exact, so 3e9 gives 2147483647 and -3e9 gives -2147483648.
      if (m_double <= kMin) return std::numeric_limits<std::int32_t>::min();
      if (m_double >= kMax) return std::numeric_limits<std::int32_t>::max();
      // E.g. -7.9 becomes -7 and 7.9 becomes 7.
      return static_cast<std::int32_t>(m_double);
    }
    // A text is never parsed: "12" reads as 0.
    case VariantKind::Empty:
    case VariantKind::Text:
      break;
  }
  return 0;
}

// The same 32-bit read; this type holds no wider integer.
std::int32_t CDDCommonVariant::getLong() const { return getInt(); }

bool CDDCommonVariant::getBool() const {
  switch (m_kind) {
    case VariantKind::Int:
    case VariantKind::Bool:
      return m_int != 0;
    case VariantKind::Double:
      // NaN != 0.0 holds, so a NaN double reads as true.
      return m_double != 0.0;
    case VariantKind::Empty:
    case VariantKind::Text:
      break;
  }
  return false;
}

double CDDCommonVariant::getDouble() const {
  switch (m_kind) {
    case VariantKind::Int:
    case VariantKind::Bool:
      return m_int;
    case VariantKind::Double:
      return m_double;
    case VariantKind::Empty:
    case VariantKind::Text:
      break;
  }
  return 0.0;
}

bool sameVariant(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  // Kinds must match first, so Int 1 and Bool true, both stored as m_int 1, are not the same.
  if (a.getKind() != b.getKind()) return false;
  switch (a.getKind()) {
    case VariantKind::Int:
    case VariantKind::Bool:
      return a.getInt() == b.getInt();
    case VariantKind::Double:
      // By the bits: a NaN is the same as its copy, -0.0 differs from 0.0.
      return std::bit_cast<std::uint64_t>(a.getDouble()) ==
             std::bit_cast<std::uint64_t>(b.getDouble());
    case VariantKind::Text:
      return a.getText() == b.getText();
    case VariantKind::Empty:
      break;
  }
  // Two empty variants reach here and count as the same.
  return true;
}

namespace {

bool isNumber(const CDDCommonVariant& v) {
  const VariantKind k = v.getKind();
  return k == VariantKind::Int || k == VariantKind::Double || k == VariantKind::Bool;
}

// Bool counts as integral, so true compared with Int 1 goes through getInt and is equivalent.
bool isIntegral(const CDDCommonVariant& v) {
  return v.getKind() == VariantKind::Int || v.getKind() == VariantKind::Bool;
}

// Unordered where the two values cannot be compared: every operator but !=
// is then false.
std::partial_ordering order(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  if (isNumber(a) && isNumber(b)) {
    if (isIntegral(a) && isIntegral(b)) return a.getInt() <=> b.getInt();
    // Int 2 against Double 2.5 compares 2.0 with 2.5, giving less; a NaN on either side gives
    // unordered.
    return a.getDouble() <=> b.getDouble();  // every int32 is exact as a double
  }
  if (a.getKind() == VariantKind::Text && b.getKind() == VariantKind::Text) {
    return a.getText() <=> b.getText();  // bytes, unsigned
  }
  if (a.getKind() == VariantKind::Empty && b.getKind() == VariantKind::Empty) {
    return std::partial_ordering::equivalent;
  }
  return std::partial_ordering::unordered;
}

// Unlike isNumber this leaves Bool out, so true + 1 gives an empty variant.
bool isArithmetic(const CDDCommonVariant& v) {
  return v.getKind() == VariantKind::Int || v.getKind() == VariantKind::Double;
}

// Numbers only; int op int stays int and wraps as 32-bit machine arithmetic
// does instead of overflowing, any double makes the result a double.
template <typename Op>
CDDCommonVariant combine(const CDDCommonVariant& a, const CDDCommonVariant& b, Op op) {
  if (!isArithmetic(a) || !isArithmetic(b)) return CDDCommonVariant();
  if (a.getKind() == VariantKind::Int && b.getKind() == VariantKind::Int) {
    return CDDCommonVariant(
        static_cast<std::int32_t>(op(std::int64_t{a.getInt()}, std::int64_t{b.getInt()})));
  }
  // With one Int and one Double the Int widens exactly, so Int 1 + Double 0.5 gives Double 1.5.
  return CDDCommonVariant(op(a.getDouble(), b.getDouble()));
}

}  // namespace

bool operator==(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  // is_eq accepts only equivalent, so a NaN double is not equal even to itself, although
  // sameVariant finds it the same as its copy.
  return std::is_eq(order(a, b));
}

// Not derived from order, so this alone is true for an unordered pair, e.g. Text "1" against Int
// 1.
bool operator!=(const CDDCommonVariant& a, const CDDCommonVariant& b) { return !(a == b); }

bool operator<(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  return std::is_lt(order(a, b));
}

bool operator>(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  return std::is_gt(order(a, b));
}

bool operator>=(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  return std::is_gteq(order(a, b));
}

CDDCommonVariant operator+(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  return combine(a, b, std::plus<>());
}

CDDCommonVariant operator-(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  return combine(a, b, std::minus<>());
}
