// The resets, the delays and the software revision: the operations by
// state, the locals collections, and what reaches the device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <memory>

#include "core/WriteEnableCode.h"
#include "tests/IdleMethodContext.h"
#include "tests/core_test_support.h"
#include "tests/methods_test_support.h"

namespace methods_procedures_test {
namespace {

using ddhost::Operation;
using methods_test::Lines;
using methods_test::MethodHost;
using methods_test::Values;

const char kNoAccess[] =
    "No access!\nAccess code required\nsee Menu Device -> Access code  |de|Kein Zugriff!\nCode "
    "Eingabe erforderlich\ns. Men\xFC Ger\xE4t -> Verriegelung  |fr|Pas d'entr\xE9"
    "e!\nEntr\xE9"
    "e "
    "code n\xE9"
    "cessaire\n  |it|Nessun accesso!\nCodice accesso necessaria\n";

struct ResetCase {
  const char* method;
  const char* prompt;
  const char* locals;
  const char* code;
};

TEST_F(MethodHost, ProfileResetsAcknowledgeThenWrite) {
  const ResetCase cases[] = {
      {"method_phys_factory_reset_params",
       "Factory Reset  |de|R\xFC"
       "cksetzen in Auslieferzustand  |fr|Remise \xE0 l'\xE9tat de "
       "livraison  |it|Reset allo stato d fornitura  |es|Reposici\xF3n al estado original de "
       "suministro",
       "setLocals {status=0}", "1"},
      {"method_phys_factory_reset_warm", "[phys_device_reset_cmd]",
       "setLocals {status=0, sz=\"[phys_device_reset_cmd]\", iLen=512}", "2506"},
      {"method_phys_factory_reset_address", "[factory_reset_ADDRESS]",
       "setLocals {status=0, sz=\"[factory_reset_ADDRESS]\", iLen=512}", "2712"},
  };
  for (const ResetCase& c : cases) {
    run(c.method);
    EXPECT_EQ(operations(), (Lines{c.locals, "acknowledge",
                                   std::string("assignInteger phys_factory_reset=") + c.code,
                                   "write write_phys_factory_reset"}))
        << c.method;
    EXPECT_EQ(callsOf(Operation::Acknowledge).at(0).text(), c.prompt) << c.method;
    EXPECT_EQ(host.deviceValue("phys_factory_reset").getInt(), std::stoi(c.code)) << c.method;

    // Aborted at the acknowledgement: nothing is written, unless the flag says run on.
    abortFrom(1);
    run(c.method);
    EXPECT_EQ(operations(), (Lines{c.locals, "acknowledge", "abort 0", "setAborted -2"}))
        << c.method;
    run(c.method, true);
    EXPECT_EQ(callsOf(Operation::SendWriteCommand).size(), 1u) << c.method << ", flag true";
    host.methodScript() = {};
  }
}

TEST_F(MethodHost, DeviceSpecificResetWritesWhatTheUserEntered) {
  answer({3001});
  run("method_phys_factory_reset_device_specific");
  EXPECT_EQ(operations(),
            (Lines{"setLocals {status=0, sz=\"\", iLen=0}", "editDeviceVariable phys_factory_reset",
                   "write write_phys_factory_reset"}));
  EXPECT_EQ(callsOf(Operation::EditDeviceVariable).at(0).text(),
            "Reset  |de|R\xFC"
            "cksetzen  |fr|Remise \xE0 z\xE9ro  |it|Reset  |es|Reset");
  EXPECT_EQ(host.deviceValue("phys_factory_reset").getInt(), 3001);
}

TEST_F(MethodHost, DeviceResetsFollowTheAccessCode) {
  for (const auto& [method, code] :
       {std::pair{"method_reset_sensor", "1"}, std::pair{"method_reset_general", "2"}}) {
    enter({{"manu_alarm_enable_code", kWriteEnableCode}});
    run(method);
    EXPECT_EQ(operations(), (Lines{"read read_manu_alarm_enable_code", "get manu_alarm_enable_code",
                                   std::string("assignInteger manu_reset_device=") + code,
                                   "write write_manu_reset_device"}))
        << method;
    // The held code does not count: the device's comes with the read.
    enter({}, {{"manu_alarm_enable_code", kWriteEnableCode}},
          {{"manu_alarm_enable_code", kWriteEnableCode + 1}});
    run(method);
    EXPECT_EQ(operations(), (Lines{"read read_manu_alarm_enable_code", "get manu_alarm_enable_code",
                                   "setLocals {status=0}", "acknowledge"}))
        << method;
    EXPECT_EQ(callsOf(Operation::Acknowledge).at(0).text(), kNoAccess) << method;
  }
}

TEST_F(MethodHost, DelaysHandAnEmptyCollectionFirst) {
  for (const char* method : {"method_delay_1s", "method_delay_1s_ONLINE"}) {
    run(method);
    EXPECT_EQ(operations(), (Lines{"setLocals {}", "delay 1"})) << method;
    EXPECT_EQ(callsOf(Operation::Delay).at(0).text(), "1s") << method;
  }
}

// The characters 2 to 6 of the revision text; digits are collected, each
// test asks again (one, two or three reads per character).
TEST_F(MethodHost, NumericSoftwareRevision) {
  struct Case {
    const char* characters;  // the second to sixth characters
    std::int32_t number;
    std::size_t reads;
  };
  const Case cases[] = {
      {".45  ", 45, 1 + 3 + 3 + 1 + 1},
      {".2   ", 2, 1 + 3 + 1 + 1 + 1},
      {"abc./", 0, 2 + 2 + 2 + 1 + 1},
      {"/:/:/", 0, 1 + 2 + 1 + 2 + 1},
      {"99999", 99999, 15},
  };
  const char* const kCharacterVariables[] = {"phys_software_rev_001", "phys_software_rev_002",
                                             "phys_software_rev_003", "phys_software_rev_004",
                                             "phys_software_rev_005"};
  for (const Case& c : cases) {
    Values characters;
    for (int i = 0; i < 5; ++i) {
      characters.emplace_back(kCharacterVariables[i], c.characters[i]);
    }
    enter(characters);
    run("GetNumericSoftwareRevision");
    EXPECT_EQ(held("phys_software_rev_numeric"), c.number) << c.characters;
    EXPECT_EQ(callsOf(Operation::GetIntegerValue).size(), c.reads) << c.characters;
    EXPECT_EQ(operations().front(), "read read_phys_software_rev_numeric");
    EXPECT_EQ(operations().back(),
              "assignInteger phys_software_rev_numeric=" + std::to_string(c.number));
  }
  abortFrom(1);
  run("GetNumericSoftwareRevision");
  EXPECT_EQ(operations(),
            (Lines{"read read_phys_software_rev_numeric", "abort 0", "setAborted -2"}));
}

// A live device whose answers change between two fetches of one value:
// every fetch answers the next scripted value, then '9'. The number the
// method assigns is what the test sees.
class ChangingAnswers final : public core_test::IdleMethodContext {
 public:
  ChangingAnswers(std::deque<std::int32_t> answers, std::int32_t& assigned, int& fetches)
      : m_answers(std::move(answers)), m_assigned(assigned), m_fetches(fetches) {}
  std::int32_t getIntegerValue(const CStrPP&) override {
    ++m_fetches;
    if (m_answers.empty()) return '9';
    const std::int32_t answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  bool assignInteger(const CStrPP&, std::int32_t value) override {
    m_assigned = value;
    return true;
  }

 private:
  std::deque<std::int32_t> m_answers;
  std::int32_t& m_assigned;
  int& m_fetches;
};

class ChangingAnswersHost final : public core_test::QuietHost {
 public:
  std::deque<std::int32_t> answers;
  std::int32_t assigned = -1;
  int fetches = 0;
  IMethodContext* createMethodContext(std::int32_t) override {
    return new ChangingAnswers(answers, assigned, fetches);
  }
};

// The odd answer comes at the first, second or third fetch of the last
// character (after four characters of three fetches each): only a value
// that passed both digit tests is added, so the number never leaves five
// digits and never overflows.
TEST(NumericSoftwareRevisionOnALiveDevice, OnlyTestedDigitsCount) {
  struct Case {
    std::int32_t answer;
    int fetch;  // of the last character: 1 lower bound, 2 upper bound, 3 digit
    std::int32_t number;
    int fetches;
  };
  const Case cases[] = {
      // A first fetch that passes the lower bound: the next two are '9'.
      {INT_MAX, 1, 99999, 15},
      {58, 1, 99999, 15},
      {INT_MIN, 1, 9999, 13},
      {47, 1, 9999, 13},
      // A second fetch that passes the upper bound: the third is '9'.
      {INT_MAX, 2, 9999, 14},
      {58, 2, 9999, 14},
      {INT_MIN, 2, 99999, 15},
      {47, 2, 99999, 15},
      // The third fetch was never tested: it counts only as a digit.
      {INT_MAX, 3, 9999, 15},
      {58, 3, 9999, 15},
      {INT_MIN, 3, 9999, 15},
      {47, 3, 9999, 15},
  };
  const auto method = core_test::hostObject(idOf(ItemId::GetNumericSoftwareRevision));
  for (const Case& c : cases) {
    ChangingAnswersHost host;
    host.answers.assign(12 + c.fetch - 1, '9');
    host.answers.push_back(c.answer);
    CAttributeCalculation calculation;
    calculation.Init(&host);
    calculation.RegisterItems();
    calculation.ExecuteMethod(0, method.get(), 0, false);
    EXPECT_EQ(host.assigned, c.number) << c.answer << " at fetch " << c.fetch;
    EXPECT_EQ(host.fetches, c.fetches) << c.answer << " at fetch " << c.fetch;
  }
}

}  // namespace
}  // namespace methods_procedures_test
