// The block and the relations: the block's constants, and the variable sets
// of the refresh and unit relations.
#include "core/AttributeCalculation.h"
#include "core/CurrentValueReader.h"

// Looks up each id's definition with definitionOf and inserts it into `set`, in the order the list
// gives. `set` must already exist, because nothing here creates it.
void CAttributeCalculation::insertVariables(CDDVariableDefinitionSet* set,
                                            std::initializer_list<ItemId> variables) {
  for (const ItemId variable : variables) set->Insert(definitionOf(variable));
}

// The static_cast does no check, so `object` must really be a CDDRefresh. Each call puts in two
// new sets, fills them from the lists and marks the attributes available. It returns the same
// pointer it was given.
CDDObject* CAttributeCalculation::fillRefresh(CDDObject* object,
                                              std::initializer_list<ItemId> reread,
                                              std::initializer_list<ItemId> changed) {
  auto* refresh = static_cast<CDDRefresh*>(object);
  // The set is handed over before getReread is called, because insertVariables fills the set
  // through the pointer that getReread returns. The same order holds for the changed set below.
  refresh->setReread(std::make_unique<CDDVariableDefinitionSet>());
  insertVariables(refresh->getReread(), reread);
  refresh->setChanged(std::make_unique<CDDVariableDefinitionSet>());
  insertVariables(refresh->getChanged(), changed);
  refresh->putAttributesAvailable(true);
  return object;
}

// Same pattern as fillRefresh, for a CDDUnit: the unit variable's definition first, then a new
// reread set filled from the list. `object` must really be a CDDUnit.
CDDObject* CAttributeCalculation::fillUnit(CDDObject* object, ItemId unitVariable,
                                           std::initializer_list<ItemId> reread) {
  auto* unit = static_cast<CDDUnit*>(object);
  unit->putUnit(definitionOf(unitVariable));
  unit->setReread(std::make_unique<CDDVariableDefinitionSet>());
  insertVariables(unit->getReread(), reread);
  unit->putAttributesAvailable(true);
  return object;
}

// The block's attributes are all constants: type 0, number 1, physical kind. The context is never
// read.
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
  // manu_temperature_process_entry appears in both lists: it is re-read and also listed as
  // changed.
  return fillRefresh(object,
                     {ItemId::manu_temperature_process_entry, ItemId::manu_temperature_offset},
                     {ItemId::manu_temperature_process_entry});
}

CDDObject* CAttributeCalculation::CalcAttributes_refresh_alarm_status_params(
    std::int32_t /*context*/, CDDObject* object) {
  return fillRefresh(object,
                     {ItemId::manu_alarm_error_state, ItemId::manu_alarm_contact_enabled,
                      ItemId::manu_alarm_cleaning_trigger},
                     {ItemId::manu_alarm_error_code_select});
}

// The process value's unit: manu_unit_display in the concentration mode,
// otherwise the measuring mode itself.
CDDObject* CAttributeCalculation::CalcAttributes_pv_unit_relation_0(std::int32_t context,
                                                                    CDDObject* object) {
  // Reads current values in the request's context, so two contexts can give different unit
  // variables.
  CurrentValueReader values(*this, context);
  // A mode the host has no value for selects no case, like any other mode.
  const ItemId unitVariable =
      values.select(ItemId::manu_mode).is(0) ? ItemId::manu_unit_display : ItemId::manu_mode;
  return fillUnit(object, unitVariable,
                  {ItemId::manu_meas_value_main, ItemId::manu_relay_pv_switch_on,
                   ItemId::manu_relay_pv_switch_off, ItemId::manu_relay_pv_alarm_threshold,
                   ItemId::manu_relay_PID_nominal_value, ItemId::manu_check_threshold_low,
                   ItemId::manu_check_threshold_high, ItemId::manu_check_limit_value});
}

CDDObject* CAttributeCalculation::CalcAttributes_delay_unit_relation(std::int32_t /*context*/,
                                                                     CDDObject* object) {
  // manu_alarm_delay is the only variable that follows manu_alarm_delay_unit.
  return fillUnit(object, ItemId::manu_alarm_delay_unit, {ItemId::manu_alarm_delay});
}
