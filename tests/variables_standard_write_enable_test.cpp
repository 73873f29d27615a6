// The tag, the variable of this group under the write-enable condition: its
// exact attributes, the one read of manu_alarm_enable_code per request, and
// a failing read on its way to the host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/VariableTestSupport.h"

namespace variables_standard_write_enable_test {
namespace {

using variable_test::EnableState;
using variable_test::kContext;
using variable_test::kDisabled;
using variable_test::kEnabled;

// The runs of blanks inside each part belong to the text and do not stand before a marker. The
// label ends with the |it| part and has no |es| part.
const char kTagLabel[] =
    "VAH0   Tag  |de|VAH0   Messtelle  |fr|VAH0   Point de mesure  |it|VAH0   Tag";
// The three-blank runs here sit inside sentences, not before a marker. All five language parts are
// present.
const char kTagHelp[] =
    "Text; can be used in any way. A recommended use is as a unique label   for a field device in "
    "the plant.  |de|Text; beliebig verwendbar. Empfohlen ist die Verwendung als eindeutige "
    "Bezeichnung   eines Feldger\xE4tes in der Anlage.  |fr|Texte ; utilisable librement. Il est "
    "recommand\xE9 de l'utiliser comme d\xE9signation unique   d'un appareil de terrain dans "
    "l'installation.  |it|Testo; utilizzabile liberamente. Si consiglia di utilizzarlo come "
    "denominazione univoca   di un apparecchio di campo nell'impianto.  |es|Texto; de libre uso. "
    "Se recomienda utilizarlo como denominaci\xF3n \xFAnica   de un aparato de campo en la "
    "planta.";

class TagWriteEnable : public variable_test::VariableRequests {
 protected:
  std::vector<std::string> loggedCalls() const {
    std::vector<std::string> calls;
    for (const ddhost::HostCall& call : m_host.calls()) calls.push_back(call.describe());
    return calls;
  }
};

// Every attribute except write handling must be identical in both states.
TEST_F(TagWriteEnable, GoldenAttributesInBothStates) {
  for (const EnableState state : {kEnabled, kDisabled}) {
    const std::string what = variable_test::describe(state);
    auto tag = request("phys_tag_desc", state);
    EXPECT_EQ(tag->getLabel()->str(), kTagLabel) << what;
    EXPECT_EQ(tag->getHelp()->str(), kTagHelp) << what;
    EXPECT_EQ(tag->getConstantUnit(), nullptr) << what;
    // DeviceParameter must be true and the nine listed flags false, including Local. Every other
    // flag must be left unset, which is nullopt.
    for (std::int32_t flag = 0; flag < kClassFlagCount; ++flag) {
      const bool cleared =
          flag == DDClass_Flag2 || flag == DDClass_Flag15 || flag == DDClass_Dynamic ||
          flag == DDClass_Diagnostic || flag == DDClass_Flag11 || flag == DDClass_Flag16 ||
          flag == DDClass_Flag13 || flag == DDClass_Flag18 || flag == DDClass_Local;
      const std::optional<bool> expected = flag == DDClass_DeviceParameter ? std::optional(true)
                                           : cleared                       ? std::optional(false)
                                                                           : std::nullopt;
      EXPECT_EQ(tag->variableClass().getClassInfo(flag), expected)
          << "flag " << flag << ", " << what;
    }
    const CDDType* type = tag->getTypeInfo();
    ASSERT_NE(type, nullptr) << what;
    EXPECT_EQ(type->getType(), DDType_Text) << what;
    EXPECT_EQ(type->getSize(), 32) << what;
    EXPECT_EQ(type->getDefaultValue(), nullptr) << what;
    EXPECT_EQ(type->getDisplayFormat(), nullptr) << what;
    EXPECT_EQ(type->getScalingFactor(), std::nullopt) << what;
    EXPECT_EQ(type->getMaxRangeNo(), std::nullopt) << what;
    // Write handling follows the state, while read handling is always true.
    EXPECT_EQ(tag->getHandling(DDHandling_Write), state == kEnabled) << what;
    EXPECT_EQ(tag->getHandling(DDHandling_Read), true) << what;
    EXPECT_EQ(tag->getPreEditActions(), nullptr) << what;
    EXPECT_EQ(tag->getAttributesAvailable(), true) << what;
  }
}

TEST_F(TagWriteEnable, ReadsTheEnableCodeOncePerRequestAndFollowsItsChanges) {
  const std::vector<std::string> oneRead = {"getRepository",
                                            "getVariableValue manu_alarm_enable_code"};
  // Repeating states shows that nothing is cached: each request reads the code once, and the
  // handling follows the most recent value.
  for (const EnableState state : {kEnabled, kDisabled, kEnabled, kEnabled, kDisabled}) {
    setEnableState(state);
    m_host.clearCalls();
    auto tag = requestFresh(153);
    EXPECT_EQ(loggedCalls(), oneRead) << variable_test::describe(state);
    // The read is made in the request's own context, not in a fixed one.
    EXPECT_EQ(m_host.calls().back().context, kContext);
    EXPECT_EQ(variable_test::handlingTerm(*tag), state == kEnabled ? "RW" : "R")
        << variable_test::describe(state);
  }
}

TEST_F(TagWriteEnable, OnlyTheRequestsContextDecides) {
  // Contexts 1 and 2 hold opposite codes, so any mix-up between contexts shows as the wrong
  // handling term.
  setEnableState(kEnabled, 1);
  setEnableState(kDisabled, 2);
  EXPECT_EQ(variable_test::handlingTerm(*requestFresh(153, 1)), "RW");
  EXPECT_EQ(variable_test::handlingTerm(*requestFresh(153, 2)), "R");
  // A value of another kind (a text) is no match for the code.
  const std::string code = std::to_string(kWriteEnableCode);
  m_host.setValue(3, "manu_alarm_enable_code", CDDCommonVariant(code.c_str()));
  EXPECT_EQ(variable_test::handlingTerm(*requestFresh(153, 3)), "R");
}

// The same object is calculated twice. Had the second pass not reset the write flag, the RW result
// from the enabled state would remain.
TEST_F(TagWriteEnable, RereadingAnObjectClearsTheWriteFlagOfAnEarlierRequest) {
  auto tag = std::make_unique<CDDVariable>(CDDDefinition(153, "phys_tag_desc", DDKind_Variable));
  setEnableState(kEnabled);
  m_host.calculation().CalculateAttributes1(kContext, tag.get());
  ASSERT_EQ(variable_test::handlingTerm(*tag), "RW");
  setEnableState(kDisabled);
  m_host.calculation().CalculateAttributes1(kContext, tag.get());
  EXPECT_EQ(variable_test::handlingTerm(*tag), "R");
}

// Each host operation is made to fail on its first call, and the exception passes out of
// CalculateAttributes1 unchanged. The label and type put before the read remain, while handling
// stays "cleared" and attributes-available stays unset. This lets a partial object be told apart
// from a finished one.
TEST_F(TagWriteEnable, AFailingReadReachesTheHostWithWhatWasPutSoFar) {
  for (const ddhost::Operation operation :
       {ddhost::Operation::GetRepository, ddhost::Operation::GetVariableValue}) {
    auto tag = std::make_unique<CDDVariable>(CDDDefinition(153, "phys_tag_desc", DDKind_Variable));
    m_host.failAt(operation, 1, ddhost::FailureKind::RuntimeError);
    EXPECT_THROW(m_host.calculation().CalculateAttributes1(kContext, tag.get()),
                 ddhost::InjectedFault)
        << ddhost::operationName(operation);
    EXPECT_EQ(tag->getLabel()->str(), kTagLabel);
    EXPECT_EQ(tag->getTypeInfo()->getSize(), 32);
    EXPECT_EQ(variable_test::handlingTerm(*tag), "cleared") << ddhost::operationName(operation);
    EXPECT_EQ(tag->getAttributesAvailable(), std::nullopt) << ddhost::operationName(operation);
  }
}

}  // namespace
}  // namespace variables_standard_write_enable_test
