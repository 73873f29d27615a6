// The evaluation that the validity rules share: atoms on other variables'
// current values, joined by short-circuit and/or, and the one selection.
#include "core/AttributeCalculation.h"

bool CAttributeCalculation::atomHolds(CObjectKeeper& keeper, std::int32_t context,
                                      const ValidityAtom& atom) {
  const CDDCommonVariant constant(atom.constant);
  const CDDCommonVariant* value = fetchCurrentValue(keeper, context, atom.variable);
  if (value == nullptr) return false;
  return atom.test == ValidityTest::Equals ? *value == constant : *value != constant;
}

bool CAttributeCalculation::allAtomsHold(std::int32_t context,
                                         std::initializer_list<ValidityAtom> atoms) {
  CObjectKeeper keeper;
  for (const ValidityAtom& atom : atoms) {
    if (!atomHolds(keeper, context, atom)) return false;
  }
  return true;
}

bool CAttributeCalculation::anyAtomHoldsThenAll(std::int32_t context,
                                                std::initializer_list<ValidityAtom> anyOf,
                                                std::initializer_list<ValidityAtom> allOf) {
  CObjectKeeper keeper;
  bool anyHolds = false;
  for (const ValidityAtom& atom : anyOf) {
    if (atomHolds(keeper, context, atom)) {
      anyHolds = true;
      break;
    }
  }
  if (!anyHolds) return false;
  for (const ValidityAtom& atom : allOf) {
    if (!atomHolds(keeper, context, atom)) return false;
  }
  return true;
}

bool CAttributeCalculation::caseSelectedWhen(std::int32_t context, const ValidityAtom& condition,
                                             ItemId selector,
                                             std::initializer_list<std::int32_t> validCases) {
  CObjectKeeper keeper;
  if (!atomHolds(keeper, context, condition)) return false;
  // The selector is read once and every case is compared with that copy.
  CDDCommonVariant selection;
  const CDDCommonVariant* value = fetchCurrentValue(keeper, context, selector);
  if (value == nullptr) return false;
  selection = *value;
  for (const std::int32_t validCase : validCases) {
    if (selection == CDDCommonVariant(validCase)) return true;
  }
  return false;
}

bool CAttributeCalculation::CalcValidity_always(std::int32_t, CDDObject*) { return true; }
