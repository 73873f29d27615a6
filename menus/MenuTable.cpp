// Init's stores of the menu functions.
#include "core/AttributeCalculation.h"

void CAttributeCalculation::storeMenuFunctions() {}
