// The evaluation that the validity rules share: atoms on other variables'
// current values, joined by short-circuit and/or, and the one selection,
// all read through one reader per rule.
#include "core/AttributeCalculation.h"
#include "core/CurrentValueReader.h"

bool CAttributeCalculation::atomHolds(CurrentValueReader& values, const ValidityAtom& atom) {
  // Any test other than Equals counts as differs.
  return atom.test == ValidityTest::Equals ? values.equal(atom.variable, atom.constant)
                                           : values.differs(atom.variable, atom.constant);
}

bool CAttributeCalculation::allAtomsHold(std::int32_t context,
                                         std::initializer_list<ValidityAtom> atoms) {
  CurrentValueReader values(*this, context);
  return allHold(values, atoms);
}

// Stops at the first atom that fails; an empty list gives true.
bool CAttributeCalculation::allHold(CurrentValueReader& values,
                                    std::initializer_list<ValidityAtom> atoms) {
  for (const ValidityAtom& atom : atoms) {
    if (!atomHolds(values, atom)) return false;
  }
  return true;
}

bool CAttributeCalculation::anyAtomHoldsThenAll(std::int32_t context,
                                                std::initializer_list<ValidityAtom> anyOf,
                                                std::initializer_list<ValidityAtom> allOf) {
  CurrentValueReader values(*this, context);
  for (const ValidityAtom& atom : anyOf) {
    // The first any-of atom that holds decides: the all-of list is then tested once and its result
    // returned. An empty any-of list, or one where no atom holds, gives false.
    if (atomHolds(values, atom)) return allHold(values, allOf);
  }
  return false;
}

bool CAttributeCalculation::caseSelectedWhen(std::int32_t context, const ValidityAtom& condition,
                                             ItemId selector,
                                             std::initializer_list<std::int32_t> validCases) {
  CurrentValueReader values(*this, context);
  // The && skips select when the condition fails, so the selector is read only when it matters.
  return atomHolds(values, condition) && values.select(selector).isAnyOf(validCases);
}

// Ignores both arguments and returns true for any context.
bool CAttributeCalculation::CalcValidity_always(std::int32_t, CDDObject*) { return true; }
