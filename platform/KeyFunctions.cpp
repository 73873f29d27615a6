// Out-of-line destructors and clones: they anchor each class's vtable and
// typeinfo in this library (see DD_API in DDBase.h).
#include "platform/ObjectModel.h"

CDDBase::~CDDBase() = default;

CDDDefinitionList::~CDDDefinitionList() = default;
CDDDefinitionSet::~CDDDefinitionSet() = default;
CDDVariableDefinitionSet::~CDDVariableDefinitionSet() = default;
CDDMenuItem::~CDDMenuItem() = default;
CDDMenuItemList::~CDDMenuItemList() = default;
CDDReference::~CDDReference() = default;
CDDDataItem::~CDDDataItem() = default;
CDDDataItemList::~CDDDataItemList() = default;
CDDTransaction::~CDDTransaction() = default;
CDDTransactionSet::~CDDTransactionSet() = default;
CDDTransactionRef::~CDDTransactionRef() = default;
CDDSlot::~CDDSlot() = default;
CDDIndex::~CDDIndex() = default;
CVBCollection::~CVBCollection() = default;

// Enumerators, types and class-flag holders: only their destructors are defined here.
CDDEnumerator::~CDDEnumerator() = default;
CDDEnumeratorSet::~CDDEnumeratorSet() = default;
CDDBitEnumerator::~CDDBitEnumerator() = default;
CDDBitEnumeratorSet::~CDDBitEnumeratorSet() = default;
CDDType::~CDDType() = default;
CDDClassFlags::~CDDClassFlags() = default;
CDDVariableClass::~CDDVariableClass() = default;
CDDMethodClass::~CDDMethodClass() = default;

// These object classes get a destructor in this file but no clone.
CDDVariable::~CDDVariable() = default;
CDDBlock::~CDDBlock() = default;
CDDCommand::~CDDCommand() = default;
CDDMethod::~CDDMethod() = default;
CDDMenu::~CDDMenu() = default;
CDDRefresh::~CDDRefresh() = default;
CDDUnit::~CDDUnit() = default;

// clone copies through the class's own copy constructor into a new heap object, returned as a
// CDDObject; deleting it through CDDBase reaches the right destructor because ~CDDBase is virtual.
#define DD_PLAIN_OBJECT_CLASS_MEMBERS(Name) \
  Name::~Name() = default;                  \
  CDDObject* Name::clone() const { return new Name(*this); }
// Each use defines both members for one class, so a class listed here must not have its destructor
// or clone defined anywhere else.
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDEditDisplay)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDWriteAsOne)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDArray)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDCollection)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDItemArray)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDConnection)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDRecord)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDVariableList)
DD_PLAIN_OBJECT_CLASS_MEMBERS(CDDResponseCodes)
#undef DD_PLAIN_OBJECT_CLASS_MEMBERS
