// The block and the relations: the block's constants, and the variable sets
// of the refresh and unit relations.
#include "core/AttributeCalculation.h"

void CAttributeCalculation::insertVariables(CDDVariableDefinitionSet* set,
                                            std::initializer_list<std::int32_t> ids) {
  for (const std::int32_t id : ids) set->Insert(*m_definitions[id]);
}

CDDObject* CAttributeCalculation::fillRefresh(CDDObject* object,
                                              std::initializer_list<std::int32_t> reread,
                                              std::initializer_list<std::int32_t> changed) {
  auto* refresh = static_cast<CDDRefresh*>(object);
  refresh->setReread(std::make_unique<CDDVariableDefinitionSet>().release());
  insertVariables(refresh->getReread(), reread);
  refresh->setChanged(std::make_unique<CDDVariableDefinitionSet>().release());
  insertVariables(refresh->getChanged(), changed);
  refresh->putAttributesAvailable(true);
  return object;
}

CDDObject* CAttributeCalculation::fillUnit(CDDObject* object, std::int32_t unitVariable,
                                           std::initializer_list<std::int32_t> reread) {
  auto* unit = static_cast<CDDUnit*>(object);
  unit->putUnit(*m_definitions[unitVariable]);
  unit->setReread(std::make_unique<CDDVariableDefinitionSet>().release());
  insertVariables(unit->getReread(), reread);
  unit->putAttributesAvailable(true);
  return object;
}

CDDObject* CAttributeCalculation::CalcAttributes_physical_block(std::int32_t /*context*/,
                                                                CDDObject* object) {
  auto* block = static_cast<CDDBlock*>(object);
  block->putType(0);
  block->putNumber(1);
  block->putBlockKind(DDBlockKind_Physical);
  block->putAttributesAvailable(true);
  return object;
}

CDDObject* CAttributeCalculation::CalcAttributes_refresh_manu_temperature(std::int32_t /*context*/,
                                                                          CDDObject* object) {
  return fillRefresh(object,
                     {228 /* manu_temperature_process_entry */, 229 /* manu_temperature_offset */},
                     {228 /* manu_temperature_process_entry */});
}

CDDObject* CAttributeCalculation::CalcAttributes_refresh_alarm_status_params(
    std::int32_t /*context*/, CDDObject* object) {
  return fillRefresh(object,
                     {275 /* manu_alarm_error_state */, 276 /* manu_alarm_contact_enabled */,
                      277 /* manu_alarm_cleaning_trigger */},
                     {274 /* manu_alarm_error_code_select */});
}

// The process value's unit: manu_unit_display in the concentration mode,
// otherwise the measuring mode itself.
CDDObject* CAttributeCalculation::CalcAttributes_pv_unit_relation_0(std::int32_t context,
                                                                    CDDObject* object) {
  CObjectKeeper keeper;
  CDDCommonVariant selector;
  // A mode the host has no value for selects no case, like any other mode.
  if (const CDDCommonVariant* mode = fetchCurrentValue(keeper, context, 222 /* manu_mode */)) {
    selector = *mode;
  }
  const std::int32_t unitVariable =
      selector == CDDCommonVariant(0) ? 17 /* manu_unit_display */ : 222 /* manu_mode */;
  return fillUnit(object, unitVariable,
                  {220 /* manu_meas_value_main */, 235 /* manu_relay_pv_switch_on */,
                   237 /* manu_relay_pv_switch_off */, 241 /* manu_relay_pv_alarm_threshold */,
                   243 /* manu_relay_PID_nominal_value */, 265 /* manu_check_threshold_low */,
                   266 /* manu_check_threshold_high */, 270 /* manu_check_limit_value */});
}

CDDObject* CAttributeCalculation::CalcAttributes_delay_unit_relation(std::int32_t /*context*/,
                                                                     CDDObject* object) {
  return fillUnit(object, 272 /* manu_alarm_delay_unit */, {273 /* manu_alarm_delay */});
}
