// The relay contacts: every variable's attributes and reads in both
// write-enable states, and the relay and function choices that follow the
// relay configuration.
#include <gtest/gtest.h>

#include "tests/DeviceParameterRows.h"

namespace variables_device_contacts_test {
namespace {

using device_test::Case;
using device_test::kCode;
using device_test::Reads;

// Fixture for the relay tests; its helper offered returns the values of whichever enumerators a
// variable is given in the current host state.
class Contacts : public device_test::DeviceRequests {
 protected:
  // Always requests with writing disabled, and appends every host read the request makes to reads.
  // The caller then compares both the offered values and the reads.
  std::vector<std::int32_t> offered(const char* name, Reads& reads) {
    auto v = requestReading(name, variable_test::kDisabled, reads);
    std::vector<std::int32_t> values;
    for (const CDDEnumerator& e : v->getTypeInfo()->enumerators().items()) {
      // An enumerator without a value is recorded as -1, so it shows up as a mismatch instead of
      // being dropped from the list.
      values.push_back(e.getValue().value_or(-1));
    }
    return values;
  }
};

// Every value 0: mode mg/l, unit mg/l, the smaller range, no relay.
TEST_F(Contacts, AttributesAndReadsInBothStates) {
  // The reads shared by the three process-value limits. manu_mode is read three times and
  // manu_unit_display twice because the default and the maximum each select by mode and unit, and
  // the format reads the mode again. kCode comes last.
  const Reads pv = {"manu_mode", "manu_unit_display", "manu_measuring_range",
                    "manu_mode", "manu_unit_display", "manu_mode",
                    kCode};
  // Two adjacent literals, because a hex escape directly followed by C would take the C as one
  // more hex digit.
  const char* celsius =
      "\xB0"
      "C";
  // Named variants let the rows state float defaults and limits exactly, so that 20.0 is never
  // confused with the integer 20.
  const CDDCommonVariant d0(0.0), d20(20.0), d60(60.0), dm10(-10.0);
  // clang-format off
  checkRows({
      {{.name = "manu_relay_select_relay", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
        .enumeratorCount = 2, .maxIndex = 0}, {"manu_relay_number", kCode}},
      {{.name = "manu_relay_function", .type = DDType_Enumerated, .size = 1, .defaultValue = 1,
        .enumeratorCount = 4, .maxIndex = 0}, {"manu_relay_select_relay", kCode}},
      {{.name = "manu_relay_enabled", .type = DDType_Enumerated, .size = 1, .defaultValue = 0,
        .enumeratorCount = 2, .maxIndex = 0}, {kCode}},
      {{.name = "manu_relay_pv_switch_on", .type = DDType_Float, .displayFormat = "2.2f",
        .editFormat = "%G", .defaultValue = d20, .maxRangeNo = 0, .min = d0, .max = d20}, pv},
      {{.name = "manu_relay_temp_switch_on", .type = DDType_Float, .unit = celsius,
        .displayFormat = "2.1f", .editFormat = "%G", .defaultValue = d60, .maxRangeNo = 0,
        .min = dm10, .max = d60}, {kCode}},
      {{.name = "manu_relay_pv_switch_off", .type = DDType_Float, .displayFormat = "2.2f",
        .editFormat = "%G", .defaultValue = d20, .maxRangeNo = 0, .min = d0, .max = d20}, pv},
      {{.name = "manu_relay_temp_switch_off", .type = DDType_Float, .unit = celsius,
        .displayFormat = "2.1f", .editFormat = "%G", .defaultValue = d60, .maxRangeNo = 0,
        .min = dm10, .max = d60}, {kCode}},
      {{.name = "manu_relay_switch_on_delay", .type = DDType_Unsigned, .size = 2, .unit = "s",
        .displayFormat = "4u", .editFormat = "4u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
        .max = 2000},
       {kCode}},
      {{.name = "manu_relay_switch_off_delay", .type = DDType_Unsigned, .size = 2, .unit = "s",
        .displayFormat = "4u", .editFormat = "4u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
        .max = 2000},
       {kCode}},
      {{.name = "manu_relay_pv_alarm_threshold", .type = DDType_Float, .displayFormat = "2.2f",
        .editFormat = "%G", .defaultValue = d20, .maxRangeNo = 0, .min = d0, .max = d20}, pv},
      {{.name = "manu_relay_temp_alarm_threshold", .type = DDType_Float, .unit = celsius,
        .displayFormat = "2.1f", .editFormat = "%G", .defaultValue = d60, .maxRangeNo = 0,
        .min = dm10, .max = d60}, {kCode}},
  });
  // clang-format on
}

// Relays 3 and 4 only on a four-relay device, relay 4 not while cleaning;
// the function is read only when the relay number allows relay 3.
TEST_F(Contacts, RelaySelectionFollowsRelayNumberAndFunction) {
  // One case: the two inputs that are set, the relay values expected to be offered, and the exact
  // reads the request should make.
  struct Row {
    std::int32_t relayNumber;
    std::int32_t function;
    std::vector<std::int32_t> relays;
    Reads reads;
  };
  // Function 5 with four relays drops value 3, giving 0, 1, 2. Any relay number other than 4 (2, 0
  // or 5 here) leaves only 0 and 1 and never reads the function.
  const Row rows[] = {
      {4, 3, {0, 1, 2, 3}, {"manu_relay_number", "manu_relay_function", kCode}},
      {4, 1, {0, 1, 2, 3}, {"manu_relay_number", "manu_relay_function", kCode}},
      {4, 5, {0, 1, 2}, {"manu_relay_number", "manu_relay_function", kCode}},
      {2, 3, {0, 1}, {"manu_relay_number", kCode}},
      {0, 5, {0, 1}, {"manu_relay_number", kCode}},
      {5, 1, {0, 1}, {"manu_relay_number", kCode}},
  };
  // Both inputs are written before each request, so no row depends on the state left behind by the
  // previous one.
  for (const Row& r : rows) {
    set("manu_relay_number", CDDCommonVariant(r.relayNumber));
    set("manu_relay_function", CDDCommonVariant(r.function));
    // A fresh list for each row, so each case's reads are compared on their own and not added to
    // earlier ones.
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
  // Relay value 2 is the case in which the cleaning setting is consulted as well as the relay
  // selection.
  const Reads both = {"manu_relay_select_relay", "manu_cleaning_function_enabled", kCode};
  const Reads relayOnly = {"manu_relay_select_relay", kCode};
  // Function 5 is offered only for relay 2 with cleaning exactly 1. Cleaning 0 or 2 is still read
  // but leaves 1 to 4. Relays 0, 1 and 3 never read the cleaning setting.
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
  // Each pass makes the k-th value read fail, so the failure lands at a different point of the
  // attribute calculation each time.
  for (std::int64_t k = 1; k <= 7; ++k) {
    // A new object on every pass, so attributes left by an earlier failed pass cannot hide the
    // state after this one.
    auto limit = m_host.newObject("manu_relay_pv_switch_on");
    m_host.failAt(ddhost::Operation::GetVariableValue, k, ddhost::FailureKind::Integer);
    // The injected integer failure must come out of the calculation unchanged, as a thrown int.
    EXPECT_THROW(m_host.calculation().CalculateAttributes1(variable_test::kContext, limit.get()),
                 int)
        << "read " << k;
    // After the throw, the object must not claim its attributes are available.
    EXPECT_EQ(dynamic_cast<CDDVariable&>(*limit).getAttributesAvailable(), std::nullopt)
        << "read " << k;
  }
}

}  // namespace
}  // namespace variables_device_contacts_test
