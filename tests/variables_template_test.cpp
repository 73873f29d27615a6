// The variable template's shared steps where no variable of the first group
// exercises them: own formats, limits, the conditional forms, bit patterns,
// edit actions, and an object that is not a variable.
#include <gtest/gtest.h>

#include "core/Text.h"
#include "tests/core_test_support.h"
#include "variables/VariableTemplate.h"

namespace variables_template_test {
namespace {

constexpr ItemId kManuRelayPidBasicLoad = ItemId::manu_relay_PID_basic_load;  // unsigned
constexpr ItemId kManuMeasValueMain = ItemId::manu_meas_value_main;  // floating, flags 9 and 14
constexpr ItemId kManuMode = ItemId::manu_mode;
constexpr ItemId kPhysDiagnosis = ItemId::phys_diagnosis;  // bit-enumerated
constexpr ItemId kMethodManuModeRemember = ItemId::method_manu_mode_remember;

class VariableTemplateSteps : public ::testing::Test {
 protected:
  // Init must come before RegisterItems, the same order used in the missing-value test.
  void SetUp() override {
    m_calculation.Init(&m_host);
    m_calculation.RegisterItems();
  }

  // Builds a bare variable under its catalogue name, carrying no attributes yet.
  CDDVariable variableOf(ItemId item) {
    return CDDVariable(CDDDefinition(idOf(item), kCatalogue[idOf(item)].name(), DDKind_Variable));
  }

  // Host calls of a request; each read is getRepository + getVariableValue.
  int readsSince(int calls) const { return (m_host.calls - calls) / 2; }

  // QuietHost exposes a plain counter of calls and a single value that every read returns.
  core_test::QuietHost m_host;
  CAttributeCalculation m_calculation;
};

// An integer's own format replaces both display and edit formats. A floating-point variable's own
// format replaces only the display format, and its edit format stays "%G".
TEST_F(VariableTemplateSteps, OwnFormatReplacesDisplayOnlyForFloatingPoint) {
  CDDVariable integer = variableOf(kManuRelayPidBasicLoad);
  {
    // Each template is scoped and finished with done() before the checks, so they see the object
    // in its final state.
    VariableTemplate v(m_calculation, 0, &integer);
    v.integer(1, IntRange{0, 40}, 0, "3u");
    v.done();
  }
  const CDDType* t = integer.getTypeInfo();
  EXPECT_EQ(t->getDisplayFormat()->str(), "3u");
  EXPECT_EQ(t->getEditFormat()->str(), "3u");
  // The single range 0 to 40 makes 0 the highest range index.
  EXPECT_EQ(t->getMaxRangeNo(), 0);
  EXPECT_TRUE(sameVariant(*t->getDefaultValue(), CDDCommonVariant(0)));
  EXPECT_TRUE(sameVariant(t->getMinValues().at(0), CDDCommonVariant(0)));
  EXPECT_TRUE(sameVariant(t->getMaxValues().at(0), CDDCommonVariant(40)));

  CDDVariable floating = variableOf(kManuMeasValueMain);
  {
    VariableTemplate v(m_calculation, 0, &floating);
    v.classFlags();
    v.unit("°C"_t);
    v.floating(FloatRange{-5.0, 60.0}, 0.0, "2.1f");
    v.done();
  }
  t = floating.getTypeInfo();
  EXPECT_EQ(floating.variableClass().trueMask(), VariableClass::DynamicDeviceParameter);
  EXPECT_EQ(floating.getConstantUnit()->str(),
            "\xB0"
            "C");
  EXPECT_EQ(t->getType(), DDType_Float);
  // A floating-point type reports no size and a scaling factor of 1.0.
  EXPECT_EQ(t->getSize(), std::nullopt);
  EXPECT_EQ(t->getScalingFactor(), 1.0);
  EXPECT_EQ(t->getDisplayFormat()->str(), "2.1f");
  EXPECT_EQ(t->getEditFormat()->str(), "%G");
  EXPECT_TRUE(sameVariant(*t->getDefaultValue(), CDDCommonVariant(0.0)));
  EXPECT_TRUE(sameVariant(t->getMinValues().at(0), CDDCommonVariant(-5.0)));
  EXPECT_TRUE(sameVariant(t->getMaxValues().at(0), CDDCommonVariant(60.0)));
}

// A select reads its selector once and runs the first matching case; with
// no match nothing runs and a computed limit stays the integer 1.
TEST_F(VariableTemplateSteps, SelectAndComputedLimitFollowTheSelector) {
  struct Case {
    std::int32_t mode;
    std::optional<CDDCommonVariant> defaultValue;
    CDDCommonVariant maximum;
  };
  // Mode 0 gives 2.0 and 20.0, and mode 1 gives 3.0 and 200.0. Mode 3 matches no case, so no
  // default is put and the limit stays the integer 1 set by presetLimit.
  const Case cases[] = {{0, CDDCommonVariant(2.0), CDDCommonVariant(20.0)},
                        {1, CDDCommonVariant(3.0), CDDCommonVariant(200.0)},
                        {3, std::nullopt, CDDCommonVariant(1)}};
  for (const Case& c : cases) {
    // Every read in this request returns this mode.
    m_host.value = c.mode;
    CDDVariable variable = variableOf(kManuMeasValueMain);
    const int calls = m_host.calls;
    {
      VariableTemplate v(m_calculation, 0, &variable);
      v.floatingType(true);
      // The selector is read once when select is called. The else-if reuses the same mode object
      // without reading again, so the two selects make exactly two reads.
      if (auto mode = v.select(kManuMode); mode.is(0)) {
        v.defaultValue(2.0);
      } else if (mode.is(1)) {
        v.defaultValue(3.0);
      }
      v.presetLimit();
      if (auto mode = v.select(kManuMode); mode.is(0)) {
        v.setLimit(CDDCommonVariant(20.0));
      } else if (mode.is(1)) {
        v.setLimit(CDDCommonVariant(200.0));
      }
      v.putMaxLimit();
      v.done();
    }
    const CDDType* t = variable.getTypeInfo();
    // readsSince halves the call delta, because each read costs two host calls.
    EXPECT_EQ(readsSince(calls), 2) << "manu_mode " << c.mode;
    EXPECT_EQ(t->getDefaultValue() != nullptr, c.defaultValue.has_value())
        << "manu_mode " << c.mode;
    if (c.defaultValue) {
      EXPECT_TRUE(sameVariant(*t->getDefaultValue(), *c.defaultValue)) << "manu_mode " << c.mode;
    }
    EXPECT_TRUE(sameVariant(t->getMaxValues().at(0), c.maximum)) << "manu_mode " << c.mode;
  }
}

TEST_F(VariableTemplateSteps, ComparisonsReadAnewAndAndChainsStopAtTheFirstFalse) {
  CDDVariable variable = variableOf(kManuMeasValueMain);
  VariableTemplate v(m_calculation, 0, &variable);
  m_host.value = 3;
  int calls = m_host.calls;
  // Short-circuit evaluation: 3 is not 0, so the second comparison never runs and only one read is
  // made.
  EXPECT_FALSE(v.equal(kManuMode, 0) && v.equal(kManuMode, 3));
  EXPECT_EQ(readsSince(calls), 1);
  calls = m_host.calls;
  // Each comparison reads anew, so five true comparisons make five reads. The last one also
  // compares the integer value against the double 3.5.
  EXPECT_TRUE(v.equal(kManuMode, 3) && v.notEqual(kManuMode, 0) && v.greater(kManuMode, 2) &&
              v.less(kManuMode, 4) && v.less(kManuMode, CDDCommonVariant(3.5)));
  EXPECT_EQ(readsSince(calls), 5);
}

TEST_F(VariableTemplateSteps, BitPatternsEditActionsAndWriteOnlyHandling) {
  CDDVariable variable = variableOf(kPhysDiagnosis);
  {
    VariableTemplate v(m_calculation, 0, &variable);
    // The mask 0x80000000 is stored as a signed 32-bit value. The expectations below write it as
    // -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    v.bitEnumerated(4, 0x80000000);
    v.bit(0x80000000, "Selfcalibration failed.", "  |it|Autocompensazione errata.");
    // Handling W means write is true and read is false.
    v.handlingW();
    v.preEditActions({kMethodManuModeRemember});
    // Duplicate methods are kept, so the post-edit list holds two entries.
    v.postEditActions({kMethodManuModeRemember, kMethodManuModeRemember});
    v.done();
  }
  const CDDType* t = variable.getTypeInfo();
  EXPECT_EQ(t->getMaxBitEnumIndex(), -2147483647 - 1);
  ASSERT_EQ(t->bitEnumerators().items().size(), 1u);
  EXPECT_EQ(t->bitEnumerators().items()[0].getValue(), -2147483647 - 1);
  EXPECT_EQ(*t->bitEnumerators().items()[0].getMethod(), CDDDefinition());
  EXPECT_EQ(variable.getHandling(DDHandling_Write), true);
  EXPECT_EQ(variable.getHandling(DDHandling_Read), false);
  ASSERT_EQ(variable.getPreEditActions()->entries().size(), 1u);
  const CDDDefinitionListEntry& entry = variable.getPreEditActions()->entries()[0];
  EXPECT_EQ(entry.definition.getID(), idOf(kMethodManuModeRemember));
  EXPECT_EQ(entry.definition.getKind(), DDKind_Method);
  // Each action entry records the method with kind Method, and both of its extra fields are -1.
  EXPECT_EQ(entry.first, -1);
  EXPECT_EQ(entry.second, -1);
  EXPECT_EQ(variable.getPostEditActions()->entries().size(), 2u);
}

TEST_F(VariableTemplateSteps, AnObjectThatIsNoVariableComesBackUntouched) {
  // A menu, not a variable: every step below must leave it alone.
  CDDMenu menu(CDDDefinition(idOf(kManuMode), "manu_mode", DDKind_Menu));
  const CDDMenu before = menu;
  const int calls = m_host.calls;
  VariableTemplate v(m_calculation, 0, &menu);
  v.label("Mode"_t);
  v.classFlags();
  v.enumerated(1, 0, 0);
  v.enumerator(0, "Off"_t);
  v.handlingWE();
  // Even the comparison makes no read, as the unchanged call count shows.
  EXPECT_FALSE(v.equal(kManuMode, 0));
  // done() hands back the same pointer, and the object still equals the copy taken before.
  EXPECT_EQ(v.done(), &menu);
  EXPECT_TRUE(menu == before);
  EXPECT_EQ(m_host.calls, calls);
}

}  // namespace
}  // namespace variables_template_test
