// Init's stores of the block and relation functions.
#include "core/AttributeCalculation.h"

// Stores a member function pointer in five slots of m_attributeFunctions. Storing again at one of
// these indices would replace what is there.
void CAttributeCalculation::storeRelationFunctions() {
  m_attributeFunctions[139] = &CAttributeCalculation::CalcAttributes_physical_block;
  m_attributeFunctions[292] = &CAttributeCalculation::CalcAttributes_refresh_manu_temperature;
  m_attributeFunctions[300] = &CAttributeCalculation::CalcAttributes_refresh_alarm_status_params;
  m_attributeFunctions[430] = &CAttributeCalculation::CalcAttributes_pv_unit_relation_0;
  m_attributeFunctions[431] = &CAttributeCalculation::CalcAttributes_delay_unit_relation;
}
