#include "host/ObjectCopy.h"

namespace ddhost {

namespace {

template <typename T>
bool copyIfOf(const CDDObject& object, std::unique_ptr<CDDObject>& copy) {
  const auto* typed = dynamic_cast<const T*>(&object);
  if (typed) copy = std::make_unique<T>(*typed);
  return typed != nullptr;
}

template <typename... Classes>
std::unique_ptr<CDDObject> copyAsOneOf(const CDDObject& object) {
  std::unique_ptr<CDDObject> copy;
  (copyIfOf<Classes>(object, copy) || ...);
  return copy;
}

}  // namespace

std::unique_ptr<CDDObject> copyObject(const CDDObject& object) {
  auto copy =
      copyAsOneOf<CDDVariable, CDDCommand, CDDMenu, CDDMethod, CDDBlock, CDDRefresh, CDDUnit,
                  CDDEditDisplay, CDDWriteAsOne, CDDArray, CDDCollection, CDDItemArray,
                  CDDConnection, CDDRecord, CDDVariableList, CDDResponseCodes>(object);
  if (!copy) copy.reset(object.clone());
  return copy;
}

}  // namespace ddhost
