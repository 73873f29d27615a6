// Deep copies and equality of the objects a host receives: a clone shares
// nothing with its original, and equality sees every attribute.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/ObjectModel.h"
#include "platform_test_support.h"

namespace platform_clone_equality_test {
namespace {

using platformtest::def;

// Builds one filled object per model class, pairs each with a lambda that alters the parts the
// object owns, and runs the table kCloneCases through three clone tests. A fresh clone must match
// its original in dynamic class, equality and definition. Changing the clone's owned parts must
// make it differ, while the original still equals a newly made one. The clone must still equal a
// new one after its original is destroyed. The equality tests then vary single attributes of a
// filled variable, compare classes and definitions, tell a value never put from one put empty or
// false, and check that qualification put order does not matter.
CDDDefinitionList* actions(std::int32_t id, const char* method) {
  auto list = std::make_unique<CDDDefinitionList>();
  list->Add(def(id, method, DDKind_Method), -1, -1);
  // Ownership passes to the caller. Each call site hands the raw pointer straight to a set…
  // method, which takes it over.
  return list.release();
}

// Returns a newly allocated one-entry set that the caller owns; the refresh and unit cases pass it
// to setReread or setChanged.
CDDVariableDefinitionSet* variables(std::int32_t id, const char* name) {
  auto set = std::make_unique<CDDVariableDefinitionSet>();
  set->Insert(def(id, name, DDKind_Variable));
  return set.release();
}

// Returned by value with kind 0 and a reference to the given variable definition;
// CDDDataItemList::Add copies it in.
CDDDataItem dataItem(std::int32_t id, const char* name) {
  CDDDataItem item;
  item.putKind(0);
  item.getReference()->putDefinition(def(id, name, DDKind_Variable));
  return item;
}

// Puts a known value into each attribute that the equality test later varies, so each single
// change there has a value to differ from. Help is put as empty text, which is distinct from help
// never put.
std::unique_ptr<CDDObject> filledVariable() {
  auto v = std::make_unique<CDDVariable>(def(21, "manu_relay_PID_basic_load", DDKind_Variable));
  v->putLabel("V4H9   Basic load  |de|V4H9   Grundlast");
  v->putHelp("");
  v->getClass()->putClassInfo(DDClass_DeviceParameter, true);
  v->putConstantUnit("%");
  // setTypeInfo takes the new type over, so the following steps reach it again through getTypeInfo
  // and fill it in place.
  v->setTypeInfo(new CDDType(DDType_Unsigned));
  CDDType* type = v->getTypeInfo();
  type->putSize(1);
  type->putScalingFactor(1.0);
  type->putDisplayFormat("3u");
  type->putEditFormat("3u");
  type->putMaxRangeNo(0);
  type->putDefaultValue(CDDCommonVariant(0));
  // Minimum and maximum are put at index 0; the equality row for another range puts a maximum at
  // index 1 and must still differ.
  type->putMinValues(0, CDDCommonVariant(0));
  type->putMaxValues(0, CDDCommonVariant(40));
  CDDEnumerator off;
  off.putValue(0);
  off.putDescription("Off  |de|Aus");
  off.putHelp("");
  type->getEnumeratorSet()->Add(off);
  // The unsigned constant is past the int32 maximum, so the cast gives the negative int32 whose
  // only set bit is bit 31.
  CDDBitEnumerator bit(static_cast<std::int32_t>(0x80000000u));
  bit.putDescription("Bit 31");
  // An empty default definition is put as the method, so the clone must also copy an empty
  // definition.
  bit.putMethod(CDDDefinition());
  type->getBitEnumeratorSet()->Add(bit);
  // Write is put false rather than left out, and a flag put false counts as different from one
  // never put.
  v->putHandling(DDHandling_Read, true);
  v->putHandling(DDHandling_Write, false);
  // Each list comes from a separate actions call and is taken over by the variable, so a clone has
  // to deep copy two independently owned lists.
  v->setPreEditActions(actions(300, "meth_pre"));
  v->setPostEditActions(actions(301, "meth_post"));
  v->putAttributesAvailable(true);
  return v;
}

// Fills a command with a copied block, an owned slot and index, a read operation, and a set
// holding one transaction with an empty request and a one-item reply.
std::unique_ptr<CDDObject> filledCommand() {
  auto c = std::make_unique<CDDCommand>(def(400, "read_manu_mode", DDKind_Command));
  CDDBlock block(def(1, "physical_block", DDKind_Block));
  block.putNumber(0);
  c->putBlock(block);
  c->setSlot(new CDDSlot(1));
  c->setIndex(new CDDIndex(77));
  c->putOperation(DDOperation_Read);
  // Insert copies the transaction into the set, so the unique_ptr frees this local one on return
  // while the set keeps its own copy.
  auto transaction = std::make_unique<CDDTransaction>(0);
  transaction->setRequest(new CDDDataItemList());
  auto reply = std::make_unique<CDDDataItemList>();
  reply->Add(dataItem(20, "manu_mode"), -1, -1);
  transaction->setReply(reply.release());
  auto set = std::make_unique<CDDTransactionSet>();
  set->Insert(*transaction);
  c->setTransactionSet(set.release());
  c->putAttributesAvailable(true);
  return c;
}

// One read-only item and three separately owned action lists; the clone case drops one list,
// replaces another and extends the items.
std::unique_ptr<CDDObject> filledMenu() {
  auto m = std::make_unique<CDDMenu>(def(500, "Menu_main", DDKind_Menu));
  m->putAccess(DDAccess_Online);
  m->putLabel("Main");
  auto items = std::make_unique<CDDMenuItemList>();
  CDDMenuItem entry(def(20, "manu_mode", DDKind_Variable));
  entry.putQualification(kQualificationReadOnly, true);
  items->Add(entry, -1, -1);
  m->setMenuItems(items.release());
  m->setPreReadActions(actions(302, "meth_pre_read"));
  m->setPreWriteActions(actions(303, "meth_pre_write"));
  m->setPostWriteActions(actions(304, "meth_post_write"));
  m->putAttributesAvailable(true);
  return m;
}

std::unique_ptr<CDDObject> filledMethod() {
  auto m = std::make_unique<CDDMethod>(def(300, "meth_pre", DDKind_Method));
  m->putLabel("Method");
  m->getClass()->putClassInfo(DDClass_Flag2, true);
  m->putAccess(DDAccess_Offline);
  m->putValidity(true);
  return m;
}

// Reread and changed are separate owned sets, so a clone has to copy each one.
std::unique_ptr<CDDObject> filledRefresh() {
  auto r = std::make_unique<CDDRefresh>(def(600, "refresh_a", DDKind_Refresh));
  r->setReread(variables(20, "manu_mode"));
  r->setChanged(variables(21, "manu_relay_PID_basic_load"));
  return r;
}

std::unique_ptr<CDDObject> filledUnit() {
  auto u = std::make_unique<CDDUnit>(def(700, "unit_a", DDKind_Unit));
  u->putUnit(def(22, "manu_unit_display", DDKind_Variable));
  u->setReread(variables(23, "manu_value"));
  return u;
}

std::unique_ptr<CDDObject> filledBlock() {
  auto b = std::make_unique<CDDBlock>(def(1, "physical_block", DDKind_Block));
  b->putType(1);
  b->putNumber(0);
  b->putBlockKind(DDBlockKind_Physical);
  return b;
}

// A record carries only its definition and the attributes flag, so its clone case can change
// nothing but that flag.
std::unique_ptr<CDDObject> filledRecord() {
  auto r = std::make_unique<CDDRecord>(def(800, "record", DDKind_Record));
  r->putAttributesAvailable(true);
  return r;
}

// One row of the clone tests. what labels failures, and make returns a new equal object on every
// call. changeOwnedParts alters the clone only through getters and set… calls, so a shallow clone
// would carry the change into its original.
struct CloneCase {
  const char* what;
  std::function<std::unique_ptr<CDDObject>()> make;
  // Changes what the object owns, reached through its getters.
  std::function<void(CDDObject&)> changeOwnedParts;
};

// Adapts a lambda typed on a concrete class to the CDDObject signature of CloneCase. dynamic_cast
// to a reference throws std::bad_cast if make produced another class, which fails the test instead
// of running the lambda on the wrong object.
template <typename T>
std::function<void(CDDObject&)> on(std::function<void(T&)> change) {
  return [change](CDDObject& o) { change(dynamic_cast<T&>(o)); };
}

// Each change alters something reached through a pointer the object owns, or replaces or clears an
// owned part. A clone that shared those parts would show the change in its original.
const CloneCase kCloneCases[] = {
    {"variable", filledVariable, on<CDDVariable>([](CDDVariable& v) {
       v.getTypeInfo()->putSize(4);
       v.getTypeInfo()->putMaxValues(0, CDDCommonVariant(41));
       v.getTypeInfo()->getEnumeratorSet()->Add(CDDEnumerator());
       v.getTypeInfo()->getBitEnumeratorSet()->Add(CDDBitEnumerator(1));
       v.getClass()->putClassInfo(DDClass_Dynamic, true);
       v.setPreEditActions(actions(305, "meth_other"));  // frees the clone's list
       // Null clears the list, so the clone has no post-edit list while the original keeps one.
       v.setPostEditActions(nullptr);
     })},
    {"command", filledCommand, on<CDDCommand>([](CDDCommand& c) {
       // items()[0] is a const reference, but getReply and getRequest hand out lists that can be
       // changed. The data items therefore go into the transaction stored inside the clone's set.
       const CDDTransaction& first = c.getTransactionSet()->items()[0];
       first.getReply()->Add(dataItem(24, "manu_other"), -1, -1);
       first.getRequest()->Add(dataItem(25, "manu_more"), -1, -1);
       // A second transaction, numbered 1, grows the set itself as well as the lists inside it.
       c.getTransactionSet()->Insert(CDDTransaction(1));
       c.setSlot(new CDDSlot(2));
       // Clearing the index through set(nullptr) frees the clone's index, which must not be the
       // original's.
       c.setIndex(nullptr);
     })},
    {"menu", filledMenu, on<CDDMenu>([](CDDMenu& m) {
       m.getMenuItems()->Add(CDDMenuItem(def(25, "manu_x", DDKind_Variable)), -1, -1);
       // One list is dropped and another is replaced, so both removal and replacement are covered
       // for menus.
       m.setPreReadActions(nullptr);
       m.setPostWriteActions(actions(306, "meth_x"));
     })},
    {"method", filledMethod, on<CDDMethod>([](CDDMethod& m) {
       // filledMethod put this flag true; putting it false must still show as a difference.
       m.getClass()->putClassInfo(DDClass_Flag2, false);
       m.putLabel("changed");
     })},
    {"refresh", filledRefresh, on<CDDRefresh>([](CDDRefresh& r) {
       // Both changes hit the clone's owned sets: one grows reread, the other frees changed.
       r.getReread()->Insert(def(26, "manu_y", DDKind_Variable));
       r.setChanged(nullptr);
     })},
    {"unit", filledUnit,
     on<CDDUnit>([](CDDUnit& u) { u.getReread()->Insert(def(27, "manu_z", DDKind_Variable)); })},
    {"block", filledBlock, on<CDDBlock>([](CDDBlock& b) { b.putNumber(5); })},
    {"record", filledRecord, [](CDDObject& o) { o.putAttributesAvailable(false); }},
};

// typeid of the dereferenced pointers gives the dynamic class, so a clone built as a base-class
// object fails here.
TEST(PlatformClone, CloneIsEqualAndOfTheSameClass) {
  for (const CloneCase& c : kCloneCases) {
    const auto original = c.make();
    const std::unique_ptr<CDDObject> copy(original->clone());
    EXPECT_EQ(typeid(*copy), typeid(*original)) << c.what;
    EXPECT_TRUE(*copy == *original) << c.what << ": a fresh clone differs from its original";
    // The definition is compared on its own as well as through object equality.
    EXPECT_TRUE(copy->getcDefinition() == original->getcDefinition()) << c.what;
  }
}

// Each original is compared with a newly made object rather than with a saved copy, because a
// saved copy could share the very parts under test.
TEST(PlatformClone, ChangingTheClonesPartsLeavesTheOriginalAlone) {
  for (const CloneCase& c : kCloneCases) {
    const auto original = c.make();
    const std::unique_ptr<CDDObject> copy(original->clone());
    c.changeOwnedParts(*copy);
    // This check proves the change is visible to equality. Without it, the next check could pass
    // only because equality ignored the changed part.
    EXPECT_FALSE(*copy == *original) << c.what << ": the change did not show in the clone";
    EXPECT_TRUE(*original == *c.make()) << c.what << ": changing the clone changed the original";
  }
}

// The original is destroyed before the comparison, so a clone holding pointers into the original's
// parts would read freed memory.
TEST(PlatformClone, CloneOutlivesItsOriginal) {
  for (const CloneCase& c : kCloneCases) {
    auto original = c.make();
    const std::unique_ptr<CDDObject> copy(original->clone());
    original.reset();
    EXPECT_TRUE(*copy == *c.make()) << c.what << ": the clone lost parts with its original";
  }
}

// Each case changes one attribute of an otherwise equal variable.
TEST(PlatformEquality, EveryVariableAttributeCounts) {
  using Change = std::function<void(CDDVariable&)>;
  // Two kinds of rows need care. The int 0 against double 0.0 rows require equality to compare a
  // value's type as well as its number. The DDClass_Diagnostic row requires a flag put false to
  // differ from one never put, since filledVariable never puts that flag.
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"attributes available", [](CDDVariable& v) { v.putAttributesAvailable(false); }},
      {"label", [](CDDVariable& v) { v.putLabel("Other"); }},
      {"help empty against help", [](CDDVariable& v) { v.putHelp("Help"); }},
      {"unit", [](CDDVariable& v) { v.putConstantUnit("s"); }},
      {"class flag", [](CDDVariable& v) { v.getClass()->putClassInfo(DDClass_Dynamic, true); }},
      {"class flag put false",
       [](CDDVariable& v) { v.getClass()->putClassInfo(DDClass_Diagnostic, false); }},
      {"handling", [](CDDVariable& v) { v.putHandling(DDHandling_Write, true); }},
      {"type code", [](CDDVariable& v) { v.setTypeInfo(new CDDType(DDType_Signed)); }},
      {"no type", [](CDDVariable& v) { v.setTypeInfo(nullptr); }},
      {"scaling", [](CDDVariable& v) { v.getTypeInfo()->putScalingFactor(2.0); }},
      {"edit format", [](CDDVariable& v) { v.getTypeInfo()->putEditFormat("%u"); }},
      {"default int 0 against double 0.0",
       [](CDDVariable& v) { v.getTypeInfo()->putDefaultValue(CDDCommonVariant(0.0)); }},
      {"maximum int 40 against double 40.0",
       [](CDDVariable& v) { v.getTypeInfo()->putMaxValues(0, CDDCommonVariant(40.0)); }},
      {"maximum of another range",
       [](CDDVariable& v) { v.getTypeInfo()->putMaxValues(1, CDDCommonVariant(40)); }},
      {"max enum index", [](CDDVariable& v) { v.getTypeInfo()->putMaxEnumIndex(1); }},
      {"max bit enum index", [](CDDVariable& v) { v.getTypeInfo()->putMaxBitEnumIndex(1); }},
      {"second enumerator",
       [](CDDVariable& v) { v.getTypeInfo()->getEnumeratorSet()->Add(CDDEnumerator()); }},
      {"second bit enumerator",
       [](CDDVariable& v) { v.getTypeInfo()->getBitEnumeratorSet()->Add(CDDBitEnumerator(2)); }},
      {"pre-edit list", [](CDDVariable& v) { v.setPreEditActions(actions(300, "meth_other")); }},
      {"post-edit list missing", [](CDDVariable& v) { v.setPostEditActions(nullptr); }},
  };
  // Each row starts from its own clone of base, so changes don't accumulate. Both operand orders
  // are checked, so an equality that walks only one side's parts fails.
  const auto base = filledVariable();
  for (const auto& c : cases) {
    const std::unique_ptr<CDDObject> changed(base->clone());
    c.change(dynamic_cast<CDDVariable&>(*changed));
    EXPECT_FALSE(*changed == *base) << "variable differing in " << c.what;
    EXPECT_FALSE(*base == *changed) << "variable differing in " << c.what << " (reversed)";
  }
}

// Equal definitions do not make objects of different classes equal. Id, name or kind alone is
// enough to make two records differ.
TEST(PlatformEquality, ClassAndDefinitionCount) {
  const CDDDefinition item = def(800, "item", DDKind_Record);
  EXPECT_FALSE(CDDRecord(item) == CDDArray(item)) << "same definition, other class";
  EXPECT_FALSE(CDDArray(item) == CDDRecord(item)) << "same definition, other class (reversed)";
  EXPECT_FALSE(CDDRecord(item) == CDDRecord(def(801, "item", DDKind_Record))) << "other id";
  EXPECT_FALSE(CDDRecord(item) == CDDRecord(def(800, "item2", DDKind_Record))) << "other name";
  EXPECT_FALSE(CDDRecord(item) == CDDRecord(def(800, "item", DDKind_Array))) << "other kind";
  EXPECT_TRUE(CDDRecord(item) == CDDRecord(item));
}

// Each pair sets "never put" against a put of a neutral value: empty help, a block kind, and a
// read flag put false.
TEST(PlatformEquality, NotPutDiffersFromPutEmpty) {
  const CDDDefinition item = def(1, "v", DDKind_Variable);
  CDDVariable withEmptyHelp(item);
  withEmptyHelp.putHelp("");
  EXPECT_FALSE(CDDVariable(item) == withEmptyHelp) << "no help against empty help";
  CDDBlock kindPut(def(1, "b", DDKind_Block));
  kindPut.putBlockKind(DDBlockKind_Physical);
  EXPECT_FALSE(CDDBlock(def(1, "b", DDKind_Block)) == kindPut) << "block kind put or not";
  CDDVariable handlingFalse(item);
  handlingFalse.putHandling(DDHandling_Read, false);
  EXPECT_FALSE(CDDVariable(item) == handlingFalse) << "no handling against read put false";
}

// Both items end with ReadOnly true and qualification 2 false, but they were put in different
// orders, and b puts ReadOnly twice. Equality must compare the resulting values, not the history
// of puts.
TEST(PlatformEquality, MenuItemQualificationsInAnyOrderAreEqual) {
  CDDMenuItem a(def(20, "manu_mode", DDKind_Variable));
  a.putQualification(kQualificationReadOnly, true);
  a.putQualification(2, false);
  CDDMenuItem b(def(20, "manu_mode", DDKind_Variable));
  b.putQualification(2, false);
  b.putQualification(kQualificationReadOnly, false);
  b.putQualification(kQualificationReadOnly, true);  // the last put holds
  EXPECT_TRUE(a == b);
  // getQualification returns an optional: the last value put, or nullopt for a qualification never
  // put, such as 3.
  EXPECT_EQ(b.getQualification(kQualificationReadOnly), std::optional<bool>(true));
  EXPECT_EQ(b.getQualification(3), std::nullopt);
}

}  // namespace
}  // namespace platform_clone_equality_test
