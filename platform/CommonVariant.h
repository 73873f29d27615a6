#pragma once
// Value type of the object model. Numbers compare and combine by value
// across int and double; int op int stays int (wrapping at 32 bits), any
// double makes a double. A bool compares as the number 0 / 1 but takes part
// in no sum or difference. A text compares only with a text, bytewise. An
// empty variant equals only an empty one. Values that cannot be compared
// are neither equal, less nor greater (and != holds).
#include <cstdint>
#include <string>

#include "platform/DDBase.h"
#include "platform/StrPP.h"

enum class VariantKind { Empty, Int, Double, Bool, Text };

class DD_API CDDCommonVariant : public CDDBase {
 public:
  CDDCommonVariant();
  CDDCommonVariant(std::int32_t value);  // NOLINT: int and long alike
  CDDCommonVariant(double value);        // NOLINT
  CDDCommonVariant(bool value);          // NOLINT
  CDDCommonVariant(const char* text);    // NOLINT
  CDDCommonVariant(const CStrPP& text);  // NOLINT
  CDDCommonVariant(const CDDCommonVariant&);
  CDDCommonVariant& operator=(const CDDCommonVariant&);
  CDDCommonVariant(CDDCommonVariant&&) noexcept;
  CDDCommonVariant& operator=(CDDCommonVariant&&) noexcept;
  ~CDDCommonVariant() override;

  VariantKind getKind() const { return m_kind; }
  // Numeric reads convert between int, double and bool; a double reads as
  // an integer toward zero (clamped to the 32-bit range, NaN as 0); a text
  // or an empty variant reads as 0 / false.
  std::int32_t getInt() const;
  std::int32_t getLong() const;
  bool getBool() const;
  double getDouble() const;
  const std::string& getText() const { return m_text; }

 private:
  VariantKind m_kind = VariantKind::Empty;
  std::int32_t m_int = 0;
  double m_double = 0.0;
  std::string m_text;
};

// Exact equality of kind and value: what a host test means by "the same
// attribute" (an int 1 and a double 1.0 differ here, unlike operator==).
// Doubles are compared by their bits, so a NaN is the same as its copy.
bool sameVariant(const CDDCommonVariant& a, const CDDCommonVariant& b);

bool operator==(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator!=(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator<(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator>(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator>=(const CDDCommonVariant& a, const CDDCommonVariant& b);
// Sum and difference of two numbers; anything else gives an empty variant.
CDDCommonVariant operator+(const CDDCommonVariant& a, const CDDCommonVariant& b);
CDDCommonVariant operator-(const CDDCommonVariant& a, const CDDCommonVariant& b);
