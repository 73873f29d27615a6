#pragma once
// The manufacturer-identification codes that phys_manufacturer_id offers.

class VariableTemplate;

// Adds the 117 enumerators in ascending code: 1 to 113, then 250 to 253.
void putManufacturerEnumerators(VariableTemplate& v);
