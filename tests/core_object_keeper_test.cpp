// The object keeper: every kept object deleted exactly once, newest first,
// also while an exception passes, and never lost when keeping it fails.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ObjectKeeper.h"
#include "tests/core_allocation_hook.h"

namespace core_object_keeper_test {
namespace {

// Writes its name into the log when it is deleted.
class Logged : public CDDBase {
 public:
  Logged(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  ~Logged() override { m_log.push_back(m_name); }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

TEST(ObjectKeeper, DeletesEveryKeptObjectOnceNewestFirst) {
  struct Case {
    std::vector<std::string> kept;  // "" keeps a null pointer
    Log deleted;
  };
  std::vector<Case> cases = {
      {{}, {}},
      {{"a"}, {"a"}},
      {{"a", "b", "c"}, {"c", "b", "a"}},
      {{"a", "", "b"}, {"b", "a"}},
      {{"", "a"}, {"a"}},
      {{"a", ""}, {"a"}},
  };
  // Beyond the reserved room, with a null pointer on each side of its end.
  Case beyond;
  for (int i = 0; i < CObjectKeeper::kReservedRoom + 3; ++i) {
    const bool null =
        i == CObjectKeeper::kReservedRoom - 1 || i == CObjectKeeper::kReservedRoom + 1;
    beyond.kept.push_back(null ? "" : std::to_string(i));
    if (!null) beyond.deleted.insert(beyond.deleted.begin(), std::to_string(i));
  }
  cases.push_back(beyond);
  for (const Case& c : cases) {
    Log log;
    {
      CObjectKeeper keeper;
      for (const std::string& name : c.kept) {
        Logged* object = name.empty() ? nullptr : new Logged(name, log);
        EXPECT_EQ(keeper.keep(object), object);
      }
      EXPECT_TRUE(log.empty()) << "kept objects must live until the keeper goes";
    }
    EXPECT_EQ(log, c.deleted) << "after keeping " << ::testing::PrintToString(c.kept);
  }
}

TEST(ObjectKeeper, ReleasesWhileAnExceptionPasses) {
  Log log;
  const auto keepThenThrow = [&log] {
    CObjectKeeper keeper;
    keeper.keep(new Logged("a", log));
    keeper.keep(new Logged("b", log));
    throw std::runtime_error("host failed");
  };
  EXPECT_THROW(keepThenThrow(), std::runtime_error);
  EXPECT_EQ(log, (Log{"b", "a"}));
}

// The reserved room holds more than any item function keeps.
TEST(ObjectKeeper, ReservedRoomCostsNoAllocationAndEachObjectBeyondItOne) {
  Log log;
  CObjectKeeper keeper;
  for (int i = 0; i < CObjectKeeper::kReservedRoom; ++i) {
    auto* object = new Logged(std::to_string(i), log);
    const allocation_hook::Balance reserved;
    keeper.keep(object);
    EXPECT_EQ(reserved.live(), 0) << "object " << i;
  }
  for (int i = 0; i < 3; ++i) {
    auto* object = new Logged("beyond", log);
    const allocation_hook::Balance beyond;
    keeper.keep(object);
    EXPECT_EQ(beyond.live(), i == 0 ? 0 : 1) << "object " << i << " beyond the room";
  }
}

// A keeper that cannot make room for an object still owns it: the object is
// deleted before the allocation failure goes on, and the earlier ones stay.
TEST(ObjectKeeper, DeletesTheObjectWhenMakingRoomForItFails) {
  Log log;
  {
    CObjectKeeper keeper;
    for (int i = 0; i < CObjectKeeper::kReservedRoom; ++i) keeper.keep(nullptr);
    keeper.keep(new Logged("a", log));
    auto* b = new Logged("b", log);
    allocation_hook::failAllocation(1);
    EXPECT_THROW(keeper.keep(b), std::bad_alloc);
    allocation_hook::disarm();
    EXPECT_EQ(log, (Log{"b"})) << "the object the keeper could not hold";
    keeper.keep(new Logged("c", log));
  }
  EXPECT_EQ(log, (Log{"b", "c", "a"}));
}

}  // namespace
}  // namespace core_object_keeper_test
