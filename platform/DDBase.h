#pragma once
// The object-model library's classes are visible from every module that
// uses them, and each has its vtable and typeinfo anchored in the library
// (an out-of-line destructor): an object a module made stays valid after
// the module is unloaded, and dynamic_cast works across the boundary.
#define DD_API __attribute__((visibility("default")))

// Common root of the object-model classes: everything the module may hand
// to a CObjectKeeper is deleted through this virtual destructor.
class DD_API CDDBase {
 public:
  virtual ~CDDBase();
  // Lets derived classes default their own equality; the root holds nothing.
  bool operator==(const CDDBase&) const = default;
};
