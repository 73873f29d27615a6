#pragma once
// The reference host's item repository: keeps deep copies of everything
// registration hands over, indexed by id and name, and the variables'
// values per context value.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/CallRecorder.h"
#include "platform/HostInterfaces.h"

namespace ddhost {

// What one repository call of registration handed over, deep-copied. What
// only some calls carry is held apart, so the store stays small and moves
// without copying as it grows.
struct HandedOver {
  Operation operation = Operation::AddObject;
  std::unique_ptr<CDDObject> object;             // addObject
  std::unique_ptr<CDDTransactionRef> reference;  // putRequestSet, putReplySet
  std::unique_ptr<CDDDefinition> variable;       // putDependencySet
  CDDDefinitionSet set;                          // the three set operations
};

class HostRepository final : public IItemRepository {
 public:
  // Starts with room for the registration of a device of a few hundred items.
  explicit HostRepository(CallRecorder& recorder);

  // IItemRepository: each call is recorded first (and may fail there).
  // Null arguments are refused with std::invalid_argument.
  void addObject(CDDObject* object) override;
  void putRequestSet(CDDTransactionRef* reference, CDDDefinitionSet* set) override;
  void putReplySet(CDDTransactionRef* reference, CDDDefinitionSet* set) override;
  void putDependencySet(const CDDDefinition& variable, CDDDefinitionSet* set) override;
  // A copy of the registered object with that id (or, failing that, name);
  // std::runtime_error for an item that was never registered.
  CDDObject* getObject(std::int32_t context, const CDDDefinition& item) override;
  // The value set for that variable in that context; integer 0 when none was.
  CDDCommonVariant* getVariableValue(std::int32_t context, const CDDDefinition& variable) override;

  void setValue(std::int32_t context, const std::string& variable, const CDDCommonVariant& value);
  CDDCommonVariant value(std::int32_t context, std::string_view variable) const;
  void clearValues() { m_values.clear(); }
  using Values = std::map<std::string, CDDCommonVariant, std::less<>>;
  // Every value set in that context, by name.
  const Values& valuesIn(std::int32_t context) const;

  // Everything registration handed over, in the order it came.
  const std::vector<HandedOver>& handedOver() const { return m_handedOver; }
  // The registered object of an item (the latest, if it came twice); null when none.
  const CDDObject* object(std::int32_t id) const;
  const CDDObject* object(std::string_view name) const;
  std::vector<const CDDObject*> objectsInIdOrder() const;
  // The sets handed over for a command (its last transaction) or variable; null when none.
  const CDDDefinitionSet* requestSet(std::string_view command) const;
  const CDDDefinitionSet* replySet(std::string_view command) const;
  const CDDDefinitionSet* dependencySet(std::string_view variable) const;
  // Forgets everything handed over (values stay).
  void clearRegistration();

 private:
  using PositionsByName = std::map<std::string, std::size_t, std::less<>>;
  // The latest object per name, and the latest set per command or variable
  // name, as positions in m_handedOver.
  struct NameIndex {
    PositionsByName objects;
    PositionsByName requests;
    PositionsByName replies;
    PositionsByName dependencies;
  };

  void putTransactionSet(Operation operation, CDDTransactionRef* reference, CDDDefinitionSet* set);
  // Keeps what was handed over; the name index is rebuilt on the next lookup.
  void keep(HandedOver&& entry);
  // Names are looked up by ddhost's options and method runs, not by
  // requests, so registration does not pay for the index.
  const NameIndex& nameIndex() const;
  const HandedOver* findByName(const PositionsByName& entries, std::string_view name) const;

  static constexpr std::size_t kHandedOverReserved = 2048;
  static constexpr std::size_t kObjectsReserved = 1024;

  CallRecorder& m_recorder;
  std::vector<HandedOver> m_handedOver;
  // The latest object per id, in id order; registration comes in id order,
  // so this grows at its end.
  std::vector<std::pair<std::int32_t, const CDDObject*>> m_byId;
  mutable std::optional<NameIndex> m_nameIndex;  // built on the first lookup after a change
  std::map<std::int32_t, Values> m_values;
};

}  // namespace ddhost
