// The relay contacts: every variable's attributes and reads in both
// write-enable states, and the relay and function choices that follow the
// relay configuration.
#include <gtest/gtest.h>

#include "tests/DeviceParameterRows.h"

namespace {

using device_test::Case;
using device_test::enumRow;
using device_test::floatRow;
using device_test::kCode;
using device_test::Reads;
using device_test::unsignedRow;

class Contacts : public device_test::DeviceRequests {
 protected:
  std::vector<std::int32_t> offered(const char* name, Reads& reads) {
    auto v = requestReading(name, variable_test::kDisabled, reads);
    std::vector<std::int32_t> values;
    for (const CDDEnumerator& e : v->getTypeInfo()->enumerators().items()) {
      values.push_back(e.getValue().value_or(-1));
    }
    return values;
  }
};

// Every value 0: mode mg/l, unit mg/l, the smaller range, no relay.
TEST_F(Contacts, AttributesAndReadsInBothStates) {
  const Reads pv = {"manu_mode", "manu_unit_display", "manu_measuring_range",
                    "manu_mode", "manu_unit_display", "manu_mode",
                    kCode};
  const char* celsius =
      "\xB0"
      "C";
  const CDDCommonVariant d0(0.0), d20(20.0), d60(60.0), dm10(-10.0);
  checkRows({
      {enumRow("manu_relay_select_relay", 0, 2), {"manu_relay_number", kCode}},
      {enumRow("manu_relay_function", 1, 4), {"manu_relay_select_relay", kCode}},
      {enumRow("manu_relay_enabled", 0, 2), {kCode}},
      {floatRow("manu_relay_pv_switch_on", nullptr, "2.2f", d20, d0, d20), pv},
      {floatRow("manu_relay_temp_switch_on", celsius, "2.1f", d60, dm10, d60), {kCode}},
      {floatRow("manu_relay_pv_switch_off", nullptr, "2.2f", d20, d0, d20), pv},
      {floatRow("manu_relay_temp_switch_off", celsius, "2.1f", d60, dm10, d60), {kCode}},
      {unsignedRow("manu_relay_switch_on_delay", 2, "s", "4u", 0, 0, CDDCommonVariant(2000)),
       {kCode}},
      {unsignedRow("manu_relay_switch_off_delay", 2, "s", "4u", 0, 0, CDDCommonVariant(2000)),
       {kCode}},
      {floatRow("manu_relay_pv_alarm_threshold", nullptr, "2.2f", d20, d0, d20), pv},
      {floatRow("manu_relay_temp_alarm_threshold", celsius, "2.1f", d60, dm10, d60), {kCode}},
  });
}

// Relays 3 and 4 only on a four-relay device, relay 4 not while cleaning;
// the function is read only when the relay number allows relay 3.
TEST_F(Contacts, RelaySelectionFollowsRelayNumberAndFunction) {
  struct Row {
    std::int32_t relayNumber;
    std::int32_t function;
    std::vector<std::int32_t> relays;
    Reads reads;
  };
  const Row rows[] = {
      {4, 3, {0, 1, 2, 3}, {"manu_relay_number", "manu_relay_function", kCode}},
      {4, 1, {0, 1, 2, 3}, {"manu_relay_number", "manu_relay_function", kCode}},
      {4, 5, {0, 1, 2}, {"manu_relay_number", "manu_relay_function", kCode}},
      {2, 3, {0, 1}, {"manu_relay_number", kCode}},
      {0, 5, {0, 1}, {"manu_relay_number", kCode}},
      {5, 1, {0, 1}, {"manu_relay_number", kCode}},
  };
  for (const Row& r : rows) {
    set("manu_relay_number", CDDCommonVariant(r.relayNumber));
    set("manu_relay_function", CDDCommonVariant(r.function));
    Reads reads;
    const std::string what = "relay number " + std::to_string(r.relayNumber) + ", function " +
                             std::to_string(r.function);
    EXPECT_EQ(offered("manu_relay_select_relay", reads), r.relays) << what;
    EXPECT_EQ(reads, r.reads) << what;
  }
}

// Cleaning only on relay 3 with the cleaning function enabled; the
// cleaning setting is read only while relay 3 is selected.
TEST_F(Contacts, RelayFunctionOffersCleaningOnRelayThreeOnly) {
  struct Row {
    std::int32_t relay;
    std::int32_t cleaning;
    std::vector<std::int32_t> functions;
    Reads reads;
  };
  const Reads both = {"manu_relay_select_relay", "manu_cleaning_function_enabled", kCode};
  const Reads relayOnly = {"manu_relay_select_relay", kCode};
  const Row rows[] = {
      {2, 1, {1, 2, 3, 4, 5}, both},   {2, 0, {1, 2, 3, 4}, both},
      {0, 1, {1, 2, 3, 4}, relayOnly}, {1, 1, {1, 2, 3, 4}, relayOnly},
      {3, 1, {1, 2, 3, 4}, relayOnly}, {2, 2, {1, 2, 3, 4}, both},
  };
  for (const Row& r : rows) {
    set("manu_relay_select_relay", CDDCommonVariant(r.relay));
    set("manu_cleaning_function_enabled", CDDCommonVariant(r.cleaning));
    Reads reads;
    const std::string what =
        "relay " + std::to_string(r.relay) + ", cleaning " + std::to_string(r.cleaning);
    EXPECT_EQ(offered("manu_relay_function", reads), r.functions) << what;
    EXPECT_EQ(reads, r.reads) << what;
  }
}

// A read failing in the middle of a computed attribute reaches the host;
// the object keeps what was put and is not marked available.
TEST_F(Contacts, AFailingReadInsideTheLimitsPassesThrough) {
  for (std::int64_t k = 1; k <= 7; ++k) {
    auto limit = m_host.newObject("manu_relay_pv_switch_on");
    m_host.failAt(ddhost::Operation::GetVariableValue, k, ddhost::FailureKind::Integer);
    EXPECT_THROW(m_host.calculation().CalculateAttributes1(variable_test::kContext, limit.get()),
                 int)
        << "read " << k;
    EXPECT_EQ(dynamic_cast<CDDVariable&>(*limit).getAttributesAvailable(), std::nullopt)
        << "read " << k;
  }
}

}  // namespace
