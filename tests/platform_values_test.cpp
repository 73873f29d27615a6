// What the object model keeps of the values it is given: 32-bit numbers,
// class flags, getters of attributes never put, order of sets, locals.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/ObjectModel.h"
#include "platform_test_support.h"

namespace platform_values_test {
namespace {

using platformtest::def;

TEST(PlatformValues, Bit31ArrivesAsMinus2147483648) {
  // The unsigned constant is outside the int32 range, so the conversion wraps it to -2147483648,
  // the lowest int32.
  const auto bit31 = static_cast<std::int32_t>(0x80000000u);
  CDDVariable variable(def(90, "phys_diagnosis", DDKind_Variable));
  variable.setTypeInfo(new CDDType(DDType_BitEnumerated));
  variable.getTypeInfo()->putSize(4);
  variable.getTypeInfo()->putMaxBitEnumIndex(bit31);
  CDDBitEnumerator bit(bit31);
  bit.putDescription("Bit 31");
  variable.getTypeInfo()->getBitEnumeratorSet()->Add(bit);

  // clone returns a raw CDDObject pointer, owned here by the unique_ptr. The checks below read the
  // copy, not the original. The reference dynamic_cast throws std::bad_cast if the copy is not a
  // CDDVariable.
  const std::unique_ptr<CDDObject> copy(variable.clone());
  const CDDType* type = dynamic_cast<const CDDVariable&>(*copy).getTypeInfo();
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->bitEnumerators().items().size(), 1u);
  // The value is widened to 64 bits before the comparison, so a value that lost its sign or was
  // cut would not match -2147483648LL.
  EXPECT_EQ(std::int64_t{type->bitEnumerators().items()[0].getValue()}, -2147483648LL)
      << "bit enumerator value of bit 31";
  // -2147483647 - 1 spells the lowest int32 without a literal that overflows, because 2147483648
  // on its own does not fit an int.
  EXPECT_EQ(type->getMaxBitEnumIndex(), std::optional<std::int32_t>(-2147483647 - 1))
      << "maximum bit-enumerator index of bit 31";
  EXPECT_EQ(std::int64_t{CDDCommonVariant(bit31).getLong()}, -2147483648LL)
      << "a variant of bit 31";
  EXPECT_EQ(CDDCommonVariant(bit31).getDouble(), -2147483648.0);
}

TEST(PlatformValues, ClassFlagsKeepOnly0To18) {
  CDDVariableClass flags;
  // -1 and 19 lie just outside 0..18. 31 and 32 probe the ends of a 32-bit mask, where shifting 1u
  // by 32 would be undefined. After each of these puts the getter must still answer nullopt.
  for (std::int32_t outside : {-1, 19, 31, 32, 1000}) {
    flags.putClassInfo(outside, true);
    EXPECT_EQ(flags.getClassInfo(outside), std::nullopt) << "flag " << outside;
  }
  EXPECT_EQ(flags.trueMask(), 0u) << "a flag outside 0..18 reached the mask";
  // A put outside the range must leave no trace at all, so the object still compares equal to a
  // freshly built one.
  EXPECT_TRUE(flags == CDDVariableClass()) << "a flag outside 0..18 was kept";

  flags.putClassInfo(0, true);
  flags.putClassInfo(18, true);
  // A flag put true and then false ends cleared. A false put is still recorded: the getter answers
  // false, not nullopt, while the bit stays out of the mask.
  flags.putClassInfo(DDClass_DeviceParameter, true);
  flags.putClassInfo(DDClass_DeviceParameter, false);
  flags.putClassInfo(DDClass_Dynamic, false);
  // Only the two true puts reach the mask: (1u << 0) | (1u << 18) is 0x40001.
  EXPECT_EQ(flags.trueMask(), (1u << 0) | (1u << 18));
  // These expectations take DDClass_DeviceParameter as flag 14 and DDClass_Dynamic as flag 9. Flag
  // 10 was never put and reads nullopt.
  EXPECT_EQ(flags.getClassInfo(14), std::optional<bool>(false)) << "flag 14 cleared";
  EXPECT_EQ(flags.getClassInfo(9), std::optional<bool>(false)) << "flag 9 put false";
  EXPECT_EQ(flags.getClassInfo(10), std::nullopt) << "flag 10 never put";
}

// Each getter answers nullptr or nullopt for an attribute never put, and non-null once the
// attribute is put, even empty. An empty help, an empty text default and a default-built method
// definition all count as put.
TEST(PlatformValues, GettersTellNotPutFromPutEmpty) {
  CDDVariable variable(def(1, "v", DDKind_Variable));
  EXPECT_EQ(variable.getLabel(), nullptr);
  EXPECT_EQ(variable.getHelp(), nullptr);
  EXPECT_EQ(variable.getConstantUnit(), nullptr);
  EXPECT_EQ(variable.getTypeInfo(), nullptr);
  EXPECT_EQ(variable.getHandling(DDHandling_Read), std::nullopt);
  EXPECT_EQ(variable.getAttributesAvailable(), std::nullopt);
  variable.putHelp("");
  ASSERT_NE(variable.getHelp(), nullptr) << "an empty help is a help";
  EXPECT_STREQ(variable.getHelp()->ptr(), "");

  CDDType type(DDType_Text);
  EXPECT_EQ(type.getSize(), std::nullopt);
  EXPECT_EQ(type.getDisplayFormat(), nullptr);
  EXPECT_EQ(type.getDefaultValue(), nullptr);
  // The minima are a container, so with none put it is empty rather than null.
  EXPECT_TRUE(type.getMinValues().empty());
  type.putDefaultValue(CDDCommonVariant(""));
  ASSERT_NE(type.getDefaultValue(), nullptr);
  EXPECT_EQ(type.getDefaultValue()->getKind(), VariantKind::Text);

  CDDBitEnumerator bit(1);
  EXPECT_EQ(bit.getMethod(), nullptr);
  bit.putMethod(CDDDefinition());
  ASSERT_NE(bit.getMethod(), nullptr) << "an empty method definition is a method";

  CDDBlock block(def(1, "physical_block", DDKind_Block));
  EXPECT_FALSE(block.blockKindPut());
  EXPECT_EQ(block.getNumber(), std::nullopt);
  CDDCommand command(def(2, "c", DDKind_Command));
  EXPECT_EQ(command.getBlock(), nullptr);
  EXPECT_EQ(command.getOperation(), std::nullopt);
}

TEST(PlatformValues, LaterPutReplacesTheEarlierOne) {
  CDDVariable variable(def(1, "v", DDKind_Variable));
  variable.putLabel("");
  variable.putLabel("Label");
  EXPECT_STREQ(variable.getLabel()->ptr(), "Label");
  CDDType type(DDType_Float);
  type.putDisplayFormat("%G");
  type.putDisplayFormat("2.1f");
  EXPECT_STREQ(type.getDisplayFormat()->ptr(), "2.1f");
  // Maxima are keyed by range index. The double put second replaces the int under index 0 rather
  // than adding a second entry. sameVariant also checks the kind, so the kept entry must be the
  // double 60.0.
  type.putMaxValues(0, CDDCommonVariant(1));
  type.putMaxValues(0, CDDCommonVariant(60.0));
  ASSERT_EQ(type.getMaxValues().size(), 1u) << "two maxima for range 0";
  EXPECT_TRUE(sameVariant(type.getMaxValues().at(0), CDDCommonVariant(60.0)));
}

TEST(PlatformValues, HandlingOutsideReadAndWriteIsIgnored) {
  CDDVariable variable(def(1, "v", DDKind_Variable));
  const CDDVariable untouched(def(1, "v", DDKind_Variable));
  // Codes other than Read and Write are cast into the enum and put true. Each must leave nothing:
  // the getter answers nullopt and the variable still equals an untouched one.
  for (std::int32_t code : {-1, 2, 100}) {
    variable.putHandling(static_cast<enumDDVariableHandlingType>(code), true);
    EXPECT_EQ(variable.getHandling(static_cast<enumDDVariableHandlingType>(code)), std::nullopt)
        << "handling code " << code;
  }
  EXPECT_TRUE(variable == untouched);
}

TEST(PlatformValues, SetsKeepInsertionOrderAndRepeats) {
  const CDDDefinition a = def(2, "b_second_by_name", DDKind_Variable);
  const CDDDefinition b = def(1, "a_first_by_name", DDKind_Variable);
  CDDDefinitionSet set;
  CDDVariableDefinitionSet variables;
  // Neither set sorts or drops repeats. Inserting a, b, a keeps three items in that order, though
  // b has both the lower id and the earlier name.
  for (const CDDDefinition* d : {&a, &b, &a}) {
    set.Insert(*d);
    variables.Insert(*d);
  }
  ASSERT_EQ(set.items().size(), 3u);
  EXPECT_TRUE(set.items()[0] == a && set.items()[1] == b && set.items()[2] == a);
  ASSERT_EQ(variables.items().size(), 3u);
  EXPECT_TRUE(variables.items()[0] == a && variables.items()[1] == b && variables.items()[2] == a);

  CDDDefinitionList list;
  // Each list entry keeps its two extra numbers as a pair. Both Adds of the same definition are
  // kept, and the second entry holds 3 and 4.
  list.Add(a, -1, -1);
  list.Add(a, 3, 4);
  ASSERT_EQ(list.entries().size(), 2u);
  EXPECT_EQ(list.entries()[1].first, 3);
  EXPECT_EQ(list.entries()[1].second, 4);
}

TEST(PlatformValues, DefinitionGivesACopyOfItsName) {
  const CDDDefinition empty;
  EXPECT_EQ(empty.getID(), 0);
  EXPECT_STREQ(empty.getName().ptr(), "");
  EXPECT_EQ(empty.getKind(), DDKind_Variable);

  const CDDDefinition item = def(-2147483647 - 1, "manu_mode", DDKind_Variable);
  // getName returns a copy, so assigning to it leaves the definition's own name as it was.
  CStrPP name = item.getName();
  name.assign("changed");
  EXPECT_STREQ(item.getName().ptr(), "manu_mode");
  EXPECT_EQ(item.getID(), -2147483647 - 1);
}

TEST(PlatformValues, LocalsCollectionOutOfRangeThrows) {
  CVBCollection locals;
  // An empty collection throws even at position 0.
  EXPECT_THROW(locals.nameAt(0), std::out_of_range) << "empty collection";
  locals.Add("status", CDDCommonVariant(0));
  locals.Add("sz", CDDCommonVariant("text"));
  ASSERT_EQ(locals.Count(), 2);
  EXPECT_STREQ(locals.nameAt(1).ptr(), "sz");
  EXPECT_EQ(locals.valueAt(1).getText(), "text");
  // The bad positions are checked below and above the range: -1, exactly Count() (2), and the
  // int32 maximum. Positions run from 0 in the order of Add.
  for (std::int32_t position : {-1, 2, 2147483647}) {
    EXPECT_THROW(locals.nameAt(position), std::out_of_range) << "nameAt(" << position << ")";
    EXPECT_THROW(locals.valueAt(position), std::out_of_range) << "valueAt(" << position << ")";
  }
}

}  // namespace
}  // namespace platform_values_test
