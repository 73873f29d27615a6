/*
 * Implements construction, setters, getters and equality for the item classes. Every equals
 * override first calls CDDObject::equals, which rejects a different dynamic type, a different
 * definition or a different availability flag. Only then does it cast the other object to its own
 * class and compare that class's attribute members. Text setters taking a CStrPP copy it into an
 * optional member, while the string_view overloads hand the member to putText. set… methods pass
 * their raw pointer to Owned::reset, so the object frees the part it held and keeps the new one.
 */
#include "platform/Objects.h"

#include <typeinfo>

#include "platform/AttributeAccess.h"

namespace {
// The other object, once the base has found it to be of the same class.
template <typename T>
const T& sameClass(const CDDObject& other) {
  // Valid only once typeid has shown both objects to be of class T. Each caller reaches it after
  // CDDObject::equals returned true, so the static_cast performs no check of its own.
  return static_cast<const T&>(other);
}
}  // namespace

// The availability flag starts unset, neither true nor false.
CDDObject::CDDObject(const CDDDefinition& definition) : m_definition(definition) {}

CDDObject::~CDDObject() = default;

// After this call getAttributesAvailable returns a value, true or false, instead of an empty
// optional.
void CDDObject::putAttributesAvailable(bool available) { m_attributesAvailable = available; }

bool CDDObject::equals(const CDDObject& other) const {
  // typeid on the references yields the dynamic types, so a CDDVariable and a CDDBlock with the
  // same definition are unequal. An unset availability flag also differs from one put to false.
  return typeid(*this) == typeid(other) && getcDefinition() == other.getcDefinition() &&
         m_attributesAvailable == other.m_attributesAvailable;
}

// Variable

CDDVariable::CDDVariable(const CDDDefinition& definition) : CDDObject(definition) {}

bool CDDVariable::equals(const CDDObject& other) const {
  // The base check must come first, because it is what guarantees that other is a CDDVariable
  // before sameClass casts it.
  if (!CDDObject::equals(other)) return false;
  const auto& o = sameClass<CDDVariable>(other);
  // m_type, m_preEdit and m_postEdit are Owned, and Owned's operator== compares targets, not
  // pointers. So two variables holding separate but equal CDDType objects are equal, while one
  // with no type differs from one with a type.
  return m_label == o.m_label && m_help == o.m_help && m_unit == o.m_unit && m_class == o.m_class &&
         m_type == o.m_type && m_handling[0] == o.m_handling[0] &&
         m_handling[1] == o.m_handling[1] && m_preEdit == o.m_preEdit && m_postEdit == o.m_postEdit;
}

void CDDVariable::putLabel(const CStrPP& text) { m_label = text; }
void CDDVariable::putLabel(std::string_view text) { putText(m_label, text); }
void CDDVariable::putHelp(const CStrPP& text) { m_help = text; }
void CDDVariable::putHelp(std::string_view text) { putText(m_help, text); }
void CDDVariable::putConstantUnit(const CStrPP& text) { m_unit = text; }
void CDDVariable::putConstantUnit(std::string_view text) { putText(m_unit, text); }
// Passing back the pointer already held changes nothing, because Owned::reset ignores it. Any
// other pointer, null included, frees the previous type.
void CDDVariable::setTypeInfo(CDDType* type) { m_type.reset(type); }

void CDDVariable::putHandling(enumDDVariableHandlingType which, bool value) {
  // Only the write and read kinds have a slot in m_handling. Any other value is ignored, so it
  // never indexes past the two-element array.
  if (which != DDHandling_Write && which != DDHandling_Read) return;
  m_handling[which] = value;
}

void CDDVariable::setPreEditActions(CDDDefinitionList* list) { m_preEdit.reset(list); }
void CDDVariable::setPostEditActions(CDDDefinitionList* list) { m_postEdit.reset(list); }
const CStrPP* CDDVariable::getLabel() const { return attributeOrNull(m_label); }
const CStrPP* CDDVariable::getHelp() const { return attributeOrNull(m_help); }
const CStrPP* CDDVariable::getConstantUnit() const { return attributeOrNull(m_unit); }

std::optional<bool> CDDVariable::getHandling(enumDDVariableHandlingType which) const {
  // Any other kind gives an empty optional, the same result as a kind that was never put.
  if (which != DDHandling_Write && which != DDHandling_Read) return std::nullopt;
  return m_handling[which];
}

// Block

CDDBlock::CDDBlock(const CDDDefinition& definition, enumDDBlockKind kind)
    : CDDObject(definition), m_kind(kind) {}

// Delegates with DDBlockKind_Physical but leaves m_kindPut false, so blockKindPut can tell a
// defaulted kind from one put explicitly.
CDDBlock::CDDBlock(const CDDDefinition& definition) : CDDBlock(definition, DDBlockKind_Physical) {}

bool CDDBlock::equals(const CDDObject& other) const {
  if (!CDDObject::equals(other)) return false;
  const auto& o = sameClass<CDDBlock>(other);
  // m_kindPut takes part in the comparison. A block given DDBlockKind_Physical through
  // putBlockKind differs from one that only got that kind from the one-argument constructor.
  return m_type == o.m_type && m_number == o.m_number && m_kind == o.m_kind &&
         m_kindPut == o.m_kindPut;
}

void CDDBlock::putType(enumDDBlockType type) { m_type = type; }
void CDDBlock::putNumber(std::int32_t number) { m_number = number; }

// Marks the kind as put even when it matches the kind the constructor already set.
void CDDBlock::putBlockKind(enumDDBlockKind kind) {
  m_kind = kind;
  m_kindPut = true;
}

// Command

CDDCommand::CDDCommand(const CDDDefinition& definition) : CDDObject(definition) {}

bool CDDCommand::equals(const CDDObject& other) const {
  if (!CDDObject::equals(other)) return false;
  const auto& o = sameClass<CDDCommand>(other);
  // m_block is a std::optional<CDDBlock>, so comparing it runs the full CDDBlock::equals through
  // CDDObject's operator==. Slot, index and transactions compare by target through Owned.
  return m_block == o.m_block && m_slot == o.m_slot && m_index == o.m_index &&
         m_operation == o.m_operation && m_transactions == o.m_transactions;
}

// Stores a copy, so later changes to the caller's block do not reach the command.
void CDDCommand::putBlock(const CDDBlock& block) { m_block = block; }
void CDDCommand::setSlot(CDDSlot* slot) { m_slot.reset(slot); }
void CDDCommand::setIndex(CDDIndex* index) { m_index.reset(index); }
void CDDCommand::putOperation(enumDDCommandOperationType operation) { m_operation = operation; }
void CDDCommand::setTransactionSet(CDDTransactionSet* set) { m_transactions.reset(set); }
const CDDBlock* CDDCommand::getBlock() const { return attributeOrNull(m_block); }

// Method

CDDMethod::CDDMethod(const CDDDefinition& definition) : CDDObject(definition) {}

bool CDDMethod::equals(const CDDObject& other) const {
  if (!CDDObject::equals(other)) return false;
  const auto& o = sameClass<CDDMethod>(other);
  // An unset access or validity differs from any value that was put.
  return m_label == o.m_label && m_help == o.m_help && m_class == o.m_class &&
         m_access == o.m_access && m_validity == o.m_validity;
}

void CDDMethod::putLabel(const CStrPP& text) { m_label = text; }
void CDDMethod::putLabel(std::string_view text) { putText(m_label, text); }
void CDDMethod::putHelp(const CStrPP& text) { m_help = text; }
void CDDMethod::putHelp(std::string_view text) { putText(m_help, text); }
void CDDMethod::putAccess(enumDDAccessType access) { m_access = access; }
void CDDMethod::putValidity(bool valid) { m_validity = valid; }
const CStrPP* CDDMethod::getLabel() const { return attributeOrNull(m_label); }
const CStrPP* CDDMethod::getHelp() const { return attributeOrNull(m_help); }

// Menu

CDDMenu::CDDMenu(const CDDDefinition& definition) : CDDObject(definition) {}

bool CDDMenu::equals(const CDDObject& other) const {
  if (!CDDObject::equals(other)) return false;
  const auto& o = sameClass<CDDMenu>(other);
  // The Owned lists compare by content, so menus built from separate but equal item and action
  // lists are equal.
  return m_access == o.m_access && m_label == o.m_label && m_help == o.m_help &&
         m_items == o.m_items && m_preRead == o.m_preRead && m_preWrite == o.m_preWrite &&
         m_postWrite == o.m_postWrite;
}

void CDDMenu::putAccess(enumDDAccessType access) { m_access = access; }
void CDDMenu::putLabel(const CStrPP& text) { m_label = text; }
void CDDMenu::putLabel(std::string_view text) { putText(m_label, text); }
void CDDMenu::putHelp(const CStrPP& text) { m_help = text; }
void CDDMenu::putHelp(std::string_view text) { putText(m_help, text); }
void CDDMenu::setMenuItems(CDDMenuItemList* items) { m_items.reset(items); }
void CDDMenu::setPreReadActions(CDDDefinitionList* list) { m_preRead.reset(list); }
void CDDMenu::setPreWriteActions(CDDDefinitionList* list) { m_preWrite.reset(list); }
void CDDMenu::setPostWriteActions(CDDDefinitionList* list) { m_postWrite.reset(list); }
const CStrPP* CDDMenu::getLabel() const { return attributeOrNull(m_label); }
const CStrPP* CDDMenu::getHelp() const { return attributeOrNull(m_help); }

// Refresh

CDDRefresh::CDDRefresh(const CDDDefinition& definition) : CDDObject(definition) {}

bool CDDRefresh::equals(const CDDObject& other) const {
  if (!CDDObject::equals(other)) return false;
  const auto& o = sameClass<CDDRefresh>(other);
  return m_reread == o.m_reread && m_changed == o.m_changed;
}

void CDDRefresh::setReread(CDDVariableDefinitionSet* set) { m_reread.reset(set); }
void CDDRefresh::setChanged(CDDVariableDefinitionSet* set) { m_changed.reset(set); }

// Unit

CDDUnit::CDDUnit(const CDDDefinition& definition) : CDDObject(definition) {}

bool CDDUnit::equals(const CDDObject& other) const {
  if (!CDDObject::equals(other)) return false;
  const auto& o = sameClass<CDDUnit>(other);
  return m_unit == o.m_unit && m_reread == o.m_reread;
}

// Copies the definition into the optional member. getUnit then points at this copy, not at the
// caller's object.
void CDDUnit::putUnit(const CDDDefinition& unitVariable) { m_unit = unitVariable; }
void CDDUnit::setReread(CDDVariableDefinitionSet* set) { m_reread.reset(set); }
const CDDDefinition* CDDUnit::getUnit() const { return attributeOrNull(m_unit); }
