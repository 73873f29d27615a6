#pragma once
// Shared by the tests of the relay, controller, timer, cleaning and check
// parameters: requests that log the values they read, and the check of a
// table of rows (help equal to the label) in both write-enable states.
//
//   class Contacts : public device_test::DeviceRequests {};
//   checkRows({{{.name = "manu_relay_PID_charac", .type = DDType_Enumerated, .size = 1,
//                .defaultValue = 1, .enumeratorCount = 2, .maxIndex = 0}, {kCode}}});
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/VariableTestSupport.h"

namespace device_test {

using Reads = std::vector<std::string>;
using variable_test::VariableRow;

// The variable every write-enable condition reads last.
inline const std::string kCode = "manu_alarm_enable_code";

// A row and the values its request reads, in order, in the state the table
// runs in.
struct Case {
  VariableRow row;
  Reads reads;
};

// The operating-matrix position ("V4H0   ") a label starts with, repeated at
// the start of every language part; empty when the label breaks the rule.
inline std::string matrixPosition(const std::string& label) {
  const bool positioned =
      label.size() > 7 && label[0] == 'V' && label[2] == 'H' && label.compare(4, 3, "   ") == 0;
  if (!positioned) return "";
  const std::string position = label.substr(0, 7);
  for (std::size_t at = label.find("|", 0); at != std::string::npos; at = label.find("|", at + 4)) {
    if (label.compare(at + 4, 7, position) != 0) return "";
  }
  return position;
}

class DeviceRequests : public variable_test::VariableRequests {
 protected:
  void set(const char* variable, const CDDCommonVariant& value) {
    m_host.setValue(variable_test::kContext, variable, value);
  }

  // A request in the given state; `reads` receives the variables it read,
  // each after its own request for the repository, all in the request's
  // context.
  std::unique_ptr<CDDVariable> requestReading(const char* name, variable_test::EnableState state,
                                              Reads& reads) {
    setEnableState(state);
    m_host.clearCalls();
    auto variable = request(name, state);
    reads.clear();
    bool repositoryAsked = false;
    for (const ddhost::HostCall& call : m_host.calls()) {
      EXPECT_EQ(call.context.value_or(variable_test::kContext), variable_test::kContext) << name;
      if (call.operation == ddhost::Operation::GetRepository) {
        EXPECT_FALSE(repositoryAsked) << name << ": repository asked twice for one read";
        repositoryAsked = true;
      } else if (call.operation == ddhost::Operation::GetVariableValue) {
        EXPECT_TRUE(repositoryAsked) << name << ": " << call.item << " read without repository";
        repositoryAsked = false;
        reads.push_back(call.item);
      } else {
        ADD_FAILURE() << name << ": unexpected host call " << call.describe();
      }
    }
    return variable;
  }

  // Every row in both write-enable states: attributes, texts and reads.
  void checkRows(const std::vector<Case>& cases) {
    for (const variable_test::EnableState state :
         {variable_test::kEnabled, variable_test::kDisabled}) {
      for (const Case& c : cases) {
        const std::string what = std::string(c.row.name) + ", " + variable_test::describe(state);
        Reads reads;
        auto v = requestReading(c.row.name, state, reads);
        ASSERT_NE(v, nullptr) << what;
        EXPECT_EQ(variable_test::rowMismatches(*v, c.row, state), std::vector<std::string>{})
            << what;
        EXPECT_EQ(reads, c.reads) << what;
        checkTexts(*v, what);
      }
    }
  }

  // Texts: the multi-language format, Windows-1252 bytes (no UTF-8 left),
  // help equal to the label, one matrix position in every part.
  static void checkTexts(const CDDVariable& v, const std::string& what) {
    for (const variable_test::PlacedText& t : variable_test::textsOf(v)) {
      EXPECT_EQ(variable_test::formatFaults(t.text), std::vector<std::string>{})
          << what << ", " << t.place;
      EXPECT_EQ(t.text.find_first_of("\xC2\xC3"), std::string::npos) << what << ", " << t.place;
    }
    ASSERT_NE(v.getHelp(), nullptr) << what;
    EXPECT_EQ(v.getHelp()->str(), v.getLabel()->str()) << what;
    EXPECT_NE(matrixPosition(v.getLabel()->str()), "") << what;
  }
};

}  // namespace device_test
