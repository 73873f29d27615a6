#pragma once
// Lists and sets of the object model: definitions, action lists, menu
// entries, transactions and their data items. All keep insertion order and
// repeats; Add and Insert copy their argument (or move it, given an rvalue),
// Emplace makes the entry in place, set… takes the pointer over (a raw one,
// or a std::unique_ptr that it empties). Reserve makes room for that many
// more entries. Entries move without throwing, so a list that grows moves
// them instead of copying.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/CommonVariant.h"
#include "platform/DDBase.h"
#include "platform/Definition.h"
#include "platform/Owned.h"

// A definition with the two numbers it was added with.
struct CDDDefinitionListEntry {
  CDDDefinition definition;
  std::int32_t first = -1;
  std::int32_t second = -1;
  bool operator==(const CDDDefinitionListEntry&) const = default;
};

// Ordered list of method definitions: edit actions and menu action lists.
class DD_API CDDDefinitionList : public CDDBase {
 public:
  ~CDDDefinitionList() override;
  void Add(const CDDDefinition& definition, std::int32_t first, std::int32_t second);
  void Reserve(std::size_t count);
  const std::vector<CDDDefinitionListEntry>& entries() const { return m_entries; }
  bool operator==(const CDDDefinitionList&) const = default;

 private:
  std::vector<CDDDefinitionListEntry> m_entries;
};

// Set of item definitions handed to the host at registration.
class DD_API CDDDefinitionSet : public CDDBase {
 public:
  ~CDDDefinitionSet() override;
  void Insert(const CDDDefinition& definition);
  const std::vector<CDDDefinition>& items() const { return m_items; }
  bool operator==(const CDDDefinitionSet&) const = default;

 private:
  std::vector<CDDDefinition> m_items;
};

// Set of variable definitions held by the relations.
class DD_API CDDVariableDefinitionSet : public CDDBase {
 public:
  ~CDDVariableDefinitionSet() override;
  void Insert(const CDDDefinition& definition);
  const std::vector<CDDDefinition>& items() const { return m_items; }
  bool operator==(const CDDVariableDefinitionSet&) const = default;

 private:
  std::vector<CDDDefinition> m_items;
};

// One entry of a menu: the item it shows and its qualifications.
class DD_API CDDMenuItem : public CDDBase {
 public:
  ~CDDMenuItem() override;
  explicit CDDMenuItem(const CDDDefinition& item);
  CDDMenuItem(const CDDMenuItem&) = default;
  CDDMenuItem(CDDMenuItem&&) noexcept = default;
  CDDMenuItem& operator=(const CDDMenuItem&) = default;
  CDDMenuItem& operator=(CDDMenuItem&&) noexcept = default;
  void putQualification(enumDDMenuItemQualificationType code, bool value);
  // Whether the qualification was put, and with which value.
  std::optional<bool> getQualification(enumDDMenuItemQualificationType code) const;
  const CDDDefinition& getDefinition() const { return m_item; }
  bool operator==(const CDDMenuItem&) const = default;

 private:
  CDDDefinition m_item;
  std::vector<std::pair<enumDDMenuItemQualificationType, bool>> m_qualifications;
};

struct CDDMenuItemListEntry {
  CDDMenuItem item;
  std::int32_t first = -1;
  std::int32_t second = -1;
  bool operator==(const CDDMenuItemListEntry&) const = default;
};

class DD_API CDDMenuItemList : public CDDBase {
 public:
  ~CDDMenuItemList() override;
  void Add(const CDDMenuItem& item, std::int32_t first, std::int32_t second);
  // A new entry showing `item`, for the caller to qualify.
  CDDMenuItem& Emplace(const CDDDefinition& item, std::int32_t first, std::int32_t second);
  void Reserve(std::size_t count);
  const std::vector<CDDMenuItemListEntry>& entries() const { return m_entries; }
  bool operator==(const CDDMenuItemList&) const = default;

 private:
  std::vector<CDDMenuItemListEntry> m_entries;
};

// The variable a data item names.
class DD_API CDDReference : public CDDBase {
 public:
  CDDReference() = default;
  CDDReference(const CDDReference&) = default;
  CDDReference(CDDReference&&) noexcept = default;
  CDDReference& operator=(const CDDReference&) = default;
  CDDReference& operator=(CDDReference&&) noexcept = default;
  ~CDDReference() override;
  void putDefinition(const CDDDefinition& definition);
  const CDDDefinition* getDefinition() const;  // null until put
  bool operator==(const CDDReference&) const = default;

 private:
  std::optional<CDDDefinition> m_definition;
};

class DD_API CDDDataItem : public CDDBase {
 public:
  CDDDataItem() = default;
  CDDDataItem(const CDDDataItem&) = default;
  CDDDataItem(CDDDataItem&&) noexcept = default;
  CDDDataItem& operator=(const CDDDataItem&) = default;
  CDDDataItem& operator=(CDDDataItem&&) noexcept = default;
  ~CDDDataItem() override;
  void putKind(enumDDDataItemType kind);
  void putMask(std::int32_t mask);
  CDDReference* getReference() { return &m_reference; }  // part of the item
  const CDDReference& reference() const { return m_reference; }
  std::optional<enumDDDataItemType> getKind() const { return m_kind; }
  std::optional<std::int32_t> getMask() const { return m_mask; }
  bool operator==(const CDDDataItem&) const = default;

 private:
  std::optional<enumDDDataItemType> m_kind;
  std::optional<std::int32_t> m_mask;
  CDDReference m_reference;
};

struct CDDDataItemListEntry {
  CDDDataItem item;
  std::int32_t first = -1;
  std::int32_t second = -1;
  bool operator==(const CDDDataItemListEntry&) const = default;
};

class DD_API CDDDataItemList : public CDDBase {
 public:
  ~CDDDataItemList() override;
  void Add(const CDDDataItem& item, std::int32_t first, std::int32_t second);
  void Add(CDDDataItem&& item, std::int32_t first, std::int32_t second);
  void Reserve(std::size_t count);
  const std::vector<CDDDataItemListEntry>& entries() const { return m_entries; }
  bool operator==(const CDDDataItemList&) const = default;

 private:
  std::vector<CDDDataItemListEntry> m_entries;
};

class DD_API CDDTransaction : public CDDBase {
 public:
  ~CDDTransaction() override;
  explicit CDDTransaction(std::int32_t number);
  CDDTransaction(const CDDTransaction&) = default;
  CDDTransaction(CDDTransaction&&) noexcept = default;
  CDDTransaction& operator=(const CDDTransaction&) = default;
  CDDTransaction& operator=(CDDTransaction&&) noexcept = default;
  std::int32_t getNumber() const { return m_number; }
  void setRequest(CDDDataItemList* list);  // takes the list over
  void setRequest(std::unique_ptr<CDDDataItemList> list) { setRequest(list.release()); }
  void setReply(CDDDataItemList* list);  // takes the list over
  void setReply(std::unique_ptr<CDDDataItemList> list) { setReply(list.release()); }
  CDDDataItemList* getRequest() const { return m_request.get(); }  // null until set
  CDDDataItemList* getReply() const { return m_reply.get(); }
  bool operator==(const CDDTransaction&) const = default;

 private:
  std::int32_t m_number;
  Owned<CDDDataItemList> m_request;
  Owned<CDDDataItemList> m_reply;
};

class DD_API CDDTransactionSet : public CDDBase {
 public:
  ~CDDTransactionSet() override;
  void Insert(const CDDTransaction& transaction);  // deep copy
  void Insert(CDDTransaction&& transaction);
  const std::vector<CDDTransaction>& items() const { return m_items; }
  bool operator==(const CDDTransactionSet&) const = default;

 private:
  std::vector<CDDTransaction> m_items;
};

// Names one transaction of one command, for the request and reply sets.
class DD_API CDDTransactionRef : public CDDBase {
 public:
  ~CDDTransactionRef() override;
  CDDTransactionRef(std::int32_t transaction, const CDDDefinition& command);
  CDDTransactionRef(const CDDTransactionRef&) = default;
  CDDTransactionRef(CDDTransactionRef&&) noexcept = default;
  CDDTransactionRef& operator=(const CDDTransactionRef&) = default;
  CDDTransactionRef& operator=(CDDTransactionRef&&) noexcept = default;
  std::int32_t getTransaction() const { return m_transaction; }
  const CDDDefinition& getCommand() const { return m_command; }
  bool operator==(const CDDTransactionRef&) const = default;

 private:
  std::int32_t m_transaction;
  CDDDefinition m_command;
};

class DD_API CDDSlot : public CDDBase {
 public:
  ~CDDSlot() override;
  explicit CDDSlot(std::int32_t value) : m_value(value) {}
  std::int32_t getValue() const { return m_value; }
  bool operator==(const CDDSlot&) const = default;

 private:
  std::int32_t m_value;
};

class DD_API CDDIndex : public CDDBase {
 public:
  ~CDDIndex() override;
  explicit CDDIndex(std::int32_t value) : m_value(value) {}
  std::int32_t getValue() const { return m_value; }
  bool operator==(const CDDIndex&) const = default;

 private:
  std::int32_t m_value;
};

// Names and values of a method's locals, handed to its method context.
class DD_API CVBCollection : public CDDBase {
 public:
  ~CVBCollection() override;
  void Add(const CStrPP& name, const CDDCommonVariant& value);  // copies both
  std::int32_t Count() const { return static_cast<std::int32_t>(m_entries.size()); }
  // Both throw std::out_of_range for a position outside 0 .. Count() - 1.
  const CStrPP& nameAt(std::int32_t position) const;
  const CDDCommonVariant& valueAt(std::int32_t position) const;
  // Same names and values in the same order (values by sameVariant).
  bool operator==(const CVBCollection& other) const;

 private:
  std::vector<std::pair<CStrPP, CDDCommonVariant>> m_entries;
};
