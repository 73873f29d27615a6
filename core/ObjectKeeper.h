#pragma once
// Function-local owner of the objects a function receives from the host or
// creates only to hand over by reference. Deletes them all, newest first,
// when the function ends, also while an exception passes.
#include "platform/DDBase.h"

class CObjectKeeperNode;

class CObjectKeeper {
 public:
  CObjectKeeper() = default;
  CObjectKeeper(const CObjectKeeper&) = delete;
  CObjectKeeper& operator=(const CObjectKeeper&) = delete;
  ~CObjectKeeper();

  // Takes the object over and returns it. If making room for it fails, the
  // object is deleted before the exception goes on: it is never lost.
  CDDBase* keep(CDDBase* object);
  template <typename T>
  T* keep(T* object) {
    keep(static_cast<CDDBase*>(object));
    return object;
  }

  // How many objects the keeper holds without allocating: more than any one
  // item function of the module keeps. Each further object costs one node.
  static constexpr int kReservedRoom = 32;

 private:
  CDDBase* m_reserved[kReservedRoom];  // the first objects, oldest first
  int m_reservedUsed = 0;
  // The objects beyond the reserved room: the newest, and the chain before it.
  CObjectKeeperNode* m_pChain = nullptr;
  CDDBase* m_pCurrent = nullptr;
};
