#pragma once
// Reads other variables' current values for one item function and compares
// them with constants: the one condition language of the variable and menu
// templates, the validity rules and the relations.
//
// Every read asks the host anew (nothing is cached between reads nor
// between requests) and the reader's keeper holds what the host hands over
// until the reader goes, with its function. Each comparison makes its
// constant before it reads, and the value stands on the left; a select reads
// its selector once and compares a copy with every case.
//
// The missing-value rule: a variable the host has no value for (it answers
// null, or it has no repository) reads as the empty value, which equals no
// constant and is neither less, greater nor at least any. So every
// comparison is false for it but notEqual, which holds, and a select on it
// takes no case. differs is notEqual for a value the host gave: false when
// there is none. A value of another kind (a text) compares as the empty one
// does, but differs holds for it.
#include <cstdint>
#include <initializer_list>

#include "core/ItemId.h"
#include "core/LoadTimeObject.h"
#include "core/ObjectKeeper.h"
#include "platform/CommonVariant.h"

class CAttributeCalculation;
class IAttributeCalculationHost;

// The empty value of the missing-value rule, built when the module is loaded
// (frame/ModuleLoad.cpp).
extern constinit LoadTimeObject<CDDCommonVariant> emptyCurrentValue;

class CurrentValueReader {
 public:
  // The value of a select's selector, read once and copied for the select.
  class Selection {
   public:
    explicit Selection(const CDDCommonVariant& value);
    bool is(std::int32_t caseValue) const;
    // is(c1) || is(c2) || …, in the order given.
    bool isAnyOf(std::initializer_list<std::int32_t> caseValues) const;

   private:
    CDDCommonVariant m_copy;
  };

  // A reader that does not ask the host (`asksHost` false) reads every
  // value as missing: a template on an object it does not fill.
  CurrentValueReader(CAttributeCalculation& calculation, std::int32_t context,
                     bool asksHost = true);
  CurrentValueReader(const CurrentValueReader&) = delete;
  CurrentValueReader& operator=(const CurrentValueReader&) = delete;
  ~CurrentValueReader();

  // The current value, read anew; the empty value when it is missing.
  const CDDCommonVariant& value(ItemId variable);

  bool equal(ItemId variable, std::int32_t constant);
  bool notEqual(ItemId variable, std::int32_t constant);
  bool differs(ItemId variable, std::int32_t constant);
  bool less(ItemId variable, std::int32_t constant);
  bool greater(ItemId variable, std::int32_t constant);
  bool atLeast(ItemId variable, std::int32_t constant);
  // A right-hand expression is an argument, so its variables are read
  // before the left one.
  bool less(ItemId variable, const CDDCommonVariant& right);
  bool greater(ItemId variable, const CDDCommonVariant& right);
  // variable == c1 || variable == c2 || …: one read per comparison made.
  bool equalAny(ItemId variable, std::initializer_list<std::int32_t> constants);
  Selection select(ItemId variable);

 private:
  // The host's value, or null when it has none.
  const CDDCommonVariant* fetch(ItemId variable);

  CAttributeCalculation& m_calculation;
  std::int32_t m_context;
  bool m_asksHost;
  // The request's host, found at the first read: it stays the same while
  // the function runs.
  IAttributeCalculationHost* m_host = nullptr;
  CObjectKeeper m_keeper;
};
