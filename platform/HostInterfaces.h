#pragma once
// The interfaces the host implements and hands to the module.
// The order of operations in each interface is part of the contract with
// hosts: never reorder, only append. Every call comes on the host's calling
// thread; the module takes no locks. Any exception a host operation raises
// passes through the module unchanged.
#include <cstdint>

#include "platform/ObjectModel.h"

class IMethodContext;

// Where registration hands the object model, and where attribute
// functions read the current values of other items.
class DD_API IItemRepository {
 public:
  virtual ~IItemRepository() = default;
  // Copies the object; the module deletes its own right after the call.
  virtual void addObject(CDDObject* object) = 0;
  // Copy what they keep; the module deletes reference and set afterwards.
  virtual void putRequestSet(CDDTransactionRef* reference, CDDDefinitionSet* set) = 0;
  virtual void putReplySet(CDDTransactionRef* reference, CDDDefinitionSet* set) = 0;
  // The definition stays the module's; the set is copied.
  virtual void putDependencySet(const CDDDefinition& variable, CDDDefinitionSet* set) = 0;
  // New objects, owned by the caller; null where the host has none.
  // getObject gives a block-addressed command its block: without one (null,
  // or no block object) the command carries none.
  virtual CDDObject* getObject(std::int32_t context, const CDDDefinition& item) = 0;
  // The variable's current value in `context`. Null is "no value": the
  // conditions that read it find it equal to no constant and neither less
  // nor greater than any.
  virtual CDDCommonVariant* getVariableValue(std::int32_t context,
                                             const CDDDefinition& variable) = 0;
};

class DD_API IErrorReporter {
 public:
  virtual ~IErrorReporter() = default;
  // The message is a temporary; copy it to keep it.
  virtual void reportError(const CStrPP& message) = 0;
};

// Given to the module by Init. The module never deletes it nor what its
// getters return.
class DD_API IAttributeCalculationHost {
 public:
  virtual ~IAttributeCalculationHost() = default;
  // A new context for one method run, owned (and deleted) by the caller.
  virtual IMethodContext* createMethodContext(std::int32_t context) = 0;
  virtual IItemRepository* getRepository() = 0;
  virtual IErrorReporter* getErrorReporter() = 0;
};
