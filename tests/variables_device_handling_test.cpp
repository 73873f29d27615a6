// Writability of the 90 device parameters as a whole: the write-enable
// condition decides exactly 67 of them, 19 are always read-only, the access
// code and its two copies are always read and write, and one has no handling.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/ItemId.h"
#include "tests/VariableTestSupport.h"

namespace variables_device_handling_test {
namespace {

using variable_test::kDisabled;
using variable_test::kEnabled;

// The variables of variables/device.
bool isDeviceParameter(std::int32_t id) {
  const auto within = [id](ItemId first, ItemId last) {
    return id >= idOf(first) && id <= idOf(last);
  };
  return within(ItemId::manu_unit_display, ItemId::last_manu_unit_display) ||
         within(ItemId::phys_actual_error_code, ItemId::phys_device_software_number) ||
         within(ItemId::manu_meas_value_main, ItemId::manu_relay_number) ||
         id == idOf(ItemId::manu_mode_local) || id == idOf(ItemId::manu_mode_diagnostic) ||
         id == idOf(ItemId::manu_alarm_enable_code_BACKUP) ||
         id == idOf(ItemId::manu_alarm_enable_code_DIAGNOSTIC);
}

class DeviceParameterHandling : public variable_test::VariableRequests {};

TEST_F(DeviceParameterHandling, TheAccessCodeDecidesExactlySixtySevenParameters) {
  std::map<std::string, int> forms;  // handling with the code set / not set
  std::map<std::string, std::string> formOf;
  int parameters = 0;
  for (const std::int32_t id : variable_test::variableIds()) {
    if (!isDeviceParameter(id)) continue;
    ++parameters;
    setEnableState(kEnabled);
    const std::string enabled = variable_test::handlingTerm(*requestFresh(id));
    setEnableState(kDisabled);
    const std::string disabled = variable_test::handlingTerm(*requestFresh(id));
    const std::string form = enabled + "/" + disabled;
    ++forms[form];
    formOf[kCatalogue[id].name()] = form;
  }
  EXPECT_EQ(parameters, 90);
  EXPECT_EQ(forms, (std::map<std::string, int>{
                       {"RW/R", 67}, {"R/R", 19}, {"RW/RW", 3}, {"none/none", 1}}));
  for (const char* code : {"manu_alarm_enable_code", "manu_alarm_enable_code_BACKUP",
                           "manu_alarm_enable_code_DIAGNOSTIC"}) {
    EXPECT_EQ(formOf[code], "RW/RW") << code;
  }
  EXPECT_EQ(formOf["last_manu_unit_display"], "none/none");
}

}  // namespace
}  // namespace variables_device_handling_test
