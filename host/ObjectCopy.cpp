#include "host/ObjectCopy.h"

#include <typeinfo>

namespace ddhost {

namespace {

template <typename T>
bool copyIfOf(const CDDObject& object, std::unique_ptr<CDDObject>& copy) {
  const auto* typed = dynamic_cast<const T*>(&object);
  if (typed) copy = std::make_unique<T>(*typed);
  return typed != nullptr;
}

template <typename T>
bool copyIfExactly(const CDDObject& object, const std::type_info& type,
                   std::unique_ptr<CDDObject>& copy) {
  if (type != typeid(T)) return false;
  copy = std::make_unique<T>(static_cast<const T&>(object));
  return true;
}

// An object of one of the classes is found by its type, one comparison a
// class; only an object of a class derived from one of them needs the casts.
template <typename... Classes>
std::unique_ptr<CDDObject> copyAsOneOf(const CDDObject& object) {
  std::unique_ptr<CDDObject> copy;
  const std::type_info& type = typeid(object);
  if ((copyIfExactly<Classes>(object, type, copy) || ...)) return copy;
  (copyIfOf<Classes>(object, copy) || ...);
  return copy;
}

}  // namespace

std::unique_ptr<CDDObject> copyObject(const CDDObject& object) {
  // The most frequent classes first.
  auto copy =
      copyAsOneOf<CDDVariable, CDDCommand, CDDMenu, CDDMethod, CDDBlock, CDDRefresh, CDDUnit,
                  CDDEditDisplay, CDDWriteAsOne, CDDArray, CDDCollection, CDDItemArray,
                  CDDConnection, CDDRecord, CDDVariableList, CDDResponseCodes>(object);
  if (!copy) copy.reset(object.clone());
  return copy;
}

}  // namespace ddhost
