// One module object used by several host threads at once. Requests only
// read the object's tables and host pointer, so concurrent requests answer
// as a lone one does, and Detach, Init and RegisterItems work afterwards.
// Built alone under ThreadSanitizer (DD_SANITIZE=thread), these show any
// write that the threads race on.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <memory>
#include <semaphore>
#include <thread>

#include "tests/IdleMethodContext.h"
#include "tests/core_test_support.h"

namespace core_threads_test {
namespace {

using core_test::hostObject;

// Every method run ends with this result.
class IdleMethodContext final : public core_test::IdleMethodContext {
 public:
  static constexpr int kResult = 7;
  int getResult() override { return kResult; }
};

// A host that several threads may call at once: every value is 1 and its
// counters are atomic. When armed, the first value request waits at a gate
// until the test lets it through.
class SharedHost : public core_test::CountingHost<std::atomic<int>> {
 public:
  std::atomic<int> messages{0};
  std::atomic<bool> gateArmed{false};
  std::binary_semaphore atGate{0};
  std::binary_semaphore throughGate{0};

  IMethodContext* createMethodContext(std::int32_t) override {
    ++calls;
    return new IdleMethodContext;
  }
  CDDCommonVariant* getVariableValue(std::int32_t, const CDDDefinition&) override {
    ++calls;
    if (gateArmed.exchange(false)) {
      atGate.release();
      throughGate.acquire();
    }
    return new CDDCommonVariant(1);
  }
  void reportError(const CStrPP&) override {
    ++calls;
    ++messages;
  }
};

// Its attributes read a value; its validity reads two (valid when both are 1).
constexpr ItemId kAttributeItem = ItemId::phys_tag_desc;
constexpr ItemId kValidityItem = ItemId::manu_current_switch_off_delay;
// Its attributes ask for its own validity; its body reads and assigns.
constexpr ItemId kMethod = ItemId::meth_changed_manu_unit_display_ORV;

// One attribute, validity and execute request each, as the module answered.
struct RoundAnswers {
  std::unique_ptr<CDDObject> attributes;
  std::unique_ptr<CDDObject> methodAttributes;
  bool valid;
  int executed;

  bool operator==(const RoundAnswers& other) const {
    return *attributes == *other.attributes && *methodAttributes == *other.methodAttributes &&
           valid == other.valid && executed == other.executed;
  }
};

RoundAnswers request(CAttributeCalculation& module) {
  RoundAnswers answers{hostObject(idOf(kAttributeItem)), hostObject(idOf(kMethod)), false, 0};
  module.CalculateAttributes3(0, answers.attributes.get());
  module.CalculateAttributes11(0, answers.methodAttributes.get());
  answers.valid = module.CalculateVariableValidity(0, hostObject(idOf(kValidityItem)).get());
  answers.executed = module.ExecuteMethod(0, hostObject(idOf(kMethod)).get(), 0, false);
  return answers;
}

// What a request answers without a host: objects unchanged, invalid, -1.
RoundAnswers detachedAnswers() {
  return {hostObject(idOf(kAttributeItem)), hostObject(idOf(kMethod)), false, -1};
}

TEST(Threads, TwoThreadsRequestingOnOneObjectLeaveDetachInitAndRegistrationWorking) {
  SharedHost first;
  SharedHost second;
  CAttributeCalculation module;
  module.Init(&first);
  module.RegisterItems();
  const RoundAnswers alone = request(module);
  ASSERT_TRUE(alone.valid);
  ASSERT_EQ(alone.executed, IdleMethodContext::kResult);

  constexpr int kRounds = 2000;
  std::atomic<int> differing{0};
  const auto requestRounds = [&] {
    for (int round = 0; round < kRounds; ++round) {
      if (!(request(module) == alone)) ++differing;
    }
  };
  {
    std::jthread one(requestRounds);
    std::jthread other(requestRounds);
  }
  EXPECT_EQ(differing, 0) << "answers that differ from a lone request's";

  module.Detach();
  const int firstCalls = first.calls;
  EXPECT_TRUE(request(module) == detachedAnswers()) << "detached: nothing computed";
  EXPECT_EQ(first.calls, firstCalls) << "detached: the old host is not called";

  module.Init(&second);
  EXPECT_TRUE(request(module) == alone) << "the new host's values";
  EXPECT_EQ(first.calls, firstCalls);
  EXPECT_GT(second.calls, 0);

  module.RegisterItems();
  EXPECT_EQ(second.addObjects, kItemCount);
  EXPECT_TRUE(request(module) == alone) << "served after registering again";
  EXPECT_EQ(first.messages + second.messages, 0);
}

// The first Init of a fresh object, made by two threads at once, leaves it
// serving as a lone Init does.
TEST(Threads, TwoThreadsMakingTheFirstInitAtOnceLeaveTheObjectServing) {
  SharedHost host;
  CAttributeCalculation lone;
  lone.Init(&host);
  lone.RegisterItems();
  const RoundAnswers alone = request(lone);

  CAttributeCalculation module;
  std::latch bothReady(2);
  const auto firstInit = [&] {
    bothReady.arrive_and_wait();
    module.Init(&host);
  };
  {
    std::jthread one(firstInit);
    std::jthread other(firstInit);
  }
  module.RegisterItems();
  EXPECT_TRUE(request(module) == alone);
  EXPECT_EQ(host.messages, 0);
}

// "From inside a callback" is per thread: a Detach or Init from a thread that
// is inside no request takes effect for the next request at once, while a
// request that another thread is running keeps the host it started with.
TEST(Threads, HostChangesFromAThreadOutsideARequestTakeEffectAtOnce) {
  SharedHost first;
  SharedHost second;
  CAttributeCalculation module;
  module.Init(&first);
  module.RegisterItems();
  first.gateArmed = true;
  bool runningValid = false;
  std::jthread running([&] {
    runningValid = module.CalculateVariableValidity(0, hostObject(idOf(kValidityItem)).get());
  });
  first.atGate.acquire();  // the running request is inside its first value read

  module.Detach();
  const int firstCalls = first.calls;
  EXPECT_TRUE(request(module) == detachedAnswers()) << "Detach took effect at once";
  module.Init(&second);
  EXPECT_TRUE(request(module).valid) << "Init took effect at once";
  const int secondCalls = second.calls;
  EXPECT_GT(secondCalls, 0);
  EXPECT_EQ(first.calls, firstCalls);

  first.throughGate.release();
  running.join();
  EXPECT_TRUE(runningValid);
  EXPECT_EQ(first.calls, firstCalls + 2) << "its second value read from the host it started with";
  EXPECT_EQ(second.calls, secondCalls);
}

}  // namespace
}  // namespace core_threads_test
