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

namespace variables_gsd_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using variable_test::kContext;
using variable_test::kDisabled;
using variable_test::VariableRow;
using local_variable_test::kLocal;

// Adds nothing to the base; the tests use its host, request and setValue directly.
class GsdVariables : public variable_test::VariableRequests {};

// Pairs a variable's expected attribute row with the label it must carry, which is checked
// separately from the row.
struct GsdCase {
  VariableRow row;
  const char* label;
};

// A function-local static, built on the first call and shared by every test. It holds seventeen
// entries: thirteen constant parameters with handling none, the two protection slots, and the two
// setups with handling RW.
const std::vector<GsdCase>& gsdCases() {
  // clang-format off
  static const std::vector<GsdCase> cases = {
      {{.name = "_KSBGSD_SIFlag", .type = DDType_Signed, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 0, .maxRangeNo = -1},
       "SIFlag"},
      {{.name = "_KSBGSD_SlaveType", .type = DDType_Signed, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 0, .maxRangeNo = -1},
       "Slave Type"},
      {{.name = "_KSBGSD_OctetReserved", .type = DDType_Text, .size = 24, .classMask = kLocal,
        .handling = "none", .help = nullptr, .defaultValue = "000000000000000000000000"},
       "Reserved"},
      {{.name = "_KSBGSD_AddTab", .type = DDType_Text, .size = 12, .classMask = kLocal,
        .handling = "none", .help = nullptr, .defaultValue = "050000000000"},
       "AddTab"},
      {{.name = "_KSBGSD_SlaveUserData", .type = DDType_Text, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .defaultValue = ""},
       "SlaveUserData"},
      {{.name = "_KSBGSD_ParamFlags", .type = DDType_Signed, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 8, .maxRangeNo = -1},
       "ParamFlags"},
      {{.name = "_KSBGSD_WatchDogZeit", .type = DDType_Signed, .size = 2, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 29697, .maxRangeNo = -1},
       "WatchDogZeit"},
      {{.name = "_KSBGSD_minTsdr", .type = DDType_Signed, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 11, .maxRangeNo = -1},
       "minTsdr"},
      {{.name = "_KSBGSD_groupIdent", .type = DDType_Signed, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 0, .maxRangeNo = -1},
       "groupIdent"},
      {{.name = "_KSBGSD_userPrm", .type = DDType_Signed, .size = 3, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 0, .maxRangeNo = -1},
       "userPrm"},
      {{.name = "_KSBGSD_identNumber", .type = DDType_Signed, .size = 2, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 5400, .maxRangeNo = -1},
       "identNumber"},
      {{.name = "_KSBGSD_Modular_Station", .type = DDType_Signed, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 1, .maxRangeNo = -1},
       "Modular Station"},
      {{.name = "_KSBGSD_MaxModule", .type = DDType_Signed, .size = 1, .classMask = kLocal,
        .handling = "none", .help = nullptr, .displayFormat = "%d", .editFormat = "%d",
        .defaultValue = 2, .maxRangeNo = -1},
       "Max Module"},
      {{.name = "_KSBGSD_ChannelSetup01", .type = DDType_Enumerated, .size = 1,
        .classMask = kLocal, .handling = "RW", .help = nullptr, .defaultValue = 1,
        .enumeratorCount = 2, .maxIndex = 3},
       "Main measurement value"},
      {{.name = "_KSBGSD_ChannelProtectionSlot01", .type = DDType_Signed, .size = 1,
        .classMask = kLocal, .handling = "none", .help = nullptr, .displayFormat = "%d",
        .editFormat = "%d", .defaultValue = 0, .maxRangeNo = -1},
       "Protection 01"},
      {{.name = "_KSBGSD_ChannelSetup02", .type = DDType_Enumerated, .size = 1,
        .classMask = kLocal, .handling = "RW", .help = nullptr, .defaultValue = 2,
        .enumeratorCount = 2, .maxIndex = 3},
       "Temperature value"},
      {{.name = "_KSBGSD_ChannelProtectionSlot02", .type = DDType_Signed, .size = 1,
        .classMask = kLocal, .handling = "none", .help = nullptr, .displayFormat = "%d",
        .editFormat = "%d", .defaultValue = 0, .maxRangeNo = -1},
       "Protection 02"},
  };
  // clang-format on
  return cases;
}

// Matched by substring, so both ChannelSetup01 and ChannelSetup02 count as setups, while the
// ChannelProtectionSlot variables do not.
bool isSetup(const std::string& name) { return name.find("ChannelSetup") != std::string::npos; }

TEST_F(GsdVariables, EachParameterHasItsAttributesAndPlainTexts) {
  for (const GsdCase& c : gsdCases()) {
    m_host.clearCalls();
    // Requested with writes disabled; the setup rows still expect RW, so a setup's write handling
    // does not come from this enable state.
    auto variable = request(c.row.name, kDisabled);
    EXPECT_THAT(variable_test::rowMismatches(*variable, c.row, kDisabled), IsEmpty()) << c.row.name;
    EXPECT_EQ(variable->getLabel()->str(), c.label) << c.row.name;
    // Each text the variable carries must parse with no language markers and have no format
    // faults; the place in the message shows which text failed.
    for (const auto& text : variable_test::textsOf(*variable)) {
      EXPECT_THAT(variable_test::parseMultiLanguage(text.text).markers, IsEmpty())
          << c.row.name << " " << text.place << ": " << text.text;
      EXPECT_THAT(variable_test::formatFaults(text.text), IsEmpty()) << c.row.name;
    }
    // Only a setup asks the host for anything: its protection.
    if (!isSetup(c.row.name)) {
      // A constant parameter needs no host value, so the call log, cleared at the top of this
      // iteration, must still be empty.
      EXPECT_THAT(m_host.calls(), IsEmpty()) << c.row.name << " asked the host for something";
    }

    // A second request on the same object gives the same and piles nothing up.
    auto again = std::unique_ptr<CDDObject>(variable->clone());
    // Calculates again on a copy of an already calculated variable; the equality fails if the
    // second pass leaves anything, such as enumerators or class flags, different from the first.
    m_host.calculation().CalculateAttributes1(kContext, again.get());
    EXPECT_TRUE(*again == *variable) << c.row.name << " differs after a second request";
  }
}

// What a setup holds: its module or an empty slot, and the setup handling.
std::unique_ptr<CDDVariable> expectedSetup01(bool writable) {
  // Builds by hand what setup 01 must equal: definition 580, its label, its class flags, an
  // enumerated one-byte type with two enumerators, and its handling. Only the write handling
  // depends on the argument.
  auto expected =
      std::make_unique<CDDVariable>(CDDDefinition(580, "_KSBGSD_ChannelSetup01", DDKind_Variable));
  expected->putLabel("Main measurement value");
  // Each of these class flags is put to false explicitly and only Local is put to true, so the
  // expected object holds the same class entries as the calculated one.
  for (int flag : {2, 15, 14, 9, 10, 11, 16, 13, 18}) {
    expected->getClass()->putClassInfo(flag, false);
  }
  expected->getClass()->putClassInfo(DDClass_Local, true);
  auto type = std::make_unique<CDDType>(DDType_Enumerated);
  type->putSize(1);
  // The maximum index is 3, although the set holds only two enumerators, with values 1 and 3.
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
  // release hands the type to the variable, so the unique_ptr does not delete it when this
  // function returns.
  expected->setTypeInfo(type.release());
  expected->putHandling(DDHandling_Write, writable);
  // Reading stays allowed in both states; only writing follows the protection.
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
    // Cleared right before the request, so the list checked below holds only this request's calls.
    m_host.clearCalls();
    auto variable = request("_KSBGSD_ChannelSetup01", kDisabled);
    const std::string state = "protection " + std::to_string(protection);
    // Protection 0 must give a writable setup and protection 1 a read-only one; the state text
    // names the failing case.
    local_variable_test::expectSameVariable(*variable, *expectedSetup01(protection == 0), state);

    std::vector<std::string> calls;
    for (const ddhost::HostCall& call : m_host.calls()) {
      calls.push_back(call.describe());
      if (call.operation == ddhost::Operation::GetVariableValue) {
        // Every value lookup must use the context of the request.
        EXPECT_EQ(call.context, kContext) << state;
      }
    }
    // The exact calls in order: one repository fetch, then the single read of the slot's own
    // protection, and nothing more.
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
  // Setup 01 is writable only while slot 01 holds 0; -1 and 256 count as protected. Setup 02
  // ignores slot 01 and is writable only while slot 02 holds 0.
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

// Covers both setups, the two host operations a setup uses, and two failure kinds, for eight
// sweeps in all.
TEST_F(GsdVariables, AFailingProtectionLookupReachesTheCallerAndLeaksNothing) {
  for (const char* setup : {"_KSBGSD_ChannelSetup01", "_KSBGSD_ChannelSetup02"}) {
    for (const auto operation :
         {ddhost::Operation::GetRepository, ddhost::Operation::GetVariableValue}) {
      for (const auto kind : {ddhost::FailureKind::RuntimeError, ddhost::FailureKind::Integer}) {
        const ddhost::FaultSweep sweep = ddhost::sweepFaults(
            m_host, operation, kind, [&] { m_host.calculateAttributes(kContext, setup); });
        // Each sweep must record exactly one outcome, and the failure must reach the caller rather
        // than stop inside the calculation.
        EXPECT_THAT(sweep.outcomes, ElementsAre(ddhost::FaultOutcome::ReachedCaller))
            << setup << " " << ddhost::operationName(operation);
        // Matches the call log above, where a setup makes one repository fetch and one protection
        // read.
        EXPECT_EQ(sweep.callsWithoutFault, 1) << setup << " " << ddhost::operationName(operation);
      }
    }
  }
}

}  // namespace
}  // namespace variables_gsd_test
