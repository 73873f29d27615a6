// Ownership in the object model: set… takes the part over and frees the one
// it held, put…, Add and Insert copy. A slip here corrupts the host's heap,
// so the parts are counted and every test also runs under ASan.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/ObjectModel.h"
#include "platform_test_support.h"

namespace platform_ownership_test {
namespace {

using platformtest::def;

// A part that counts its living instances.
template <typename T>
class Counted : public T {
 public:
  // Checks the ownership rules of the object model with two helpers. expectSetTakesOver wraps a
  // part type in Counted, whose static live count rises in each constructor and falls in each
  // destructor. It then walks one owner through set, replace, re-set, null and unique_ptr
  // hand-over, checking the count and the getter at each step. expectPutCopies gives two receivers
  // equal originals, then changes and frees one original and requires that its receiver still
  // equal the other. The remaining tests apply these helpers to the set…, put…, Add and Insert
  // calls, and check that emplaced or moved entries equal copied ones.
  template <typename... Args>
  explicit Counted(Args&&... args) : T(std::forward<Args>(args)...) {
    // The body runs only after T's constructor returns, so a part whose constructor throws is
    // never counted.
    ++live;
  }
  // override only compiles if T has a virtual destructor; that lets an owner delete a Counted part
  // through a base pointer and still reach this decrement.
  ~Counted() override { --live; }
  // There is one counter per instantiation. Setters whose parts share a type, such as the two
  // variable action lists, therefore share a counter across helper calls.
  static inline int live = 0;
};

// Sets a counted part twice, then the one it holds again, then null, then
// one as a std::unique_ptr, which the call empties, then a last one that
// goes with the owner, deleted through its base class.
template <typename Part, typename Owner, typename Getter, typename... Args>
void expectSetTakesOver(const char* what, std::unique_ptr<Owner> owner, void (Owner::*set)(Part*),
                        void (Owner::*setOwned)(std::unique_ptr<Part>), Getter get, Args... args) {
  // The same helper runs for many setters, so every failure below is tagged with the setter's
  // name.
  SCOPED_TRACE(what);
  using Tracked = Counted<Part>;
  // Because counters are shared per part type, a part leaked by an earlier call stops this call
  // here instead of skewing its counts.
  ASSERT_EQ(Tracked::live, 0);
  auto* first = new Tracked(args...);
  ((*owner).*set)(first);
  EXPECT_EQ(((*owner).*get)(), first);
  // Replacing first with second has to delete first, which leaves exactly one part alive.
  auto* second = new Tracked(args...);
  ((*owner).*set)(second);
  EXPECT_EQ(Tracked::live, 1) << "the replaced part was not freed";
  EXPECT_EQ(((*owner).*get)(), second);
  ((*owner).*set)(second);
  // Setting the held pointer again must neither delete it nor leave a dangling pointer. Freeing
  // the old part before storing the new one would destroy second here.
  EXPECT_EQ(Tracked::live, 1) << "setting the held part again freed it";
  EXPECT_EQ(((*owner).*get)(), second);
  ((*owner).*set)(nullptr);
  EXPECT_EQ(Tracked::live, 0) << "set(nullptr) kept the part";
  EXPECT_EQ(((*owner).*get)(), nullptr);
  // handed keeps the address, because the unique_ptr overload moves out of owned and leaves it
  // empty.
  auto owned = std::make_unique<Tracked>(args...);
  const Tracked* handed = owned.get();
  ((*owner).*setOwned)(std::move(owned));
  EXPECT_EQ(owned, nullptr) << "the std::unique_ptr form left its argument set";
  EXPECT_EQ(((*owner).*get)(), handed);
  EXPECT_EQ(Tracked::live, 1);
  ((*owner).*set)(new Tracked(args...));
  // A last part is left with the owner, which is then deleted through a CDDBase pointer. Only the
  // owner's virtual destructor chain can free that part.
  std::unique_ptr<CDDBase> base(owner.release());
  base.reset();
  EXPECT_EQ(Tracked::live, 0) << "the owner's destructor did not free its part";
}

// Each setter name is passed twice. The parameter types of expectSetTakesOver pick the raw-pointer
// overload for one argument and the unique_ptr overload for the other.
TEST(PlatformOwnership, SetTakesThePartOverAndFreesTheOldOne) {
  const auto variable = [] { return std::make_unique<CDDVariable>(def(1, "v", DDKind_Variable)); };
  const auto command = [] { return std::make_unique<CDDCommand>(def(2, "c", DDKind_Command)); };
  const auto menu = [] { return std::make_unique<CDDMenu>(def(3, "m", DDKind_Menu)); };
  const auto refresh = [] { return std::make_unique<CDDRefresh>(def(4, "r", DDKind_Refresh)); };
  const auto unit = [] { return std::make_unique<CDDUnit>(def(5, "u", DDKind_Unit)); };
  // expectSetTakesOver deletes every owner through std::unique_ptr<CDDBase>, so a transaction must
  // convert to CDDBase like the other owners.
  const auto transaction = [] { return std::make_unique<CDDTransaction>(1); };

  // Trailing arguments such as DDType_Unsigned, 4 and 9 go to every Counted part constructor built
  // for that setter.
  expectSetTakesOver("CDDVariable::setTypeInfo", variable(), &CDDVariable::setTypeInfo,
                     &CDDVariable::setTypeInfo, &CDDVariable::getTypeInfo, DDType_Unsigned);
  expectSetTakesOver("CDDVariable::setPreEditActions", variable(), &CDDVariable::setPreEditActions,
                     &CDDVariable::setPreEditActions, &CDDVariable::getPreEditActions);
  expectSetTakesOver("CDDVariable::setPostEditActions", variable(),
                     &CDDVariable::setPostEditActions, &CDDVariable::setPostEditActions,
                     &CDDVariable::getPostEditActions);
  expectSetTakesOver("CDDCommand::setSlot", command(), &CDDCommand::setSlot, &CDDCommand::setSlot,
                     &CDDCommand::getSlot, 4);
  expectSetTakesOver("CDDCommand::setIndex", command(), &CDDCommand::setIndex,
                     &CDDCommand::setIndex, &CDDCommand::getIndex, 9);
  expectSetTakesOver("CDDCommand::setTransactionSet", command(), &CDDCommand::setTransactionSet,
                     &CDDCommand::setTransactionSet, &CDDCommand::getTransactionSet);
  expectSetTakesOver("CDDMenu::setMenuItems", menu(), &CDDMenu::setMenuItems,
                     &CDDMenu::setMenuItems, &CDDMenu::getMenuItems);
  expectSetTakesOver("CDDMenu::setPreReadActions", menu(), &CDDMenu::setPreReadActions,
                     &CDDMenu::setPreReadActions, &CDDMenu::getPreReadActions);
  expectSetTakesOver("CDDMenu::setPreWriteActions", menu(), &CDDMenu::setPreWriteActions,
                     &CDDMenu::setPreWriteActions, &CDDMenu::getPreWriteActions);
  expectSetTakesOver("CDDMenu::setPostWriteActions", menu(), &CDDMenu::setPostWriteActions,
                     &CDDMenu::setPostWriteActions, &CDDMenu::getPostWriteActions);
  expectSetTakesOver("CDDRefresh::setReread", refresh(), &CDDRefresh::setReread,
                     &CDDRefresh::setReread, &CDDRefresh::getReread);
  expectSetTakesOver("CDDRefresh::setChanged", refresh(), &CDDRefresh::setChanged,
                     &CDDRefresh::setChanged, &CDDRefresh::getChanged);
  expectSetTakesOver("CDDUnit::setReread", unit(), &CDDUnit::setReread, &CDDUnit::setReread,
                     &CDDUnit::getReread);
  expectSetTakesOver("CDDTransaction::setRequest", transaction(), &CDDTransaction::setRequest,
                     &CDDTransaction::setRequest, &CDDTransaction::getRequest);
  expectSetTakesOver("CDDTransaction::setReply", transaction(), &CDDTransaction::setReply,
                     &CDDTransaction::setReply, &CDDTransaction::getReply);
}

// Gives a fresh receiver a fresh original, then changes and deletes the
// original: the receiver must still equal one given an untouched original.
template <typename MakeReceiver, typename MakeOriginal, typename Put, typename Change>
void expectPutCopies(const char* what, MakeReceiver makeReceiver, MakeOriginal makeOriginal,
                     Put put, Change change) {
  SCOPED_TRACE(what);
  // untouched is never changed, so expected records what a put that copies stores.
  const auto untouched = makeOriginal();
  auto expected = makeReceiver();
  put(expected, *untouched);
  auto original = makeOriginal();
  auto receiver = makeReceiver();
  put(receiver, *original);
  // A receiver equal to a fresh one means put stored nothing, and the checks after it would then
  // pass for the wrong reason.
  ASSERT_FALSE(receiver == makeReceiver()) << "the call stored nothing";
  ASSERT_TRUE(receiver == expected);
  // The change goes into the original after the put. A receiver that kept a pointer into the
  // original would now differ from expected.
  change(*original);
  EXPECT_TRUE(receiver == expected) << "changing the original changed the receiver";
  // Freeing the original catches a receiver that kept a pointer to it, as the later comparison
  // would read freed memory.
  original.reset();
  EXPECT_TRUE(receiver == expected) << "deleting the original changed the receiver";
}

// Originals are made on the heap so expectPutCopies can change them and then delete them
// independently of the receiver.
auto text(const char* t) {
  return [t] { return std::make_unique<CStrPP>(t); };
}
// Each change gives the original a value none of the makers produce, so a receiver sharing storage
// with it would stop equaling expected.
const auto changeText = [](CStrPP& s) { s.assign("changed"); };
const auto changeValue = [](CDDCommonVariant& v) { v = CDDCommonVariant("changed"); };
const auto changeDefinition = [](CDDDefinition& d) { d = def(999, "changed", DDKind_Menu); };
auto value(int v) {
  return [v] { return std::make_unique<CDDCommonVariant>(v); };
}
auto definition(std::int32_t id, const char* name) {
  return [id, name] { return std::make_unique<CDDDefinition>(def(id, name, DDKind_Method)); };
}

// Receivers are returned by value from these makers and compared directly, while originals come as
// unique_ptr so they can be reset.
TEST(PlatformOwnership, PutCopiesTextsValuesAndDefinitions) {
  const auto variable = [] { return CDDVariable(def(1, "v", DDKind_Variable)); };
  const auto method = [] { return CDDMethod(def(2, "m", DDKind_Method)); };
  const auto menu = [] { return CDDMenu(def(3, "menu", DDKind_Menu)); };
  const auto unit = [] { return CDDUnit(def(4, "u", DDKind_Unit)); };
  const auto type = [] { return CDDType(DDType_Float); };
  const auto enumerator = [] { return CDDEnumerator(); };
  const auto bit = [] { return CDDBitEnumerator(1); };

  expectPutCopies(
      "CDDVariable::putLabel", variable, text("Label  |de|Bezeichnung"),
      [](CDDVariable& v, const CStrPP& s) { v.putLabel(s); }, changeText);
  expectPutCopies(
      "CDDVariable::putHelp", variable, text("Help"),
      [](CDDVariable& v, const CStrPP& s) { v.putHelp(s); }, changeText);
  // The literal is split because a hex escape takes every following hex digit, and \xB0C would
  // otherwise be one escape.
  expectPutCopies(
      "CDDVariable::putConstantUnit", variable,
      text("\xB0"
           "C"),
      [](CDDVariable& v, const CStrPP& s) { v.putConstantUnit(s); }, changeText);
  expectPutCopies(
      "CDDMethod::putLabel", method, text("Method"),
      [](CDDMethod& m, const CStrPP& s) { m.putLabel(s); }, changeText);
  expectPutCopies(
      "CDDMethod::putHelp", method, text("Method help"),
      [](CDDMethod& m, const CStrPP& s) { m.putHelp(s); }, changeText);
  expectPutCopies(
      "CDDMenu::putLabel", menu, text("Menu"), [](CDDMenu& m, const CStrPP& s) { m.putLabel(s); },
      changeText);
  expectPutCopies(
      "CDDMenu::putHelp", menu, text("Menu help"),
      [](CDDMenu& m, const CStrPP& s) { m.putHelp(s); }, changeText);
  expectPutCopies(
      "CDDUnit::putUnit", unit, definition(7, "unit_var"),
      [](CDDUnit& u, const CDDDefinition& d) { u.putUnit(d); }, changeDefinition);
  expectPutCopies(
      "CDDType::putDisplayFormat", type, text("%G"),
      [](CDDType& t, const CStrPP& s) { t.putDisplayFormat(s); }, changeText);
  expectPutCopies(
      "CDDType::putEditFormat", type, text("2.1f"),
      [](CDDType& t, const CStrPP& s) { t.putEditFormat(s); }, changeText);
  expectPutCopies(
      "CDDType::putDefaultValue", type, value(40),
      [](CDDType& t, const CDDCommonVariant& v) { t.putDefaultValue(v); }, changeValue);
  expectPutCopies(
      "CDDType::putMinValues", type, value(-5),
      [](CDDType& t, const CDDCommonVariant& v) { t.putMinValues(0, v); }, changeValue);
  expectPutCopies(
      "CDDType::putMaxValues", type, value(60),
      [](CDDType& t, const CDDCommonVariant& v) { t.putMaxValues(0, v); }, changeValue);
  expectPutCopies(
      "CDDEnumerator::putDescription", enumerator, text("Off  |de|Aus"),
      [](CDDEnumerator& e, const CStrPP& s) { e.putDescription(s); }, changeText);
  // The original help is empty, so the stored-something check passes only if a help put empty
  // differs from help never put.
  expectPutCopies(
      "CDDEnumerator::putHelp", enumerator, text(""),
      [](CDDEnumerator& e, const CStrPP& s) { e.putHelp(s); }, changeText);
  expectPutCopies(
      "CDDBitEnumerator::putDescription", bit, text("Bit"),
      [](CDDBitEnumerator& b, const CStrPP& s) { b.putDescription(s); }, changeText);
  expectPutCopies(
      "CDDBitEnumerator::putHelp", bit, text("Bit help"),
      [](CDDBitEnumerator& b, const CStrPP& s) { b.putHelp(s); }, changeText);
  // The bit enumerator's method is an empty definition, so the stored-something check here depends
  // on a method put empty differing from none.
  expectPutCopies(
      "CDDBitEnumerator::putMethod", bit, [] { return std::make_unique<CDDDefinition>(); },
      [](CDDBitEnumerator& b, const CDDDefinition& d) { b.putMethod(d); }, changeDefinition);
  expectPutCopies(
      "CDDReference::putDefinition", [] { return CDDReference(); }, definition(8, "var"),
      [](CDDReference& r, const CDDDefinition& d) { r.putDefinition(d); }, changeDefinition);
}

TEST(PlatformOwnership, AddAndInsertCopyTheirArgument) {
  const auto makeEnumerator = [] {
    auto e = std::make_unique<CDDEnumerator>();
    e->putValue(3);
    e->putDescription("Three");
    return e;
  };
  const auto makeBit = [] {
    // Cast as in filledVariable, to get the int32 with only bit 31 set.
    auto b = std::make_unique<CDDBitEnumerator>(static_cast<std::int32_t>(0x80000000u));
    b->putDescription("Bit 31");
    b->putMethod(CDDDefinition());
    return b;
  };
  const auto makeMenuItem = [] {
    auto item = std::make_unique<CDDMenuItem>(def(10, "entry", DDKind_Variable));
    item->putQualification(kQualificationReadOnly, true);
    return item;
  };
  const auto makeDataItem = [] {
    auto item = std::make_unique<CDDDataItem>();
    item->putKind(1);
    item->putMask(0xFF);
    item->getReference()->putDefinition(def(11, "value", DDKind_Variable));
    return item;
  };
  const auto makeTransaction = [makeDataItem] {
    auto t = std::make_unique<CDDTransaction>(0);
    auto request = std::make_unique<CDDDataItemList>();
    request->Add(*makeDataItem(), -1, -1);
    t->setRequest(request.release());
    // The reply is an owned empty list, so the change below can free it through setReply(nullptr).
    t->setReply(new CDDDataItemList());
    return t;
  };

  // Each change alters a field the maker set, so the receiver stays as expected only if Add or
  // Insert copied the whole entry.
  expectPutCopies(
      "CDDEnumeratorSet::Add", [] { return CDDEnumeratorSet(); }, makeEnumerator,
      [](CDDEnumeratorSet& s, const CDDEnumerator& e) { s.Add(e); },
      [](CDDEnumerator& e) { e.putValue(4); });
  expectPutCopies(
      "CDDBitEnumeratorSet::Add", [] { return CDDBitEnumeratorSet(); }, makeBit,
      [](CDDBitEnumeratorSet& s, const CDDBitEnumerator& b) { s.Add(b); },
      [](CDDBitEnumerator& b) { b.putMethod(def(5, "meth", DDKind_Method)); });
  expectPutCopies(
      "CDDDefinitionList::Add", [] { return CDDDefinitionList(); }, definition(20, "meth_a"),
      [](CDDDefinitionList& l, const CDDDefinition& d) { l.Add(d, -1, -1); }, changeDefinition);
  expectPutCopies(
      "CDDDefinitionSet::Insert", [] { return CDDDefinitionSet(); }, definition(21, "var_a"),
      [](CDDDefinitionSet& s, const CDDDefinition& d) { s.Insert(d); }, changeDefinition);
  expectPutCopies(
      "CDDVariableDefinitionSet::Insert", [] { return CDDVariableDefinitionSet(); },
      definition(22, "var_b"),
      [](CDDVariableDefinitionSet& s, const CDDDefinition& d) { s.Insert(d); }, changeDefinition);
  expectPutCopies(
      "CDDMenuItemList::Add", [] { return CDDMenuItemList(); }, makeMenuItem,
      [](CDDMenuItemList& l, const CDDMenuItem& i) { l.Add(i, -1, -1); },
      [](CDDMenuItem& i) { i.putQualification(kQualificationReadOnly, false); });
  expectPutCopies(
      "CDDDataItemList::Add", [] { return CDDDataItemList(); }, makeDataItem,
      [](CDDDataItemList& l, const CDDDataItem& i) { l.Add(i, -1, -1); },
      [](CDDDataItem& i) { i.getReference()->putDefinition(def(12, "x", DDKind_Variable)); });
  // The change adds to the original's request and frees its reply. A set that kept the original's
  // lists would see the first change and dangle after the second.
  expectPutCopies(
      "CDDTransactionSet::Insert", [] { return CDDTransactionSet(); }, makeTransaction,
      [](CDDTransactionSet& s, const CDDTransaction& t) { s.Insert(t); },
      [makeDataItem](CDDTransaction& t) {
        t.getRequest()->Add(*makeDataItem(), -1, -1);
        t.setReply(nullptr);
      });
  expectPutCopies(
      "CDDCommand::putBlock", [] { return CDDCommand(def(30, "c", DDKind_Command)); },
      [] {
        auto block = std::make_unique<CDDBlock>(def(31, "physical_block", DDKind_Block));
        block->putNumber(1);
        return block;
      },
      [](CDDCommand& c, const CDDBlock& b) { c.putBlock(b); }, [](CDDBlock& b) { b.putNumber(2); });
  // The entry is a name and value pair; both halves are changed so that a copy of only one half
  // fails.
  expectPutCopies(
      "CVBCollection::Add", [] { return CVBCollection(); },
      [] { return std::make_unique<std::pair<CStrPP, CDDCommonVariant>>("status", 0); },
      [](CVBCollection& c, const std::pair<CStrPP, CDDCommonVariant>& e) {
        c.Add(e.first, e.second);
      },
      [](std::pair<CStrPP, CDDCommonVariant>& e) {
        e.first.assign("changed");
        e.second = CDDCommonVariant(7);
      });
}

// Entries made in place (Emplace) or moved in (Add, Insert of an rvalue)
// equal those copied in; room reserved beforehand keeps every entry where it
// was made while the list fills it.
TEST(PlatformOwnership, EntriesMadeInPlaceOrMovedInEqualCopiedOnes) {
  // The entry copied in here is compared with one emplaced and then qualified in place.
  CDDMenuItem readOnlyEntry(def(10, "entry", DDKind_Variable));
  readOnlyEntry.putQualification(kQualificationReadOnly, true);
  CDDMenuItemList copied;
  copied.Add(readOnlyEntry, -1, -1);
  // Emplace returns a reference to the stored item, so the qualification below is put on the entry
  // inside the list.
  CDDMenuItemList made;
  made.Emplace(def(10, "entry", DDKind_Variable), -1, -1)
      .putQualification(kQualificationReadOnly, true);
  EXPECT_TRUE(made == copied);

  CDDDataItem dataItem;
  dataItem.putKind(1);
  dataItem.getReference()->putDefinition(def(11, "value", DDKind_Variable));
  CDDDataItemList dataCopied;
  dataCopied.Add(dataItem, -1, -1);
  CDDDataItemList dataMoved;
  // moving is a copy, so dataItem stays intact as the source of the copied list.
  CDDDataItem moving = dataItem;
  dataMoved.Add(std::move(moving), -1, -1);
  EXPECT_TRUE(dataMoved == dataCopied);

  CDDTransaction transaction(0);
  // The unique_ptr overload of setRequest takes a new list copied from dataCopied.
  transaction.setRequest(std::make_unique<CDDDataItemList>(dataCopied));
  CDDTransactionSet transactionsCopied;
  transactionsCopied.Insert(transaction);
  CDDTransactionSet transactionsMoved;
  // The copied set was filled before transaction was moved from, so it already holds independent
  // data.
  transactionsMoved.Insert(std::move(transaction));
  EXPECT_TRUE(transactionsMoved == transactionsCopied);

  CDDEnumeratorSet enumerators;
  // Room for twenty matches the twenty Emplace calls. A reallocation while filling would move the
  // first entry and fail the address check.
  enumerators.Reserve(20);
  const CDDEnumerator* first = &enumerators.Emplace(0, "Off", "");
  for (int i = 1; i < 20; ++i) enumerators.Emplace(i, "On", "");
  EXPECT_EQ(&enumerators.items().front(), first) << "the reserved room was not used";
  CDDEnumerator off;
  off.putValue(0);
  off.putDescription("Off");
  off.putHelp("");
  // The emplaced entry, built from value 0, "Off" and empty help, must equal one built with put…
  // calls.
  EXPECT_TRUE(enumerators.items().front() == off);
  CDDBitEnumeratorSet bits;
  // The bit form of Emplace takes the value, description, help and method, matching bit0 built
  // below.
  bits.Emplace(0x1, "Bit 0", "Set when", CDDDefinition());
  CDDBitEnumerator bit0(0x1);
  bit0.putDescription("Bit 0");
  bit0.putHelp("Set when");
  bit0.putMethod(CDDDefinition());
  EXPECT_TRUE(bits.items().front() == bit0);
}

}  // namespace
}  // namespace platform_ownership_test
