// Timer and cleaning: every variable's attributes and reads in both
// write-enable states, and the minimum pause times whose maximum is their
// pause time while the relay function is in force.
#include <gtest/gtest.h>

#include "tests/DeviceParameterRows.h"

namespace variables_device_timer_cleaning_test {
namespace {

using device_test::kCode;
using device_test::Reads;

// Fixture with one helper that checks the attributes that do not depend on the relay chain and
// returns the one that does, so each test compares only the maximum and the recorded reads.
class TimerCleaning : public device_test::DeviceRequests {
 protected:
  // The maximum a minimum pause time gets, and the reads of its request.
  CDDCommonVariant maximumOf(const char* name, Reads& reads) {
    // Requested with writes enabled; the caller's reads vector receives the names of the variables
    // this request read, which the tests compare in order against the expected chain.
    auto v = requestReading(name, variable_test::kEnabled, reads);
    const CDDType* type = v->getTypeInfo();
    // Default and minimum stay fixed whatever the maximum.
    EXPECT_TRUE(sameVariant(*type->getDefaultValue(), CDDCommonVariant(120))) << name;
    // The minimum stays 1 even when the maximum falls below it: a pause of 0 gives a maximum of 0
    // while this check still expects a minimum of 1.
    EXPECT_TRUE(sameVariant(type->getMinValues().at(0), CDDCommonVariant(1))) << name;
    EXPECT_EQ(type->getDisplayFormat()->str(), "4u") << name;
    // Returned as the host's variant, with no conversion, so a pause held as 7000.5 comes back as
    // 7000.5 and is compared with that kind.
    return type->getMaxValues().at(0);
  }
};

// Every value 0: no relay function, hence the fixed maximum 120.
TEST_F(TimerCleaning, AttributesAndReadsInBothStates) {
  // These maxima are shared by several rows; 120 is the fixed maximum of both minimum pause times,
  // which applies here because every host value is 0 and neither relay chain holds.
  const CDDCommonVariant i999(999), i7200(7200), i120(120);
  // clang-format off
  checkRows({
      {{.name = "manu_relay_timer_clean_time", .type = DDType_Unsigned, .size = 2, .unit = "s",
        .displayFormat = "3u", .editFormat = "3u", .defaultValue = 30, .maxRangeNo = 0, .min = 0,
        .max = i999}, {kCode}},
      {{.name = "manu_relay_timer_pause_time", .type = DDType_Unsigned, .size = 2, .unit = "min",
        .displayFormat = "4u", .editFormat = "4u", .defaultValue = 360, .maxRangeNo = 0, .min = 1,
        .max = i7200}, {kCode}},
      {{.name = "manu_relay_timer_pause_time_min", .type = DDType_Unsigned, .size = 2,
        .unit = "min", .displayFormat = "4u", .editFormat = "4u", .defaultValue = 120,
        .maxRangeNo = 0, .min = 1, .max = i120},
       {"manu_relay_function", kCode}},
      {{.name = "manu_relay_clean_start_pulse", .type = DDType_Enumerated, .size = 1,
        .defaultValue = 0, .enumeratorCount = 4, .maxIndex = 0}, {kCode}},
      {{.name = "manu_relay_clean_start_time", .type = DDType_Unsigned, .size = 2, .unit = "s",
        .displayFormat = "3u", .editFormat = "3u", .defaultValue = 20, .maxRangeNo = 0, .min = 0,
        .max = i999}, {kCode}},
      {{.name = "manu_relay_clean_time", .type = DDType_Unsigned, .size = 2, .unit = "s",
        .displayFormat = "3u", .editFormat = "3u", .defaultValue = 10, .maxRangeNo = 0, .min = 0,
        .max = i999}, {kCode}},
      {{.name = "manu_relay_clean_after_time", .type = DDType_Unsigned, .size = 2, .unit = "s",
        .displayFormat = "3u", .editFormat = "3u", .defaultValue = 20, .maxRangeNo = 0, .min = 0,
        .max = i999}, {kCode}},
      {{.name = "manu_relay_clean_cycles", .type = DDType_Unsigned, .size = 1,
        .displayFormat = "1u", .editFormat = "1u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
        .max = 5},
       {kCode}},
      {{.name = "manu_relay_clean_time_pause", .type = DDType_Unsigned, .size = 2, .unit = "min",
        .displayFormat = "4u", .editFormat = "4u", .defaultValue = 360, .maxRangeNo = 0, .min = 1,
        .max = i7200}, {kCode}},
      {{.name = "manu_relay_clean_time_pause_min", .type = DDType_Unsigned, .size = 2,
        .unit = "min", .displayFormat = "4u", .editFormat = "4u", .defaultValue = 120,
        .maxRangeNo = 0, .min = 1, .max = i120},
       {"manu_relay_select_relay", kCode}},
      {{.name = "manu_relay_clean_economy", .type = DDType_Unsigned, .size = 1,
        .displayFormat = "1u", .editFormat = "1u", .defaultValue = 0, .maxRangeNo = 0, .min = 0,
        .max = 9},
       {kCode}},
  });
  // clang-format on
}

// The timer's chain: function 4 and some relay; the pause time is read only
// when both hold, and put as the host gave it (below the default or the
// minimum, and of another kind, alike).
TEST_F(TimerCleaning, TimerMinimumPauseFollowsItsPauseTime) {
  // One timer case: the relay function and relay count put on the host, the pause time it holds,
  // the maximum the minimum pause must get, and the exact reads.
  struct Row {
    std::int32_t function;
    std::int32_t relays;
    CDDCommonVariant pause;
    CDDCommonVariant maximum;
    Reads reads;
  };
  // The full chain, read when the function is 4 and at least one relay exists: function, relay
  // count, then the pause time, with the code read last.
  const Reads all = {"manu_relay_function", "manu_relay_number", "manu_relay_timer_pause_time",
                     kCode};
  // Pauses of 500, 60, 0 and 7000.5 come back unchanged as the maximum; a relay count of 0 stops
  // after reading the count and falls back to 120; functions 3 and 5 stop after the function, so
  // the count is never read.
  const Row rows[] = {
      {4, 2, CDDCommonVariant(500), CDDCommonVariant(500), all},
      {4, 4, CDDCommonVariant(60), CDDCommonVariant(60), all},
      {4, 2, CDDCommonVariant(0), CDDCommonVariant(0), all},
      {4, 2, CDDCommonVariant(7000.5), CDDCommonVariant(7000.5), all},
      {4,
       0,
       CDDCommonVariant(500),
       CDDCommonVariant(120),
       {"manu_relay_function", "manu_relay_number", kCode}},
      {3, 2, CDDCommonVariant(500), CDDCommonVariant(120), {"manu_relay_function", kCode}},
      {5, 2, CDDCommonVariant(500), CDDCommonVariant(120), {"manu_relay_function", kCode}},
  };
  // Each row rewrites all three host values, so no row depends on what the one before left behind.
  for (const Row& r : rows) {
    set("manu_relay_function", CDDCommonVariant(r.function));
    set("manu_relay_number", CDDCommonVariant(r.relays));
    set("manu_relay_timer_pause_time", r.pause);
    // Fresh for each row, so the comparison sees only this request's reads.
    Reads reads;
    const std::string what = "function " + std::to_string(r.function) + ", relays " +
                             std::to_string(r.relays) + ", pause " + variable_test::shown(r.pause);
    EXPECT_TRUE(sameVariant(maximumOf("manu_relay_timer_pause_time_min", reads), r.maximum))
        << what;
    EXPECT_EQ(reads, r.reads) << what;
  }
}

// The cleaning's chain: relay 3, function 5, cleaning enabled, some relay;
// the first comparison that fails ends the reads.
TEST_F(TimerCleaning, CleaningMinimumPauseFollowsItsPauseTime) {
  // One cleaning case: the selected relay, the relay function, the cleaning enable flag, the relay
  // count, the expected maximum and the expected reads.
  struct Row {
    std::int32_t relay;
    std::int32_t function;
    std::int32_t cleaning;
    std::int32_t relays;
    std::int32_t maximum;
    Reads reads;
  };
  const Reads chain = {"manu_relay_select_relay", "manu_relay_function",
                       "manu_cleaning_function_enabled", "manu_relay_number"};
  // Builds the expected reads from the first n chain names, then the pause time only when the
  // whole chain held, then the code, which every row reads last; first(2, false), for example,
  // gives the selected relay, the function and the code.
  const auto first = [&chain](std::size_t n, bool pause) {
    Reads reads(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(n));
    if (pause) reads.push_back("manu_relay_clean_time_pause");
    reads.push_back(kCode);
    return reads;
  };
  // With the pause at 45, only relay 2, function 5, cleaning 1 and 4 relays give 45. A relay count
  // of 0 fails at the fourth check, cleaning 0 at the third, function 4 at the second, and relays
  // 1 and 3 at the first, each giving 120.
  const Row rows[] = {
      {2, 5, 1, 4, 45, first(4, true)},   {2, 5, 1, 0, 120, first(4, false)},
      {2, 5, 0, 4, 120, first(3, false)}, {2, 4, 1, 4, 120, first(2, false)},
      {1, 5, 1, 4, 120, first(1, false)}, {3, 5, 1, 4, 120, first(1, false)},
  };
  set("manu_relay_clean_time_pause", CDDCommonVariant(45));
  // The pause time is set once before the loop because no row changes it; each row rewrites the
  // four values of the chain.
  for (const Row& r : rows) {
    set("manu_relay_select_relay", CDDCommonVariant(r.relay));
    set("manu_relay_function", CDDCommonVariant(r.function));
    set("manu_cleaning_function_enabled", CDDCommonVariant(r.cleaning));
    set("manu_relay_number", CDDCommonVariant(r.relays));
    Reads reads;
    const std::string what = "relay " + std::to_string(r.relay) + ", function " +
                             std::to_string(r.function) + ", cleaning " +
                             std::to_string(r.cleaning) + ", relays " + std::to_string(r.relays);
    EXPECT_TRUE(sameVariant(maximumOf("manu_relay_clean_time_pause_min", reads),
                            CDDCommonVariant(r.maximum)))
        << what;
    // A failed comparison leaves the later chain names and the pause time unread, so the reads
    // form a prefix of the chain.
    EXPECT_EQ(reads, r.reads) << what;
  }
}

// Nothing is remembered: a new pause time is the next request's maximum.
TEST_F(TimerCleaning, APauseTimeChangeShowsAtTheNextRequest) {
  set("manu_relay_function", CDDCommonVariant(4));
  set("manu_relay_number", CDDCommonVariant(2));
  Reads reads;
  // Going from 500 to 200 and back to 500 shows that the maximum follows the current pause, not
  // the first or the largest value seen.
  for (const std::int32_t pause : {500, 200, 500}) {
    set("manu_relay_timer_pause_time", CDDCommonVariant(pause));
    EXPECT_TRUE(
        sameVariant(maximumOf("manu_relay_timer_pause_time_min", reads), CDDCommonVariant(pause)));
  }
}

}  // namespace
}  // namespace variables_device_timer_cleaning_test
