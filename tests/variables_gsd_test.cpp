// The GSD parameters as the host receives them: fifteen constant DP
// parameters, and the two channel setups, which may be written only while
// their slot's protection is 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/FaultSweep.h"
#include "tests/VariableTestSupport.h"
#include "tests/variables_local_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using variable_test::kContext;
using variable_test::kDisabled;
using variable_test::VariableRow;

class GsdVariables : public variable_test::VariableRequests {};

// Every GSD parameter has a plain label and a default.
VariableRow gsdRow(const char* name, enumDDVariableType type, std::int32_t size,
                   const CDDCommonVariant& defaultValue) {
  VariableRow row = local_variable_test::localRow(name, type, size);
  row.defaultValue = defaultValue;
  return row;
}

VariableRow integerRow(const char* name, std::int32_t size, std::int32_t defaultValue) {
  VariableRow row = gsdRow(name, DDType_Signed, size, CDDCommonVariant(defaultValue));
  row.displayFormat = "%d";
  row.editFormat = "%d";
  row.maxRangeNo = -1;
  return row;
}

VariableRow textRow(const char* name, std::int32_t size, const char* defaultValue) {
  return gsdRow(name, DDType_Text, size, CDDCommonVariant(defaultValue));
}

// As the host starts: both protections 0, so the setups are writable.
VariableRow setupRow(const char* name, std::int32_t defaultValue) {
  VariableRow row = gsdRow(name, DDType_Enumerated, 1, CDDCommonVariant(defaultValue));
  row.handling = "RW";
  row.enumeratorCount = 2;
  row.maxIndex = 3;
  return row;
}

struct GsdCase {
  VariableRow row;
  const char* label;
};

const std::vector<GsdCase>& cases() {
  static const std::vector<GsdCase> cases = {
      {integerRow("_KSBGSD_SIFlag", 1, 0), "SIFlag"},
      {integerRow("_KSBGSD_SlaveType", 1, 0), "Slave Type"},
      {textRow("_KSBGSD_OctetReserved", 24, "000000000000000000000000"), "Reserved"},
      {textRow("_KSBGSD_AddTab", 12, "050000000000"), "AddTab"},
      {textRow("_KSBGSD_SlaveUserData", 1, ""), "SlaveUserData"},
      {integerRow("_KSBGSD_ParamFlags", 1, 8), "ParamFlags"},
      {integerRow("_KSBGSD_WatchDogZeit", 2, 29697), "WatchDogZeit"},
      {integerRow("_KSBGSD_minTsdr", 1, 11), "minTsdr"},
      {integerRow("_KSBGSD_groupIdent", 1, 0), "groupIdent"},
      {integerRow("_KSBGSD_userPrm", 3, 0), "userPrm"},
      {integerRow("_KSBGSD_identNumber", 2, 5400), "identNumber"},
      {integerRow("_KSBGSD_Modular_Station", 1, 1), "Modular Station"},
      {integerRow("_KSBGSD_MaxModule", 1, 2), "Max Module"},
      {setupRow("_KSBGSD_ChannelSetup01", 1), "Main measurement value"},
      {integerRow("_KSBGSD_ChannelProtectionSlot01", 1, 0), "Protection 01"},
      {setupRow("_KSBGSD_ChannelSetup02", 2), "Temperature value"},
      {integerRow("_KSBGSD_ChannelProtectionSlot02", 1, 0), "Protection 02"},
  };
  return cases;
}

bool isSetup(const std::string& name) { return name.find("ChannelSetup") != std::string::npos; }

TEST_F(GsdVariables, EachParameterHasItsAttributesAndPlainTexts) {
  for (const GsdCase& c : cases()) {
    m_host.clearCalls();
    auto variable = request(c.row.name, kDisabled);
    EXPECT_THAT(variable_test::rowMismatches(*variable, c.row, kDisabled), IsEmpty()) << c.row.name;
    EXPECT_EQ(variable->getLabel()->str(), c.label) << c.row.name;
    for (const auto& text : variable_test::textsOf(*variable)) {
      EXPECT_THAT(variable_test::parseMultiLanguage(text.text).markers, IsEmpty())
          << c.row.name << " " << text.place << ": " << text.text;
      EXPECT_THAT(variable_test::formatFaults(text.text), IsEmpty()) << c.row.name;
    }
    // Only a setup asks the host for anything: its protection.
    if (!isSetup(c.row.name)) {
      EXPECT_THAT(m_host.calls(), IsEmpty()) << c.row.name << " asked the host for something";
    }

    // A second request on the same object gives the same and piles nothing up.
    auto again = std::unique_ptr<CDDObject>(variable->clone());
    m_host.calculation().CalculateAttributes1(kContext, again.get());
    EXPECT_TRUE(*again == *variable) << c.row.name << " differs after a second request";
  }
}

// What a setup holds: its module or an empty slot, and the setup handling.
std::unique_ptr<CDDVariable> expectedSetup01(bool writable) {
  auto expected =
      std::make_unique<CDDVariable>(CDDDefinition(580, "_KSBGSD_ChannelSetup01", DDKind_Variable));
  expected->putLabel("Main measurement value");
  for (int flag : {2, 15, 14, 9, 10, 11, 16, 13, 18}) {
    expected->getClass()->putClassInfo(flag, false);
  }
  expected->getClass()->putClassInfo(12, true);
  auto type = std::make_unique<CDDType>(DDType_Enumerated);
  type->putSize(1);
  type->putMaxEnumIndex(3);
  CDDEnumerator module;
  module.putValue(1);
  module.putDescription("Main measurement value");
  module.putHelp("42840805");
  type->getEnumeratorSet()->Add(module);
  CDDEnumerator freePlace;
  freePlace.putValue(3);
  freePlace.putDescription("Free Place");
  freePlace.putHelp("00");
  type->getEnumeratorSet()->Add(freePlace);
  type->putDefaultValue(CDDCommonVariant(1));
  expected->setTypeInfo(type.release());
  expected->putHandling(DDHandling_Write, writable);
  expected->putHandling(DDHandling_Read, true);
  expected->putAttributesAvailable(true);
  return expected;
}

TEST_F(GsdVariables, ChannelSetup01IsWritableExactlyWhileUnprotected) {
  for (const std::int32_t protection : {0, 1}) {
    m_host.setValue(kContext, "_KSBGSD_ChannelProtectionSlot01", CDDCommonVariant(protection));
    // The other context's value must not count.
    m_host.setValue(kContext + 1, "_KSBGSD_ChannelProtectionSlot01",
                    CDDCommonVariant(1 - protection));
    m_host.clearCalls();
    auto variable = request("_KSBGSD_ChannelSetup01", kDisabled);
    const std::string state = "protection " + std::to_string(protection);
    local_variable_test::expectSameVariable(*variable, *expectedSetup01(protection == 0), state);

    std::vector<std::string> calls;
    for (const ddhost::HostCall& call : m_host.calls()) {
      calls.push_back(call.describe());
      if (call.operation == ddhost::Operation::GetVariableValue) {
        EXPECT_EQ(call.context, kContext) << state;
      }
    }
    EXPECT_THAT(calls,
                ElementsAre("getRepository", "getVariableValue _KSBGSD_ChannelProtectionSlot01"))
        << state;
  }
}

TEST_F(GsdVariables, EachSetupFollowsOnlyItsOwnSlotsProtection) {
  struct Case {
    const char* setup;
    std::int32_t slot01;
    std::int32_t slot02;
    const char* handling;
  };
  const Case cases[] = {
      {"_KSBGSD_ChannelSetup01", 0, 1, "RW"}, {"_KSBGSD_ChannelSetup01", 1, 0, "R"},
      {"_KSBGSD_ChannelSetup01", -1, 0, "R"}, {"_KSBGSD_ChannelSetup01", 256, 256, "R"},
      {"_KSBGSD_ChannelSetup02", 1, 0, "RW"}, {"_KSBGSD_ChannelSetup02", 0, 1, "R"},
      {"_KSBGSD_ChannelSetup02", 0, 2, "R"},  {"_KSBGSD_ChannelSetup02", 0, 0, "RW"},
  };
  for (const Case& c : cases) {
    m_host.setValue(kContext, "_KSBGSD_ChannelProtectionSlot01", CDDCommonVariant(c.slot01));
    m_host.setValue(kContext, "_KSBGSD_ChannelProtectionSlot02", CDDCommonVariant(c.slot02));
    auto variable = request(c.setup, kDisabled);
    EXPECT_EQ(variable_test::handlingTerm(*variable), c.handling)
        << c.setup << " with protections " << c.slot01 << ", " << c.slot02;
  }
}

TEST_F(GsdVariables, AFailingProtectionLookupReachesTheCallerAndLeaksNothing) {
  for (const char* setup : {"_KSBGSD_ChannelSetup01", "_KSBGSD_ChannelSetup02"}) {
    for (const auto operation :
         {ddhost::Operation::GetRepository, ddhost::Operation::GetVariableValue}) {
      for (const auto kind : {ddhost::FailureKind::RuntimeError, ddhost::FailureKind::Integer}) {
        const ddhost::FaultSweep sweep = ddhost::sweepFaults(
            m_host, operation, kind, [&] { m_host.calculateAttributes(kContext, setup); });
        EXPECT_THAT(sweep.outcomes, ElementsAre(ddhost::FaultOutcome::ReachedCaller))
            << setup << " " << ddhost::operationName(operation);
        EXPECT_EQ(sweep.callsWithoutFault, 1) << setup << " " << ddhost::operationName(operation);
      }
    }
  }
}

}  // namespace
