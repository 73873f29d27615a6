// A host that changes under the module: Detach or Init from inside its own
// callbacks, null answers for the repository or the error reporter, and
// RegisterItems called again from inside a callback (refused, unreported).
// Run under ASan, these show any use of a host or a definition that is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/WriteEnableCode.h"
#include "tests/core_test_support.h"

namespace core_host_changes_test {
namespace {

using core_test::hostObject;
using core_test::QuietHost;

// Finds an item's id by a linear scan of the catalogue, skipping entries whose name is null so the
// string_view comparison never sees a null pointer; an unknown name fails the test and yields 0,
// the id the tests below use as illegal.
std::int32_t idOf(std::string_view name) {
  for (const CatalogueItem& item : kCatalogue) {
    if (item.name() != nullptr && item.name() == name) return item.id;
  }
  ADD_FAILURE() << "no item " << name;
  return 0;
}

// Its attributes read the access code.
const std::int32_t kPhysTagDesc = idOf("phys_tag_desc");
// Its validity reads two values; valid when both are 1.
const std::int32_t kSwitchOffDelay = idOf("manu_current_switch_off_delay");
// Registration hands the host one object for each of ids 1 to 584, and one dependency set for each
// of the 207 variables among them.
constexpr std::int32_t kRegisteredItems = 584;
constexpr std::int32_t kVariables = 207;

// QuietHost with a hook at each callback the tests use, optional null
// answers, and the messages it was told.
class CallbackHost : public QuietHost {
 public:
  // Each hook fires at most once: runOnce empties it before running it, so a test can compare it
  // with nullptr to see that the callback came.
  std::function<void()> onVariableValue;
  std::function<void()> onAddObject;
  bool nullRepository = false;
  bool nullReporter = false;
  std::vector<std::string> messages;
  int valueRequests = 0;

  // The base is still called first, so whatever it does for the request happens even when the
  // answer is forced to null.
  IItemRepository* getRepository() override {
    QuietHost::getRepository();
    return nullRepository ? nullptr : this;
  }
  IErrorReporter* getErrorReporter() override {
    QuietHost::getErrorReporter();
    return nullReporter ? nullptr : this;
  }
  void addObject(CDDObject* object) override {
    QuietHost::addObject(object);
    runOnce(onAddObject);
  }
  // The hook runs after the base has produced the value, so a Detach or Init inside it lands in
  // the middle of a request that already holds that value.
  CDDCommonVariant* getVariableValue(std::int32_t context, const CDDDefinition& item) override {
    ++valueRequests;
    CDDCommonVariant* value = QuietHost::getVariableValue(context, item);
    runOnce(onVariableValue);
    return value;
  }
  void reportError(const CStrPP& message) override {
    QuietHost::reportError(message);
    messages.push_back(message.str());
  }

 private:
  // Clearing the hook before the call means a hook that re-enters the module and reaches the same
  // callback finds it empty instead of recursing.
  static void runOnce(std::function<void()>& hook) {
    if (!hook) return;
    const std::function<void()> run = std::move(hook);
    hook = nullptr;
    run();
  }
};

// The answers of one attribute and one validity request to a host that holds still.
struct RequestAnswers {
  std::unique_ptr<CDDObject> attributes = hostObject(kPhysTagDesc);
  bool valid = false;
};

// Reference answers: one attribute and one validity request against a QuietHost that never
// changes, set to answer the given value.
RequestAnswers steadyAnswers(std::int32_t value) {
  QuietHost host;
  host.value = value;
  CAttributeCalculation module;
  module.Init(&host);
  module.RegisterItems();
  RequestAnswers answers;
  module.CalculateAttributes1(0, answers.attributes.get());
  const auto variable = hostObject(kSwitchOffDelay);
  answers.valid = module.CalculateVariableValidity(0, variable.get());
  return answers;
}

// Each case detaches from inside the first value callback; the running request must still finish
// as it would against the steady host, and the next one must make no host call at all.
TEST(HostChanges, DetachInsideARequestTakesEffectForTheNextOne) {
  const RequestAnswers steady = steadyAnswers(kWriteEnableCode);
  // With both values at 1 the rule comes out valid only when both reads reach the host, so a
  // request cut short after its first read would answer false here.
  ASSERT_TRUE(steadyAnswers(1).valid) << "the rule must read two values to be of use here";

  struct Case {
    const char* request;
    std::function<bool(CAttributeCalculation&)> run;  // true when it answered as steady
  };
  const std::vector<Case> cases = {
      {"attribute request",
       [&](CAttributeCalculation& module) {
         const auto object = hostObject(kPhysTagDesc);
         return module.CalculateAttributes7(0, object.get()) == object.get() &&
                *object == *steady.attributes;
       }},
      {"validity request",
       [&](CAttributeCalculation& module) {
         const auto object = hostObject(kSwitchOffDelay);
         return module.CalculateVariableValidity(0, object.get());
       }},
  };
  for (const Case& c : cases) {
    CallbackHost host;
    // The validity rule needs 1 to come out valid; the attribute request needs the write-enable
    // code to match the steady answer it is compared with.
    host.value = std::string(c.request) == "validity request" ? 1 : kWriteEnableCode;
    CAttributeCalculation module;
    module.Init(&host);
    module.RegisterItems();
    host.onVariableValue = [&] { module.Detach(); };
    EXPECT_TRUE(c.run(module)) << c.request << ": answered with the host it started with";
    EXPECT_EQ(host.onVariableValue, nullptr) << c.request << ": the host never called back";

    // Detached now: the next request asks the host nothing.
    const int calls = host.calls;
    const auto object = hostObject(kPhysTagDesc);
    EXPECT_EQ(module.CalculateAttributes1(0, object.get()), object.get()) << c.request;
    EXPECT_EQ(*object, *hostObject(kPhysTagDesc)) << c.request << ": unchanged";
    EXPECT_FALSE(module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get()));
    EXPECT_EQ(host.calls, calls) << c.request;
  }
}

// Re-Init from inside the first value read: that request keeps reading both its values from the
// first host, and only the next request reads both from the second.
TEST(HostChanges, InitWithAnotherHostInsideARequestTakesEffectForTheNextOne) {
  CallbackHost first;
  CallbackHost second;
  first.value = second.value = 1;
  CAttributeCalculation module;
  module.Init(&first);
  module.RegisterItems();
  first.onVariableValue = [&] { module.Init(&second); };
  EXPECT_TRUE(module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get()));
  EXPECT_EQ(first.valueRequests, 2) << "both values from the host the request started with";
  EXPECT_EQ(second.valueRequests, 0);
  EXPECT_TRUE(module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get()));
  EXPECT_EQ(first.valueRequests, 2);
  EXPECT_EQ(second.valueRequests, 2);
}

// Detaching at the first addObject does not stop registration: every item and dependency set is
// still handed over and every definition exists, and only then is the module detached.
TEST(HostChanges, DetachDuringRegistrationFinishesItThenDetaches) {
  CallbackHost host;
  CAttributeCalculation module;
  module.Init(&host);
  host.onAddObject = [&] { module.Detach(); };
  module.RegisterItems();
  EXPECT_EQ(host.addObjects, kRegisteredItems);
  EXPECT_EQ(host.dependencySets, kVariables);
  for (std::int32_t id = 1; id <= kRegisteredItems; ++id) {
    ASSERT_NE(AttributeCalculationProbe::definition(module, id), nullptr) << id;
  }
  const int calls = host.calls;
  EXPECT_FALSE(module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get()));
  EXPECT_EQ(host.calls, calls) << "detached once registration ended";

  // Attached again, it serves.
  host.value = 1;
  // Init again without registering: the definitions made before serve the new attachment.
  module.Init(&host);
  EXPECT_TRUE(module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get()));
}

// With a null repository registration hands over nothing and reads no value, yet the module builds
// its own definitions and answers requests as for a host with no values.
TEST(HostChanges, ANullRepositoryGetsNothingAndGivesNoValues) {
  CallbackHost host;
  host.nullRepository = true;
  CAttributeCalculation module;
  module.Init(&host);
  module.RegisterItems();
  EXPECT_EQ(host.addObjects, 0);
  EXPECT_EQ(host.dependencySets, 0);
  EXPECT_EQ(host.valueRequests, 0);
  // The definitions are the module's own: it serves, as for a host without values.
  for (std::int32_t id = 1; id <= kRegisteredItems; ++id) {
    ASSERT_NE(AttributeCalculationProbe::definition(module, id), nullptr) << id;
  }
  const auto object = hostObject(kPhysTagDesc);
  EXPECT_EQ(module.CalculateAttributes1(0, object.get()), object.get());
  const auto* variable = dynamic_cast<const CDDVariable*>(object.get());
  ASSERT_NE(variable, nullptr);
  // Without the access code the attribute function leaves phys_tag_desc readable but not writable.
  EXPECT_EQ(variable->getHandling(DDHandling_Write), std::optional<bool>(false));
  EXPECT_EQ(variable->getHandling(DDHandling_Read), std::optional<bool>(true));
  EXPECT_FALSE(module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get()));
  EXPECT_EQ(host.valueRequests, 0);
}

// Every item function, not just the ones above: commands ask for the block
// object, menus and variables for values, methods for their context.
TEST(HostChanges, EveryItemAnswersAHostWithoutARepository) {
  CallbackHost host;
  CAttributeCalculation module;
  module.Init(&host);
  module.RegisterItems();
  // Nulling the repository only after registration leaves the definitions registered but makes
  // every item function, of every kind, meet the null answer; zero value requests shows none of
  // them reads past it.
  host.nullRepository = true;
  for (std::int32_t id = 1; id <= kRegisteredItems; ++id) {
    const auto object = hostObject(id);
    EXPECT_EQ(module.CalculateAttributes1(0, object.get()), object.get()) << kCatalogue[id].name();
    switch (kCatalogue[id].kind) {
      case DDKind_Variable:
        module.CalculateVariableValidity(0, object.get());
        break;
      case DDKind_Menu:
        module.CalculateMenuValidity(0, object.get());
        break;
      case DDKind_Method:
        module.CalculateMethodValidity(0, object.get());
        module.ExecuteMethod(0, object.get(), 0, false);
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(host.valueRequests, 0);
}

// Id 0 is illegal for every request: validity is false and execution answers -1, and with a null
// reporter no message reaches reportError.
TEST(HostChanges, ANullErrorReporterIsToldNothing) {
  CallbackHost host;
  host.nullReporter = true;
  CAttributeCalculation module;
  module.Init(&host);
  module.RegisterItems();
  const auto illegal = hostObject(0);
  EXPECT_FALSE(module.CalculateVariableValidity(0, illegal.get()));
  EXPECT_FALSE(module.CalculateMenuValidity(0, illegal.get()));
  EXPECT_FALSE(module.CalculateMethodValidity(0, illegal.get()));
  EXPECT_EQ(module.ExecuteMethod(0, illegal.get(), 0, false), -1);
  EXPECT_TRUE(host.messages.empty());
}

// A nested RegisterItems, from addObject during registration or from a value read during a
// request, must be ignored without a message and leave the definitions as they were.
TEST(HostChanges, RegisterItemsFromInsideACallbackIsRefusedAndChangesNothing) {
  struct Case {
    const char* during;
    std::function<void(CAttributeCalculation&, CallbackHost&)> arm;
    std::function<void(CAttributeCalculation&)> run;
  };
  const std::vector<Case> cases = {
      {"registration",
       [](CAttributeCalculation& module, CallbackHost& host) {
         host.onAddObject = [&] { module.RegisterItems(); };
       },
       [](CAttributeCalculation& module) { module.RegisterItems(); }},
      {"attribute request",
       [](CAttributeCalculation& module, CallbackHost& host) {
         host.onVariableValue = [&] { module.RegisterItems(); };
       },
       [](CAttributeCalculation& module) {
         module.CalculateAttributes1(0, hostObject(kPhysTagDesc).get());
       }},
      {"validity request",
       [](CAttributeCalculation& module, CallbackHost& host) {
         host.onVariableValue = [&] { module.RegisterItems(); };
       },
       [](CAttributeCalculation& module) {
         module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get());
       }},
  };
  for (const Case& c : cases) {
    CallbackHost host;
    host.value = 1;
    CAttributeCalculation module;
    module.Init(&host);
    // The registration case starts unregistered so its run is the first registration; before[1]
    // being null marks that case below.
    if (std::string(c.during) != "registration") module.RegisterItems();
    std::vector<const CDDDefinition*> before;
    for (std::int32_t id = 0; id <= kRegisteredItems; ++id) {
      before.push_back(AttributeCalculationProbe::definition(module, id));
    }
    const int addObjectsBefore = host.addObjects;
    c.arm(module, host);
    c.run(module);
    EXPECT_EQ(host.messages, std::vector<std::string>{}) << c.during << ": refused silently";
    // The bool becomes 0 or 1: 584 handovers when the run itself is the first registration, none
    // when registration had already happened, so the nested call adds none.
    EXPECT_EQ(host.addObjects - addObjectsBefore, kRegisteredItems * (before[1] == nullptr))
        << c.during << ": every item handed over once, or none";
    for (std::int32_t id = 1; id <= kRegisteredItems; ++id) {
      const CDDDefinition* definition = AttributeCalculationProbe::definition(module, id);
      ASSERT_NE(definition, nullptr) << c.during << ", id " << id;
      // When registration preceded the run, every definition pointer must be the very one seen
      // before, so the nested call replaced nothing.
      if (before[1] != nullptr) {
        ASSERT_EQ(definition, before[static_cast<std::size_t>(id)]) << c.during << ", id " << id;
      }
    }
    // Still serving, with the same answers.
    EXPECT_TRUE(module.CalculateVariableValidity(0, hostObject(kSwitchOffDelay).get())) << c.during;
  }
}

}  // namespace
}  // namespace core_host_changes_test
