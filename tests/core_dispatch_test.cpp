// The entry points with ids and states a host should not send: every
// answer defined, every message exact, nothing called through null.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "host/ReferenceHost.h"
#include "tests/core_test_support.h"

namespace core_dispatch_test {
namespace {

using ddhost::Operation;

using AttributeEntry = CDDObject* (IAttributeCalculation::*)(std::int32_t, CDDObject*);
// The 18 attribute entry points as member pointers on the interface, so every call through them
// goes through the same virtual interface the host uses; an entry's index plus one is its number
// in the failure messages.
const std::vector<AttributeEntry> kAttributeEntries = {
    &IAttributeCalculation::CalculateAttributes1,  &IAttributeCalculation::CalculateAttributes2,
    &IAttributeCalculation::CalculateAttributes3,  &IAttributeCalculation::CalculateAttributes4,
    &IAttributeCalculation::CalculateAttributes5,  &IAttributeCalculation::CalculateAttributes6,
    &IAttributeCalculation::CalculateAttributes7,  &IAttributeCalculation::CalculateAttributes8,
    &IAttributeCalculation::CalculateAttributes9,  &IAttributeCalculation::CalculateAttributes10,
    &IAttributeCalculation::CalculateAttributes11, &IAttributeCalculation::CalculateAttributes12,
    &IAttributeCalculation::CalculateAttributes13, &IAttributeCalculation::CalculateAttributes14,
    &IAttributeCalculation::CalculateAttributes15, &IAttributeCalculation::CalculateAttributes16,
    &IAttributeCalculation::CalculateAttributes17, &IAttributeCalculation::CalculateAttributes18,
};

// Every reported message starts with this exact text, spaces included, and the tests compare
// messages byte for byte.
const std::string kPrefix = ":   0,  0 : ";
// Unlike the validity messages, the execute message names no object.
const std::string kExecuteMessage = ":   0,  0 : illegal method ID (execute)";

// For example, "Menu" and "manu_mode" give the full text that the test of ids of another kind also
// checks literally.
std::string validityMessage(const std::string& operation, const std::string& name) {
  return kPrefix + "illegal object ID (calculate " + operation + " validity) for object " + name;
}

// The lifecycle points at which the module is probed; Detached means Init and RegisterItems both
// ran before Detach.
enum class State { BeforeInit, InitOnly, Registered, Detached };

const char* describe(State state) {
  switch (state) {
    case State::BeforeInit:
      return "before Init";
    case State::InitOnly:
      return "after Init, before RegisterItems";
    case State::Registered:
      return "registered";
    case State::Detached:
      return "after Detach";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}

// The module's object in a chosen state, with the reference host as its host.
struct Module {
  // The steps run in their required order, Init before RegisterItems before Detach, and each state
  // includes the steps of the states before it.
  explicit Module(State state) {
    if (state != State::BeforeInit) calculation.Init(&host);
    if (state == State::Registered || state == State::Detached) calculation.RegisterItems();
    if (state == State::Detached) calculation.Detach();
    // Calls made during setup are cleared, so each test sees only the calls its own entry points
    // cause.
    host.clearCalls();
  }
  // Messages reported since the last call.
  std::vector<std::string> newErrors() {
    // Copies the messages from index seen onward and then moves seen to the end, so a second call
    // with no new reports returns an empty list; this relies on the host's list only growing.
    std::vector<std::string> errors(host.errors().begin() + static_cast<std::ptrdiff_t>(seen),
                                    host.errors().end());
    seen = host.errors().size();
    return errors;
  }

  ddhost::ReferenceHost host;
  CAttributeCalculation calculation;
  std::size_t seen = 0;
};

TEST(Dispatch, IllegalIdsAtEveryEntryPointInEveryState) {
  struct Case {
    std::int32_t id;
    bool reported;  // illegal for the validity and execute operations
  };
  // Negative ids are answered without a message, while 0 and ids from 585 upward are reported;
  // both groups must still get defined answers.
  const std::vector<Case> ids = {
      {-1, false}, {INT_MIN, false}, {0, true}, {585, true}, {INT_MAX, true}};
  for (const State state :
       {State::BeforeInit, State::InitOnly, State::Registered, State::Detached}) {
    Module fresh(state);
    // Only these two states have a host attached, so before Init and after Detach no message can
    // be reported, even for a reported id.
    const bool hostSet = state == State::InitOnly || state == State::Registered;
    IAttributeCalculation& module = fresh.calculation;
    for (const Case& c : ids) {
      const std::string where = std::string(describe(state)) + ", id " + std::to_string(c.id);
      // Two objects built alike: one goes to the entry points, and the other shows that they left
      // it unchanged.
      const auto object = core_test::hostObject(c.id);
      const auto untouched = core_test::hostObject(c.id);
      for (std::size_t entry = 0; entry < kAttributeEntries.size(); ++entry) {
        // Every entry must return the object it was given, in every state and for every illegal
        // id.
        EXPECT_EQ((module.*kAttributeEntries[entry])(3, object.get()), object.get())
            << "CalculateAttributes" << entry + 1 << ", " << where;
      }
      EXPECT_TRUE(*object == *untouched) << where;
      // For an illegal id the attribute entry points neither report nor read anything.
      EXPECT_TRUE(fresh.host.calls().empty()) << "attribute entry points, " << where;

      std::vector<std::string> expected;
      // Four messages in call order. The three validity checks name the object no_such_item for
      // every illegal id, so the name comes from the object rather than the catalogue, and the
      // execute message follows.
      if (hostSet && c.reported) {
        expected = {validityMessage("Variable", "no_such_item"),
                    validityMessage("Method", "no_such_item"),
                    validityMessage("Menu", "no_such_item"), kExecuteMessage};
      }
      EXPECT_FALSE(module.CalculateVariableValidity(3, object.get())) << where;
      EXPECT_FALSE(module.CalculateMethodValidity(3, object.get())) << where;
      EXPECT_FALSE(module.CalculateMenuValidity(3, object.get())) << where;
      EXPECT_EQ(module.ExecuteMethod(3, object.get(), 1, true), -1) << where;
      EXPECT_EQ(fresh.newErrors(), expected) << where;
      // With a host and a reported id that is 4 messages and 8 calls; otherwise both counts are
      // zero.
      EXPECT_EQ(fresh.host.calls().size(), 2 * expected.size())
          << "one getErrorReporter and one reportError per message, " << where;
      // Clearing after each id keeps the next id's call count independent; newErrors keeps its own
      // position in the error list.
      fresh.host.clearCalls();
    }
  }
}

TEST(Dispatch, AnIdOfAnotherKindIsReportedWithTheObjectsName) {
  Module module(State::Registered);
  CAttributeCalculation& calculation = module.calculation;
  // Each object has a legal id of a kind the called operation does not accept: a variable for the
  // menu check, a menu for the method check, a method for the menu check and a command for the
  // variable check.
  const auto manuMode = core_test::hostObject(222);  // a variable
  const auto menu = core_test::hostObject(66);       // Menu_CommError
  const auto method = core_test::hostObject(74);     // CommError_IgnoreAllErrors
  const auto command = core_test::hostObject(2);     // read__KSB__phys_device_man_id
  EXPECT_FALSE(calculation.CalculateMenuValidity(0, manuMode.get()));
  EXPECT_FALSE(calculation.CalculateMethodValidity(0, menu.get()));
  EXPECT_FALSE(calculation.CalculateMenuValidity(0, method.get()));
  EXPECT_FALSE(calculation.CalculateVariableValidity(0, command.get()));
  // ExecuteMethod on a variable gives the execute message, which carries no name.
  EXPECT_EQ(calculation.ExecuteMethod(0, manuMode.get(), 0, false), -1);
  // Messages arrive in the order of the calls, and each names the item that the object's id refers
  // to.
  EXPECT_EQ(module.host.errors(), (std::vector<std::string>{
                                      validityMessage("Menu", "manu_mode"),
                                      validityMessage("Method", "Menu_CommError"),
                                      validityMessage("Menu", "CommError_IgnoreAllErrors"),
                                      validityMessage("Variable", "read__KSB__phys_device_man_id"),
                                      kExecuteMessage,
                                  }));
  // Pins the full text once, so a change to validityMessage cannot shift both sides of the
  // comparisons above together.
  EXPECT_EQ(module.host.errors()[0],
            ":   0,  0 : illegal object ID (calculate Menu validity) for object manu_mode");
}

TEST(Dispatch, ALegalIdIsAnsweredSilentlyOnlyOnceRegistered) {
  // In the three states other than registered, even a legal id gets false or -1. Unlike an illegal
  // id after Init, it is not reported: the host sees no call at all.
  for (const State state : {State::BeforeInit, State::InitOnly, State::Detached}) {
    Module fresh(state);
    const auto variable = core_test::hostObject(222);  // manu_mode: always valid
    const auto menu = core_test::hostObject(66);
    const auto method = core_test::hostObject(74);
    const auto unit = core_test::hostObject(430);
    const auto untouched = core_test::hostObject(430);
    EXPECT_FALSE(fresh.calculation.CalculateVariableValidity(0, variable.get())) << describe(state);
    EXPECT_FALSE(fresh.calculation.CalculateMenuValidity(0, menu.get())) << describe(state);
    EXPECT_FALSE(fresh.calculation.CalculateMethodValidity(0, method.get())) << describe(state);
    EXPECT_EQ(fresh.calculation.ExecuteMethod(0, method.get(), 0, false), -1) << describe(state);
    // The unit relation object is returned as given and stays equal to its twin.
    EXPECT_EQ(fresh.calculation.CalculateAttributes5(0, unit.get()), unit.get());
    EXPECT_TRUE(*unit == *untouched) << describe(state);
    EXPECT_TRUE(fresh.host.calls().empty()) << describe(state);
  }
  // Once registered, the same ids answer true and produce no message.
  Module module(State::Registered);
  const auto variable = core_test::hostObject(222);
  const auto menu = core_test::hostObject(66);
  const auto method = core_test::hostObject(74);
  EXPECT_TRUE(module.calculation.CalculateVariableValidity(0, variable.get()));
  EXPECT_TRUE(module.calculation.CalculateMenuValidity(0, menu.get()));
  EXPECT_TRUE(module.calculation.CalculateMethodValidity(0, method.get()));
  EXPECT_TRUE(module.host.errors().empty());
}

TEST(Dispatch, AnObjectOfAnotherClassOrNoObjectComesBackUnchanged) {
  Module module(State::Registered);
  CAttributeCalculation& calculation = module.calculation;
  ddhost::ReferenceHost& host = module.host;
  // The ids of the block and the relations on objects of the wrong class.
  for (const std::int32_t id : {139, 292, 300, 430, 431}) {
    // The block, the two refresh items and the two unit relations are not variables, yet each is
    // wrapped in a CDDVariable here; the entry point must return it untouched rather than fill it.
    CDDVariable wrong(CDDDefinition(id, kCatalogue[id].name(), kCatalogue[id].kind));
    const CDDVariable untouched = wrong;
    EXPECT_EQ(calculation.CalculateAttributes1(0, &wrong), &wrong) << kCatalogue[id].name();
    EXPECT_TRUE(wrong == untouched) << kCatalogue[id].name();
  }
  // A null object gets the same defined answers as an object of the wrong class, and the empty
  // call list shows that it is not reported to the host.
  EXPECT_EQ(calculation.CalculateAttributes1(0, nullptr), nullptr);
  EXPECT_FALSE(calculation.CalculateVariableValidity(0, nullptr));
  EXPECT_FALSE(calculation.CalculateMethodValidity(0, nullptr));
  EXPECT_FALSE(calculation.CalculateMenuValidity(0, nullptr));
  EXPECT_EQ(calculation.ExecuteMethod(0, nullptr, 0, false), -1);
  EXPECT_TRUE(host.calls().empty());
}

// A host may hand over objects of its own classes derived from the model's:
// they are filled as objects of the item's class are.
TEST(Dispatch, AnObjectOfAClassDerivedFromTheItemsIsFilledAsTheItemsClass) {
  // The derived class adds nothing, so once filled, its variable part must equal the reference
  // filled as a plain CDDVariable.
  struct HostVariable final : CDDVariable {
    using CDDVariable::CDDVariable;
  };
  Module module(State::Registered);
  // manu_mode is given the value 0 for the same first argument 4 used in the calls below, so both
  // fillings read the same value.
  module.host.setValue(4, "manu_mode", 0);
  const auto reference = core_test::hostObject(static_cast<std::int32_t>(ItemId::manu_mode));
  module.calculation.CalculateAttributes1(4, reference.get());
  // An ASSERT rather than an EXPECT, because without a filled reference the comparison below would
  // prove nothing.
  ASSERT_EQ(reference->getAttributesAvailable(), std::optional<bool>(true));
  HostVariable derived(reference->getcDefinition());
  EXPECT_EQ(module.calculation.CalculateAttributes1(4, &derived), &derived);
  // Copying into a CDDVariable slices away the derived part, so the comparison covers only what
  // the model class holds.
  const CDDVariable filled = derived;  // the variable part alone
  EXPECT_TRUE(filled == *reference);
}

TEST(Dispatch, EveryAttributeEntryPointRunsTheSameItemFunction) {
  Module module(State::Registered);
  CAttributeCalculation& calculation = module.calculation;
  ddhost::ReferenceHost& host = module.host;
  host.setValue(4, "manu_mode", 0);
  // Unit relation 430 is filled once through the first entry as a reference. Each entry must then
  // fill a fresh object identically, which shows that no entry runs a different function or
  // depends on an earlier call.
  const auto reference = core_test::hostObject(430);
  calculation.CalculateAttributes1(4, reference.get());
  ASSERT_EQ(reference->getAttributesAvailable(), std::optional<bool>(true));
  for (std::size_t entry = 0; entry < kAttributeEntries.size(); ++entry) {
    const auto unit = core_test::hostObject(430);
    // The call goes through the interface reference, as the host's call would.
    IAttributeCalculation& module = calculation;
    EXPECT_EQ((module.*kAttributeEntries[entry])(4, unit.get()), unit.get());
    EXPECT_TRUE(*unit == *reference) << "CalculateAttributes" << entry + 1;
  }
}

TEST(Dispatch, InitStoresTheSameFunctionsAgainAndANewHostServes) {
  Module module(State::Registered);
  CAttributeCalculation& calculation = module.calculation;
  ddhost::ReferenceHost& host = module.host;
  std::vector<bool> stored;
  // Records, indexed by id from 0 through kItemCount, whether a function is stored; of the ids
  // checked, the block, refresh and unit items must have one, and id 0 must have none.
  for (std::int32_t id = 0; id <= kItemCount; ++id) {
    stored.push_back(AttributeCalculationProbe::hasAttributeFunction(calculation, id));
  }
  EXPECT_FALSE(stored[0]);
  for (const std::int32_t id : {139, 292, 300, 430, 431}) EXPECT_TRUE(stored[id]) << id;

  // Detach keeps the module ready. A later Init with a second host, without RegisterItems, must
  // leave the same table of functions.
  calculation.Detach();
  EXPECT_TRUE(calculation.IsReady());
  ddhost::ReferenceHost second;
  calculation.Init(&second);
  for (std::int32_t id = 0; id <= kItemCount; ++id) {
    EXPECT_EQ(AttributeCalculationProbe::hasAttributeFunction(calculation, id), stored[id]) << id;
  }
  const auto unit = core_test::hostObject(431);
  // Filling unit 431 shows that the new host serves; the first host's call list, cleared at
  // construction, must stay empty.
  calculation.CalculateAttributes2(0, unit.get());
  EXPECT_EQ(unit->getAttributesAvailable(), std::optional<bool>(true));
  EXPECT_TRUE(host.calls().empty()) << "the detached host is not called";
}

// IsReady is true even before Init, so it does not signal that a host is attached or that items
// are registered.
TEST(Readiness, IsReadyInEveryState) {
  core_test::QuietHost host;
  CAttributeCalculation calculation;
  EXPECT_TRUE(calculation.IsReady());
  calculation.Init(&host);
  EXPECT_TRUE(calculation.IsReady());
  calculation.RegisterItems();
  EXPECT_TRUE(calculation.IsReady());
  calculation.Detach();
  EXPECT_TRUE(calculation.IsReady());
}

}  // namespace
}  // namespace core_dispatch_test
