// The reader of current values: what each comparison answers for a value the
// host gives, one of another kind and one it does not have (the
// missing-value rule), and that every comparison reads anew.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CurrentValueReader.h"
#include "tests/core_test_support.h"

namespace core_current_value_reader_test {
namespace {

constexpr ItemId kVariable = ItemId::manu_mode;

// ReaderAnswers every read with the same value, or with none.
class OneValueHost : public core_test::QuietHost {
 public:
  std::optional<CDDCommonVariant> answer;
  CDDCommonVariant* getVariableValue(std::int32_t, const CDDDefinition&) override {
    ++calls;
    return answer ? new CDDCommonVariant(*answer) : nullptr;
  }
};

struct ReaderAnswers {
  bool equal3, notEqual3, differs3, less5, greater1, atLeast3, selects3;
};

TEST(CurrentValueReader, ComparisonsFollowTheMissingValueRule) {
  struct Case {
    const char* what;
    std::optional<CDDCommonVariant> hostValue;
    ReaderAnswers answers;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"the integer 3",     CDDCommonVariant(3),      {true,  false, false, true,  true,  true,  true}},
      {"the integer 7",     CDDCommonVariant(7),      {false, true,  true,  false, true,  true,  false}},
      {"a text",            CDDCommonVariant("3"),    {false, true,  true,  false, false, false, false}},
      {"no value",          std::nullopt,             {false, true,  false, false, false, false, false}},
  };
  // clang-format on
  for (const Case& c : cases) {
    OneValueHost host;
    host.answer = c.hostValue;
    CAttributeCalculation calculation;
    calculation.Init(&host);
    calculation.RegisterItems();
    CurrentValueReader values(calculation, 0);
    const int before = host.calls;
    const ReaderAnswers& a = c.answers;
    EXPECT_EQ(values.equal(kVariable, 3), a.equal3) << c.what;
    EXPECT_EQ(values.notEqual(kVariable, 3), a.notEqual3) << c.what;
    EXPECT_EQ(values.differs(kVariable, 3), a.differs3) << c.what;
    EXPECT_EQ(values.less(kVariable, 5), a.less5) << c.what;
    EXPECT_EQ(values.greater(kVariable, 1), a.greater1) << c.what;
    EXPECT_EQ(values.atLeast(kVariable, 3), a.atLeast3) << c.what;
    EXPECT_EQ(values.select(kVariable).is(3), a.selects3) << c.what;
    // Each of the seven reads once: the repository, then the value.
    EXPECT_EQ(host.calls - before, 7 * 2) << c.what;
    calculation.Detach();
  }
}

// A reader that asks no host (a template on an object it does not fill)
// reads every value as missing and makes no call.
TEST(CurrentValueReader, AReaderThatAsksNoHostReadsEveryValueAsMissing) {
  OneValueHost host;
  host.answer = CDDCommonVariant(3);
  CAttributeCalculation calculation;
  calculation.Init(&host);
  calculation.RegisterItems();
  CurrentValueReader values(calculation, 0, false);
  const int before = host.calls;
  EXPECT_FALSE(values.equal(kVariable, 3));
  EXPECT_TRUE(values.notEqual(kVariable, 3));
  EXPECT_FALSE(values.differs(kVariable, 3));
  EXPECT_FALSE(values.select(kVariable).isAnyOf({0, 3}));
  EXPECT_EQ(host.calls, before);
  calculation.Detach();
}

}  // namespace
}  // namespace core_current_value_reader_test
