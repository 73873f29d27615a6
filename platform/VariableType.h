#pragma once
// A variable's type with its formats, ranges, default and enumerations, and
// the class-flag holders of variables and methods. Texts are put as in
// Objects.h; the enumerator sets make their entries in place (Emplace) or
// copy them (Add).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/CommonVariant.h"
#include "platform/DDBase.h"
#include "platform/Definition.h"

// The entries of the sets declare their moves: the declared destructor
// would otherwise make every growth of a set copy each entry.
class DD_API CDDEnumerator : public CDDBase {
 public:
  CDDEnumerator() = default;
  // Value, description and help put at once.
  CDDEnumerator(std::int32_t value, std::string_view description, std::string_view help);
  CDDEnumerator(const CDDEnumerator&) = default;
  CDDEnumerator(CDDEnumerator&&) noexcept = default;
  CDDEnumerator& operator=(const CDDEnumerator&) = default;
  CDDEnumerator& operator=(CDDEnumerator&&) noexcept = default;
  ~CDDEnumerator() override;
  void putValue(std::int32_t value);
  void putDescription(const CStrPP& text);
  void putDescription(std::string_view text);
  void putDescription(const char* text) { putDescription(plainText(text)); }
  void putHelp(const CStrPP& text);
  void putHelp(std::string_view text);
  void putHelp(const char* text) { putHelp(plainText(text)); }
  std::optional<std::int32_t> getValue() const { return m_value; }
  const CStrPP* getDescription() const;  // null when not put
  const CStrPP* getHelp() const;
  bool operator==(const CDDEnumerator&) const = default;

 private:
  std::optional<std::int32_t> m_value;
  std::optional<CStrPP> m_description;
  std::optional<CStrPP> m_help;
};

class DD_API CDDEnumeratorSet : public CDDBase {
 public:
  ~CDDEnumeratorSet() override;
  void Add(const CDDEnumerator& enumerator);  // copies
  // A new entry at the end with its value and texts; room for `count` more
  // entries spares the regrowths.
  CDDEnumerator& Emplace(std::int32_t value, std::string_view description, std::string_view help);
  void Reserve(std::size_t count);
  const std::vector<CDDEnumerator>& items() const { return m_items; }
  bool operator==(const CDDEnumeratorSet&) const = default;

 private:
  std::vector<CDDEnumerator> m_items;
};

class DD_API CDDBitEnumerator : public CDDBase {
 public:
  ~CDDBitEnumerator() override;
  explicit CDDBitEnumerator(std::int32_t value);
  // Value, description, help and method put at once.
  CDDBitEnumerator(std::int32_t value, std::string_view description, std::string_view help,
                   const CDDDefinition& method);
  CDDBitEnumerator(const CDDBitEnumerator&) = default;
  CDDBitEnumerator(CDDBitEnumerator&&) noexcept = default;
  CDDBitEnumerator& operator=(const CDDBitEnumerator&) = default;
  CDDBitEnumerator& operator=(CDDBitEnumerator&&) noexcept = default;
  std::int32_t getValue() const { return m_value; }
  void putDescription(const CStrPP& text);
  void putDescription(std::string_view text);
  void putDescription(const char* text) { putDescription(plainText(text)); }
  void putHelp(const CStrPP& text);
  void putHelp(std::string_view text);
  void putHelp(const char* text) { putHelp(plainText(text)); }
  void putMethod(const CDDDefinition& method);  // copies
  const CStrPP* getDescription() const;         // null when not put
  const CStrPP* getHelp() const;
  const CDDDefinition* getMethod() const;
  bool operator==(const CDDBitEnumerator&) const = default;

 private:
  std::int32_t m_value;
  std::optional<CStrPP> m_description;
  std::optional<CStrPP> m_help;
  std::optional<CDDDefinition> m_method;
};

class DD_API CDDBitEnumeratorSet : public CDDBase {
 public:
  ~CDDBitEnumeratorSet() override;
  void Add(const CDDBitEnumerator& bit);  // copies
  // As CDDEnumeratorSet's, with the bit's method.
  CDDBitEnumerator& Emplace(std::int32_t value, std::string_view description, std::string_view help,
                            const CDDDefinition& method);
  void Reserve(std::size_t count);
  const std::vector<CDDBitEnumerator>& items() const { return m_items; }
  bool operator==(const CDDBitEnumeratorSet&) const = default;

 private:
  std::vector<CDDBitEnumerator> m_items;
};

class DD_API CDDType : public CDDBase {
 public:
  ~CDDType() override;
  explicit CDDType(enumDDVariableType type);
  enumDDVariableType getType() const { return m_type; }

  void putSize(std::int32_t size);
  void putScalingFactor(double factor);
  void putDisplayFormat(const CStrPP& format);
  void putDisplayFormat(std::string_view format);
  void putDisplayFormat(const char* format) { putDisplayFormat(plainText(format)); }
  void putEditFormat(const CStrPP& format);
  void putEditFormat(std::string_view format);
  void putEditFormat(const char* format) { putEditFormat(plainText(format)); }
  void putMaxRangeNo(std::int32_t number);
  void putDefaultValue(const CDDCommonVariant& value);
  void putMinValues(std::int32_t range, const CDDCommonVariant& value);
  void putMaxValues(std::int32_t range, const CDDCommonVariant& value);
  void putMaxEnumIndex(std::int32_t index);
  void putMaxBitEnumIndex(std::int32_t index);
  CDDEnumeratorSet* getEnumeratorSet() { return &m_enumerators; }
  CDDBitEnumeratorSet* getBitEnumeratorSet() { return &m_bitEnumerators; }

  // What was put; empty when the attribute was never put.
  std::optional<std::int32_t> getSize() const { return m_size; }
  std::optional<double> getScalingFactor() const { return m_scalingFactor; }
  const CStrPP* getDisplayFormat() const;
  const CStrPP* getEditFormat() const;
  std::optional<std::int32_t> getMaxRangeNo() const { return m_maxRangeNo; }
  const CDDCommonVariant* getDefaultValue() const;
  const std::map<std::int32_t, CDDCommonVariant>& getMinValues() const { return m_min; }
  const std::map<std::int32_t, CDDCommonVariant>& getMaxValues() const { return m_max; }
  std::optional<std::int32_t> getMaxEnumIndex() const { return m_maxEnumIndex; }
  std::optional<std::int32_t> getMaxBitEnumIndex() const { return m_maxBitEnumIndex; }
  const CDDEnumeratorSet& enumerators() const { return m_enumerators; }
  const CDDBitEnumeratorSet& bitEnumerators() const { return m_bitEnumerators; }

  bool operator==(const CDDType& other) const;  // sameVariant for values

 private:
  enumDDVariableType m_type;
  std::optional<std::int32_t> m_size;
  std::optional<double> m_scalingFactor;
  std::optional<CStrPP> m_displayFormat;
  std::optional<CStrPP> m_editFormat;
  std::optional<std::int32_t> m_maxRangeNo;
  std::optional<CDDCommonVariant> m_default;
  std::map<std::int32_t, CDDCommonVariant> m_min;
  std::map<std::int32_t, CDDCommonVariant> m_max;
  std::optional<std::int32_t> m_maxEnumIndex;
  std::optional<std::int32_t> m_maxBitEnumIndex;
  CDDEnumeratorSet m_enumerators;
  CDDBitEnumeratorSet m_bitEnumerators;
};

// Class flags 0 to 18 of a variable or a method.
class DD_API CDDClassFlags : public CDDBase {
 public:
  ~CDDClassFlags() override;
  // Flags outside 0..18 are ignored. Inline: every variable and method
  // request puts ten to twenty flags.
  void putClassInfo(std::int32_t flag, bool value) {
    if (flag >= 0 && flag < kClassFlagCount) m_flags[flag] = value;
  }
  std::optional<bool> getClassInfo(std::int32_t flag) const;
  std::uint32_t trueMask() const;  // bit i set when flag i was put true
  bool operator==(const CDDClassFlags&) const = default;

 private:
  std::optional<bool> m_flags[kClassFlagCount];
};

class DD_API CDDVariableClass : public CDDClassFlags {
 public:
  ~CDDVariableClass() override;
};
class DD_API CDDMethodClass : public CDDClassFlags {
 public:
  ~CDDMethodClass() override;
};
