#pragma once
// Common root of the object-model classes: everything the module may hand
// to a CObjectKeeper is deleted through this virtual destructor.
class CDDBase {
 public:
  virtual ~CDDBase() = default;
  // Lets derived classes default their own equality; the root holds nothing.
  bool operator==(const CDDBase&) const = default;
};
