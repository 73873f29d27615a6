#pragma once
// The item lists expanded into visits, one function per role. Each list line
// pairs ItemId::item with the function pasted from the same name, so the
// function handed over for an item is always the one named after it.
#include "core/AttributeCalculation.h"

template <typename Visit>
void CAttributeCalculation::forEachAttributeFunction(Visit visit) {
#define ITEM_ATTRIBUTES(item) visit(ItemId::item, &CAttributeCalculation::CalcAttributes_##item);
#define ITEM_METHOD(item) ITEM_ATTRIBUTES(item)
#include "core/ItemLists.def"
#undef ITEM_METHOD
#undef ITEM_ATTRIBUTES
}

template <typename Visit>
void CAttributeCalculation::forEachValidityFunction(Visit visit) {
#define ITEM_VALIDITY(item) visit(ItemId::item, &CAttributeCalculation::CalcValidity_##item);
#include "core/ItemLists.def"
#undef ITEM_VALIDITY
}

template <typename Visit>
void CAttributeCalculation::forEachMethodEntry(Visit visit) {
#define ITEM_METHOD(item) visit(ItemId::item, &CAttributeCalculation::ExecuteMethod_##item);
#include "core/ItemLists.def"
#undef ITEM_METHOD
}
