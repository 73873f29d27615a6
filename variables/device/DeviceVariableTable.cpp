// Init's stores of the device parameter variable functions.
#include "core/AttributeCalculation.h"

void CAttributeCalculation::storeDeviceVariableFunctions() {}
