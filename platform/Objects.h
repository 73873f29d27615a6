/*
 * Declares the item classes around one abstract base, CDDObject, which keeps its own copy of the
 * item's definition and an optional flag telling whether attributes are available. Each derived
 * class keeps scalar attributes in std::optional members, so an attribute never put can be told
 * from one put to false or zero. Owned parts are held in Owned members, which copy their target
 * whenever the object is copied. clone therefore hands back a deep copy built by the copy
 * constructor. equals first calls CDDObject::equals to check type, definition and availability,
 * then compares the class's own members.
 */
#pragma once
// The item classes: one object per item, made from its definition, filled
// by the module's attribute functions. Every object can be cloned deeply and
// compared; getters return null / empty for attributes never put. Each
// set… takes over what it is given: a raw pointer, or a std::unique_ptr that
// it empties. A text is put from a CStrPP, from plain text or from a view of
// known length, which spares the caller a string of its own (and the view a
// count of its length).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Collections.h"
#include "platform/DDBase.h"
#include "platform/Definition.h"
#include "platform/Owned.h"
#include "platform/VariableType.h"

// Abstract base of every item. Concrete classes supply clone and may extend equals.
class DD_API CDDObject : public CDDBase {
 public:
  explicit CDDObject(const CDDDefinition& definition);
  ~CDDObject() override;

  // Returns the copy made at construction. It is virtual, so a subclass can override it.
  virtual const CDDDefinition& getcDefinition() const { return m_definition; }
  void putAttributesAvailable(bool available);
  // Empty until putAttributesAvailable is called, so a caller can tell "unknown" from false.
  std::optional<bool> getAttributesAvailable() const { return m_attributesAvailable; }

  // Each shown override allocates the result with new, and the caller then owns it.
  virtual CDDObject* clone() const = 0;
  // Same class, definition and attributes.
  virtual bool equals(const CDDObject& other) const;
  // Dispatches on the dynamic type of the left operand. Since CDDObject::equals requires equal
  // typeid, a true result needs both sides to be of the same class.
  friend bool operator==(const CDDObject& a, const CDDObject& b) { return a.equals(b); }

 private:
  CDDDefinition m_definition;
  std::optional<bool> m_attributesAvailable;
};

// Objects of the kinds this device has no attributes for beyond identity.
#define DD_PLAIN_OBJECT_CLASS(Name)                         \
  class DD_API Name : public CDDObject {                    \
   public:                                                  \
    explicit Name(const CDDDefinition& d) : CDDObject(d) {} \
    ~Name() override;                                       \
    CDDObject* clone() const override;                      \
  };
// These declare only a destructor and clone. Their equality is CDDObject::equals alone, so two of
// them are equal when class, definition and availability flag match.
DD_PLAIN_OBJECT_CLASS(CDDEditDisplay)
DD_PLAIN_OBJECT_CLASS(CDDWriteAsOne)
DD_PLAIN_OBJECT_CLASS(CDDArray)
DD_PLAIN_OBJECT_CLASS(CDDCollection)
DD_PLAIN_OBJECT_CLASS(CDDItemArray)
DD_PLAIN_OBJECT_CLASS(CDDConnection)
DD_PLAIN_OBJECT_CLASS(CDDRecord)
DD_PLAIN_OBJECT_CLASS(CDDVariableList)
DD_PLAIN_OBJECT_CLASS(CDDResponseCodes)
#undef DD_PLAIN_OBJECT_CLASS

class DD_API CDDVariable : public CDDObject {
 public:
  ~CDDVariable() override;
  explicit CDDVariable(const CDDDefinition& definition);
  // The copy constructor copies the Owned parts through clone or their own copy constructor. The
  // clone therefore shares no type or action list with the original.
  CDDObject* clone() const override { return new CDDVariable(*this); }
  bool equals(const CDDObject& other) const override;

  void putLabel(const CStrPP& text);

  void putLabel(std::string_view text);
  // plainText turns a null pointer into an empty view before the string_view overload runs.
  void putLabel(const char* text) { putLabel(plainText(text)); }
  void putHelp(const CStrPP& text);
  void putHelp(std::string_view text);
  void putHelp(const char* text) { putHelp(plainText(text)); }
  void putConstantUnit(const CStrPP& text);
  void putConstantUnit(std::string_view text);
  void putConstantUnit(const char* text) { putConstantUnit(plainText(text)); }
  // Non-const access lets the caller fill the class in place. variableClass gives read-only access
  // to the same member.
  CDDVariableClass* getClass() { return &m_class; }
  void setTypeInfo(CDDType* type);  // takes the type over, frees the old one
  // Releases the unique_ptr into the raw-pointer overload, which leaves the argument empty. The
  // variable then frees the type when it is replaced or when the variable is destroyed.
  void setTypeInfo(std::unique_ptr<CDDType> type) { setTypeInfo(type.release()); }
  // Non-owning and null until a type is set.
  CDDType* getTypeInfo() const { return m_type.get(); }
  void putHandling(enumDDVariableHandlingType which, bool value);
  void setPreEditActions(CDDDefinitionList* list);  // takes the list over
  void setPreEditActions(std::unique_ptr<CDDDefinitionList> list) {
    setPreEditActions(list.release());
  }
  void setPostEditActions(CDDDefinitionList* list);  // takes the list over
  void setPostEditActions(std::unique_ptr<CDDDefinitionList> list) {
    setPostEditActions(list.release());
  }

  const CStrPP* getLabel() const;
  const CStrPP* getHelp() const;
  const CStrPP* getConstantUnit() const;
  const CDDVariableClass& variableClass() const { return m_class; }
  std::optional<bool> getHandling(enumDDVariableHandlingType which) const;
  const CDDDefinitionList* getPreEditActions() const { return m_preEdit.get(); }
  const CDDDefinitionList* getPostEditActions() const { return m_postEdit.get(); }

 private:
  std::optional<CStrPP> m_label;
  std::optional<CStrPP> m_help;
  std::optional<CStrPP> m_unit;
  // Held by value, so it is always present and is copied along with the variable.
  CDDVariableClass m_class;
  Owned<CDDType> m_type;
  // One slot per handling kind, indexed by the enumerator itself. putHandling and getHandling
  // admit only the write and read kinds.
  std::optional<bool> m_handling[2];
  Owned<CDDDefinitionList> m_preEdit;
  Owned<CDDDefinitionList> m_postEdit;
};

class DD_API CDDBlock : public CDDObject {
 public:
  ~CDDBlock() override;
  // Sets the kind without marking it as put.
  CDDBlock(const CDDDefinition& definition, enumDDBlockKind kind);
  explicit CDDBlock(const CDDDefinition& definition);  // block kind 0
  CDDObject* clone() const override { return new CDDBlock(*this); }
  bool equals(const CDDObject& other) const override;

  void putType(enumDDBlockType type);
  void putNumber(std::int32_t number);
  void putBlockKind(enumDDBlockKind kind);
  std::optional<enumDDBlockType> getType() const { return m_type; }
  std::optional<std::int32_t> getNumber() const { return m_number; }
  enumDDBlockKind getBlockKind() const { return m_kind; }
  // True only after putBlockKind. Neither constructor sets it.
  bool blockKindPut() const { return m_kindPut; }

 private:
  std::optional<enumDDBlockType> m_type;
  std::optional<std::int32_t> m_number;
  // Always holds a kind, taken from the constructor or from putBlockKind. m_kindPut records which
  // one.
  enumDDBlockKind m_kind;
  bool m_kindPut = false;
};

class DD_API CDDCommand : public CDDObject {
 public:
  ~CDDCommand() override;
  explicit CDDCommand(const CDDDefinition& definition);
  CDDObject* clone() const override { return new CDDCommand(*this); }
  bool equals(const CDDObject& other) const override;

  void putBlock(const CDDBlock& block);  // copies
  void setSlot(CDDSlot* slot);           // takes over
  void setSlot(std::unique_ptr<CDDSlot> slot) { setSlot(slot.release()); }
  void setIndex(CDDIndex* index);  // takes over
  void setIndex(std::unique_ptr<CDDIndex> index) { setIndex(index.release()); }
  void putOperation(enumDDCommandOperationType operation);
  void setTransactionSet(CDDTransactionSet* set);  // takes over
  void setTransactionSet(std::unique_ptr<CDDTransactionSet> set) {
    setTransactionSet(set.release());
  }
  // Non-owning. The command keeps ownership and frees the set when it is replaced.
  CDDTransactionSet* getTransactionSet() const { return m_transactions.get(); }

  const CDDBlock* getBlock() const;  // null when not put
  const CDDSlot* getSlot() const { return m_slot.get(); }
  const CDDIndex* getIndex() const { return m_index.get(); }
  std::optional<enumDDCommandOperationType> getOperation() const { return m_operation; }

 private:
  // A full block copy, so the command's block is compared with CDDBlock::equals, including the
  // block's kind-put flag.
  std::optional<CDDBlock> m_block;
  Owned<CDDSlot> m_slot;
  Owned<CDDIndex> m_index;
  std::optional<enumDDCommandOperationType> m_operation;
  Owned<CDDTransactionSet> m_transactions;
};

class DD_API CDDMethod : public CDDObject {
 public:
  ~CDDMethod() override;
  explicit CDDMethod(const CDDDefinition& definition);
  CDDObject* clone() const override { return new CDDMethod(*this); }
  bool equals(const CDDObject& other) const override;

  void putLabel(const CStrPP& text);

  void putLabel(std::string_view text);
  void putLabel(const char* text) { putLabel(plainText(text)); }
  void putHelp(const CStrPP& text);
  void putHelp(std::string_view text);
  void putHelp(const char* text) { putHelp(plainText(text)); }
  // Non-const access lets the caller fill the method class in place.
  CDDMethodClass* getClass() { return &m_class; }
  void putAccess(enumDDAccessType access);
  void putValidity(bool valid);

  const CStrPP* getLabel() const;
  const CStrPP* getHelp() const;
  const CDDMethodClass& methodClass() const { return m_class; }
  std::optional<enumDDAccessType> getAccess() const { return m_access; }
  // Empty until putValidity is called. In equals, a put false differs from a value never put.
  std::optional<bool> getValidity() const { return m_validity; }

 private:
  std::optional<CStrPP> m_label;
  std::optional<CStrPP> m_help;
  CDDMethodClass m_class;
  std::optional<enumDDAccessType> m_access;
  std::optional<bool> m_validity;
};

class DD_API CDDMenu : public CDDObject {
 public:
  ~CDDMenu() override;
  explicit CDDMenu(const CDDDefinition& definition);
  CDDObject* clone() const override { return new CDDMenu(*this); }
  bool equals(const CDDObject& other) const override;

  void putAccess(enumDDAccessType access);
  void putLabel(const CStrPP& text);
  void putLabel(std::string_view text);
  void putLabel(const char* text) { putLabel(plainText(text)); }
  void putHelp(const CStrPP& text);
  void putHelp(std::string_view text);
  void putHelp(const char* text) { putHelp(plainText(text)); }
  void setMenuItems(CDDMenuItemList* items);  // takes over
  void setMenuItems(std::unique_ptr<CDDMenuItemList> items) { setMenuItems(items.release()); }
  // Non-owning and null until setMenuItems. The menu frees the list when it is replaced or
  // destroyed.
  CDDMenuItemList* getMenuItems() const { return m_items.get(); }
  void setPreReadActions(CDDDefinitionList* list);  // takes over
  void setPreReadActions(std::unique_ptr<CDDDefinitionList> list) {
    setPreReadActions(list.release());
  }
  void setPreWriteActions(CDDDefinitionList* list);  // takes over
  void setPreWriteActions(std::unique_ptr<CDDDefinitionList> list) {
    setPreWriteActions(list.release());
  }
  void setPostWriteActions(CDDDefinitionList* list);  // takes over
  void setPostWriteActions(std::unique_ptr<CDDDefinitionList> list) {
    setPostWriteActions(list.release());
  }

  std::optional<enumDDAccessType> getAccess() const { return m_access; }
  const CStrPP* getLabel() const;
  const CStrPP* getHelp() const;
  const CDDDefinitionList* getPreReadActions() const { return m_preRead.get(); }
  const CDDDefinitionList* getPreWriteActions() const { return m_preWrite.get(); }
  const CDDDefinitionList* getPostWriteActions() const { return m_postWrite.get(); }

 private:
  std::optional<enumDDAccessType> m_access;
  std::optional<CStrPP> m_label;
  std::optional<CStrPP> m_help;
  // Each list sits in its own Owned and is copied deeply when the menu is copied or cloned.
  Owned<CDDMenuItemList> m_items;
  Owned<CDDDefinitionList> m_preRead;
  Owned<CDDDefinitionList> m_preWrite;
  Owned<CDDDefinitionList> m_postWrite;
};

class DD_API CDDRefresh : public CDDObject {
 public:
  ~CDDRefresh() override;
  explicit CDDRefresh(const CDDDefinition& definition);
  CDDObject* clone() const override { return new CDDRefresh(*this); }
  bool equals(const CDDObject& other) const override;

  void setReread(CDDVariableDefinitionSet* set);  // takes over
  void setReread(std::unique_ptr<CDDVariableDefinitionSet> set) { setReread(set.release()); }
  void setChanged(CDDVariableDefinitionSet* set);  // takes over
  void setChanged(std::unique_ptr<CDDVariableDefinitionSet> set) { setChanged(set.release()); }
  // Both getters return non-owning pointers, null until the matching setter is called.
  CDDVariableDefinitionSet* getReread() const { return m_reread.get(); }
  CDDVariableDefinitionSet* getChanged() const { return m_changed.get(); }

 private:
  Owned<CDDVariableDefinitionSet> m_reread;
  Owned<CDDVariableDefinitionSet> m_changed;
};

class DD_API CDDUnit : public CDDObject {
 public:
  ~CDDUnit() override;
  explicit CDDUnit(const CDDDefinition& definition);
  CDDObject* clone() const override { return new CDDUnit(*this); }
  bool equals(const CDDObject& other) const override;

  void putUnit(const CDDDefinition& unitVariable);  // copies
  void setReread(CDDVariableDefinitionSet* set);    // takes over
  void setReread(std::unique_ptr<CDDVariableDefinitionSet> set) { setReread(set.release()); }
  CDDVariableDefinitionSet* getReread() const { return m_reread.get(); }
  // Points into the unit's own copy of the definition, so it is valid only while the unit lives.
  const CDDDefinition* getUnit() const;  // null when not put

 private:
  std::optional<CDDDefinition> m_unit;
  Owned<CDDVariableDefinitionSet> m_reread;
};
