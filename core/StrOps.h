#pragma once
// Concatenation and comparison of CStrPP with CStrPP and with plain text.
// The operands never change; each operator+ gives a new string.
#include "platform/StrPP.h"

inline CStrPP operator+(const CStrPP& left, const CStrPP& right) {
  CStrPP joined(left);
  joined.AddStr(right);
  return joined;
}

inline CStrPP operator+(const CStrPP& left, const char* right) {
  CStrPP joined(left);
  joined.AddStr(right);
  return joined;
}

inline CStrPP operator+(const char* left, const CStrPP& right) {
  CStrPP joined(left);
  joined.AddStr(right);
  return joined;
}

inline bool operator!=(const CStrPP& text, const char* other) {
  return CStrPP::strCompare(text.ptr(), other) != 0;
}

inline bool operator==(const char* other, const CStrPP& text) {
  return CStrPP::strCompare(other, text.ptr()) == 0;
}
