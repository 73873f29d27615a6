#pragma once
// The host's object as one of the model's classes, or null. Hosts hand over
// objects of exactly the item's class, so the exact type is compared first;
// dynamic_cast, which searches the class tree, serves only the others.
// Null gives null, as dynamic_cast does.
#include <typeinfo>

template <typename Class, typename Object>
Class* objectAs(Object* object) {
  if (object == nullptr) return nullptr;
  if (typeid(*object) == typeid(Class)) return static_cast<Class*>(object);
  return dynamic_cast<Class*>(object);
}
