// The attributes of this group computed from current values: the measuring
// ranges offered in each operating mode, and the limits of the real
// temperature, which follow the measured temperature and the offset and are
// clamped to -10 and 60.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ItemId.h"
#include "tests/VariableTestSupport.h"

namespace variables_device_temperature_range_test {
namespace {

using variable_test::kContext;
using variable_test::kEnabled;

constexpr std::int32_t kMeasuringRange = 18;    // manu_measuring_range
constexpr std::int32_t kRealTemperature = 228;  // manu_temperature_process_entry

class ComputedAttributes : public variable_test::VariableRequests {
 protected:
  // The variables one request read, in order.
  std::vector<std::string> readsOf(std::int32_t id) {
    m_host.clearCalls();
    m_result = requestFresh(id);
    std::vector<std::string> reads;
    for (const ddhost::HostCall& call : m_host.calls()) {
      if (call.operation == ddhost::Operation::GetVariableValue) reads.push_back(call.item);
    }
    return reads;
  }

  std::unique_ptr<CDDVariable> m_result;
};

struct ModeCase {
  CDDCommonVariant mode;
  std::vector<std::string> ranges;  // entries 0 and 1, or none
};

TEST_F(ComputedAttributes, TheMeasuringRangesFollowTheOperatingMode) {
  const std::vector<ModeCase> cases = {
      {0, {"0..20 mg/l", "0..60 mg/l"}},
      {1, {"0..200 %SAT", "0..600 %SAT"}},
      {2, {"0..400 hPa", "0..1200 hPa"}},
      {1.0, {"0..200 %SAT", "0..600 %SAT"}},  // a mode the host holds as a number
      {3, {}},
      {-1, {}},
      {255, {}},
      {"1", {}},  // a text is no mode
      {CDDCommonVariant(), {}},
  };
  setEnableState(kEnabled);
  for (const ModeCase& c : cases) {
    const std::string what = "manu_mode " + variable_test::shown(c.mode);
    m_host.setValue(kContext, "manu_mode", c.mode);
    EXPECT_EQ(readsOf(kMeasuringRange),
              (std::vector<std::string>{"manu_mode", "manu_alarm_enable_code"}))
        << what;
    const CDDType* type = m_result->getTypeInfo();
    EXPECT_EQ(type->getSize(), 1) << what;
    EXPECT_EQ(type->getMaxEnumIndex(), 0) << what;
    EXPECT_TRUE(sameVariant(*type->getDefaultValue(), CDDCommonVariant(0))) << what;
    std::vector<std::string> ranges;
    for (const CDDEnumerator& e : type->enumerators().items()) {
      EXPECT_EQ(e.getValue(), static_cast<std::int32_t>(ranges.size())) << what;
      EXPECT_EQ(e.getHelp()->str(), "") << what;
      ranges.push_back(e.getDescription()->str());
    }
    EXPECT_EQ(ranges, c.ranges) << what;
    EXPECT_EQ(variable_test::handlingTerm(*m_result), "RW") << what;
  }
}

// One case: the measured temperature T and the offset O as the host holds
// them, the limits (kind and value) they give, and which are clamped.
struct TemperatureCase {
  CDDCommonVariant measured;
  CDDCommonVariant offset;
  CDDCommonVariant min;
  CDDCommonVariant max;
  bool minClamped = false;
  bool maxClamped = false;
};

TEST_F(ComputedAttributes, TheRealTemperatureLiesWithinFiveOfTheUncorrectedOneAndIsClamped) {
  const std::vector<TemperatureCase> cases = {
      // T, O, minimum, maximum, minimum clamped, maximum clamped
      {25.0, 0.0, 20.0, 30.0},
      {25.0, 2.5, 17.5, 27.5},
      {-8.0, 0.0, -10, -3.0, true},        // clamped below: the integer -10
      {57.0, 1.0, 51.0, 60, false, true},  // clamped above: the integer 60, not 61.0
      {-20.0, 0.0, -10, -15.0, true},      // both put though the minimum exceeds the maximum
      {-5.0, 0.0, -10.0, 0.0},             // at T = O - 5 the minimum is computed
      {55.0, 0.0, 50.0, 60.0},             // at T = O + 55 likewise the maximum
      {25, 0, 20, 30},                     // integers from the host stay integers
  };
  setEnableState(kEnabled);
  for (const TemperatureCase& c : cases) {
    const std::string what =
        "T " + variable_test::shown(c.measured) + ", O " + variable_test::shown(c.offset);
    m_host.setValue(kContext, "manu_meas_value_temperature", c.measured);
    m_host.setValue(kContext, "manu_temperature_offset", c.offset);
    const std::vector<std::string> reads = readsOf(kRealTemperature);
    const CDDType* type = m_result->getTypeInfo();
    EXPECT_TRUE(sameVariant(*type->getDefaultValue(), c.measured)) << what;
    EXPECT_EQ(type->getMaxRangeNo(), 0) << what;
    EXPECT_TRUE(sameVariant(type->getMinValues().at(0), c.min))
        << what << ": minimum " << variable_test::shown(&type->getMinValues().at(0));
    EXPECT_TRUE(sameVariant(type->getMaxValues().at(0), c.max))
        << what << ": maximum " << variable_test::shown(&type->getMaxValues().at(0));
    EXPECT_EQ(type->getDisplayFormat()->str(), "2.1f") << what;
    EXPECT_EQ(type->getEditFormat()->str(), "%G") << what;

    // A clamped bound reads O and T once, a computed one twice; the offset
    // first each time, as the right operand.
    const auto bound = [](bool clamped) {
      const std::vector<std::string> once = {"manu_temperature_offset",
                                             "manu_meas_value_temperature"};
      std::vector<std::string> r = once;
      if (!clamped) r.insert(r.end(), once.begin(), once.end());
      return r;
    };
    std::vector<std::string> expected = {"manu_meas_value_temperature"};
    for (const bool clamped : {c.minClamped, c.maxClamped}) {
      const std::vector<std::string> more = bound(clamped);
      expected.insert(expected.end(), more.begin(), more.end());
    }
    expected.push_back("manu_alarm_enable_code");
    EXPECT_EQ(reads, expected) << what;
  }
}

// The default is the host's value as it stands. A measured value that is no
// number compares with nothing, and its difference is the empty value.
TEST_F(ComputedAttributes, TheTemperatureDefaultIsTheMeasuredValueUnchanged) {
  m_host.setValue(kContext, "manu_meas_value_temperature", CDDCommonVariant("n/a"));
  readsOf(kRealTemperature);
  EXPECT_TRUE(sameVariant(*m_result->getTypeInfo()->getDefaultValue(), CDDCommonVariant("n/a")));
  EXPECT_EQ(m_result->getTypeInfo()->getMinValues().at(0).getKind(), VariantKind::Empty);
  EXPECT_EQ(m_result->getTypeInfo()->getMaxValues().at(0).getKind(), VariantKind::Empty);
}

}  // namespace
}  // namespace variables_device_temperature_range_test
