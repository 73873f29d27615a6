#pragma once
// Identity of one item (id, name, object kind), and the codes of the model.
#include <cstdint>

#include "platform/DDBase.h"
#include "platform/StrPP.h"

enum enumDDObjectKind : std::int32_t {
  DDKind_Variable = 0,
  DDKind_Command = 1,
  DDKind_Menu = 2,
  DDKind_EditDisplay = 3,
  DDKind_Method = 4,
  DDKind_Refresh = 5,
  DDKind_Unit = 6,
  DDKind_WriteAsOne = 7,
  DDKind_Array = 8,
  DDKind_Collection = 9,
  DDKind_ItemArray = 10,
  DDKind_Connection = 11,
  DDKind_Block = 12,
  DDKind_Record = 13,
  DDKind_VariableList = 15,
  DDKind_ResponseCodes = 18,
};

enum enumDDVariableType : std::int32_t {
  DDType_Float = 0,
  DDType_Signed = 2,
  DDType_Unsigned = 3,
  DDType_Enumerated = 4,
  DDType_BitEnumerated = 5,
  DDType_Text = 7,
};

// Variable and method class flags, numbered 0 to 18. Flags whose meaning
// this device does not rely on are named by their number.
enum enumDDVariableClassType : std::int32_t {
  DDClass_Flag2 = 2,
  DDClass_Dynamic = 9,
  DDClass_Diagnostic = 10,
  DDClass_Flag11 = 11,
  DDClass_Local = 12,  // held by the host only
  DDClass_Flag13 = 13,
  DDClass_DeviceParameter = 14,
  DDClass_Flag15 = 15,
  DDClass_Flag16 = 16,
  DDClass_Flag18 = 18,
};
using enumDDMethodClass = enumDDVariableClassType;
constexpr std::int32_t kClassFlagCount = 19;

// A set of class flags as a mask: bit i stands for flag i.
template <typename... Flags>
constexpr std::uint32_t classMask(Flags... flags) {
  return (0u | ... | (1u << static_cast<std::uint32_t>(flags)));
}

enum enumDDVariableHandlingType : std::int32_t { DDHandling_Write = 0, DDHandling_Read = 1 };
enum enumDDBlockKind : std::int32_t { DDBlockKind_Physical = 0 };
using enumDDBlockType = std::int32_t;
enum enumDDCommandOperationType : std::int32_t { DDOperation_Read = 2, DDOperation_Write = 3 };
using enumDDDataItemType = std::int32_t;
enum enumDDAccessType : std::int32_t { DDAccess_Online = 0, DDAccess_Offline = 1 };
using enumDDMenuItemQualificationType = std::int32_t;
constexpr enumDDMenuItemQualificationType kQualificationReadOnly = 1;

class DD_API CDDDefinition : public CDDBase {
 public:
  CDDDefinition();  // empty: id 0, name "", kind Variable
  CDDDefinition(std::int32_t id, const CStrPP& name, enumDDObjectKind kind);
  CDDDefinition(const CDDDefinition&);
  CDDDefinition& operator=(const CDDDefinition&);
  CDDDefinition(CDDDefinition&&) noexcept;
  CDDDefinition& operator=(CDDDefinition&&) noexcept;
  ~CDDDefinition() override;

  std::int32_t getID() const { return m_id; }
  CStrPP getName() const { return m_name; }  // a copy
  enumDDObjectKind getKind() const { return m_kind; }

  bool operator==(const CDDDefinition& other) const;

 private:
  std::int32_t m_id = 0;
  CStrPP m_name;
  enumDDObjectKind m_kind = DDKind_Variable;
};
