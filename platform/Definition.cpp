/*
 * Defines CDDDefinition's special members out of line and its equality, which holds only when id,
 * name and kind all match.
 */
#include "platform/Definition.h"

CDDDefinition::CDDDefinition() = default;

CDDDefinition::CDDDefinition(std::int32_t id, const CStrPP& name, enumDDObjectKind kind)
    : m_id(id), m_name(name), m_kind(kind) {}

CDDDefinition::CDDDefinition(const CDDDefinition&) = default;

CDDDefinition& CDDDefinition::operator=(const CDDDefinition&) = default;

CDDDefinition::CDDDefinition(CDDDefinition&&) noexcept = default;

CDDDefinition& CDDDefinition::operator=(CDDDefinition&&) noexcept = default;

CDDDefinition::~CDDDefinition() = default;

// The CDDBase part holds nothing, so these three fields decide.
bool CDDDefinition::operator==(const CDDDefinition& other) const {
  return m_id == other.m_id && m_name == other.m_name && m_kind == other.m_kind;
}
