#include "core/ObjectKeeper.h"

#include <memory>

// One earlier object and the chain before it.
class CObjectKeeperNode {
 public:
  CObjectKeeperNode* m_pChain;
  CDDBase* m_pCurrent;
};

CObjectKeeper::~CObjectKeeper() {
  // The objects beyond the reserved room are the newest.
  delete m_pCurrent;
  // Walk the chain instead of recursing: newest first, each object once.
  for (CObjectKeeperNode* node = m_pChain; node != nullptr;) {
    const std::unique_ptr<CObjectKeeperNode> released(node);
    delete released->m_pCurrent;
    node = released->m_pChain;
  }
  while (m_reservedUsed > 0) delete m_reserved[--m_reservedUsed];
}

CDDBase* CObjectKeeper::keep(CDDBase* object) {
  if (m_reservedUsed < kReservedRoom) {
    m_reserved[m_reservedUsed++] = object;
    return object;
  }
  // Owned from here on: if the node cannot be made, the object goes with the exception.
  std::unique_ptr<CDDBase> owned(object);
  if (m_pCurrent != nullptr) {
    m_pChain = new CObjectKeeperNode{m_pChain, m_pCurrent};
  }
  m_pCurrent = owned.release();
  return m_pCurrent;
}
