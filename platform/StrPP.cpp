/*
 * Implements CStrPP on top of a std::string, turning each null C text into "" before it reaches
 * the string.
 */
#include "platform/StrPP.h"

#include <cstring>

namespace {
const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

CStrPP::CStrPP(const char* text) : m_text(orEmpty(text)) {}

CStrPP::CStrPP(std::string_view text) : m_text(text) {}

CStrPP::~CStrPP() = default;

void CStrPP::AddStr(const CStrPP& other) { m_text.append(other.m_text); }

void CStrPP::AddStr(const char* text) { m_text.append(orEmpty(text)); }

void CStrPP::assign(const char* text) { m_text.assign(orEmpty(text)); }

void CStrPP::assign(std::string_view text) { m_text.assign(text); }

void CStrPP::assign(const CStrPP& other) { m_text.assign(other.m_text); }

std::int32_t CStrPP::Length() const { return static_cast<std::int32_t>(m_text.size()); }

const char* CStrPP::ptr() const { return m_text.c_str(); }

std::int32_t CStrPP::FindLast(const CStrPP& what) const {
  // Without this check, rfind would find an empty pattern at the end of the text and return the
  // text's length.
  if (what.m_text.empty()) return -1;
  const std::string::size_type at = m_text.rfind(what.m_text);
  return at == std::string::npos ? -1 : static_cast<std::int32_t>(at);
}

CStrPP CStrPP::Left(std::int32_t n) const {
  CStrPP left;
  // An n of 0 or below leaves the result empty. substr clamps a larger n, so Left(10) of "abc"
  // gives "abc".
  if (n > 0) left.m_text = m_text.substr(0, static_cast<std::string::size_type>(n));
  return left;
}

int CStrPP::strCompare(const char* a, const char* b) {
  // strcmp orders by unsigned byte value, so 1252 letters sort after ASCII.
  const int order = std::strcmp(orEmpty(a), orEmpty(b));
  // Maps strcmp's sign to -1, 0 or 1, so a strcmp result of 5 comes back as 1.
  return (order > 0) - (order < 0);
}
