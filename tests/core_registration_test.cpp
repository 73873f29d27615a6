// Registration as the host sees it: the items, their objects and classes,
// the command transaction sets and the dependency sets, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "host/ReferenceHost.h"
#include "tests/core_allocation_hook.h"
#include "tests/core_test_support.h"

namespace core_registration_test {
namespace {

using ddhost::HandedOver;
using ddhost::HostCall;
using ddhost::Operation;

class Registration : public ::testing::Test {
 protected:
  // Each test gets a fresh host that has loaded the module, so every test starts with one
  // registration already in the host's call log and repository.
  void SetUp() override { host.load(DD_MODULE_PATH); }

  // Copies only the slice of the call log that the host marks as registration, so calls made while
  // loading outside registration are not counted. The indices are cast to ptrdiff_t because
  // iterator arithmetic takes a signed distance.
  std::vector<HostCall> registrationCalls() const {
    return {host.calls().begin() + static_cast<std::ptrdiff_t>(host.registrationCallsBegin()),
            host.calls().begin() + static_cast<std::ptrdiff_t>(host.registrationCallsEnd())};
  }
  // Filters the repository's hand-over log by operation and keeps its order, which the tests
  // compare against expected sequences.
  std::vector<const HandedOver*> handedOver(Operation operation) const {
    std::vector<const HandedOver*> found;
    for (const HandedOver& entry : host.repository().handedOver()) {
      if (entry.operation == operation) found.push_back(&entry);
    }
    return found;
  }

  ddhost::ReferenceHost host;
};

// The order of kinds in which the lists hand the items over.
int listPosition(enumDDObjectKind kind) {
  // Blocks come first, then variables, commands, menus and methods. Every other kind, such as
  // refresh and unit relations, shares the last place, so those items stay in id order among
  // themselves.
  switch (kind) {
    case DDKind_Block:
      return 0;
    case DDKind_Variable:
      return 1;
    case DDKind_Command:
      return 2;
    case DDKind_Menu:
      return 3;
    case DDKind_Method:
      return 4;
    default:
      return 5;  // the relations
  }
}

// The expected order is ids 1 to kItemCount, stably sorted by listPosition of their kind. Items of
// one kind therefore keep ascending ids. For example, variable 583 sorts before command 2 because
// variables rank before commands.
TEST_F(Registration, HandsOverEveryItemOnceKindByKindInAscendingIds) {
  std::vector<std::int32_t> expected;
  // kCatalogue is indexed by the id itself, starting at 1.
  for (std::int32_t id = 1; id <= kItemCount; ++id) expected.push_back(id);
  std::stable_sort(expected.begin(), expected.end(), [](std::int32_t a, std::int32_t b) {
    return listPosition(kCatalogue[a].kind) < listPosition(kCatalogue[b].kind);
  });

  const std::vector<const HandedOver*> objects = handedOver(Operation::AddObject);
  // This is an ASSERT rather than an EXPECT because the loop below indexes expected with the same
  // i as objects.
  ASSERT_EQ(objects.size(), 584u);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const CDDDefinition& definition = objects[i]->object->getcDefinition();
    const CatalogueItem& item = kCatalogue[expected[i]];
    // The message gives the 1-based position of the hand-over, so a failure points at the exact
    // addObject.
    EXPECT_EQ(definition.getID(), item.id) << "addObject number " << i + 1;
    EXPECT_EQ(definition.getName().str(), item.name()) << "id " << item.id;
    EXPECT_EQ(definition.getKind(), item.kind) << item.name();
  }
  EXPECT_EQ(objects.front()->object->getcDefinition().getName().str(), "physical_block");
  EXPECT_EQ(objects.back()->object->getcDefinition().getName().str(), "delay_unit_relation");
  // Id 2 is the first command in the sorted order, so the object just before it must be the last
  // variable.
  const auto firstCommand = std::find_if(objects.begin(), objects.end(), [](const HandedOver* e) {
    return e->object->getcDefinition().getID() == 2;
  });
  // The ASSERT keeps firstCommand - 1 inside the vector.
  ASSERT_NE(firstCommand, objects.begin());
  EXPECT_EQ((*(firstCommand - 1))->object->getcDefinition().getID(), 583)
      << "the last variable comes right before the first command";
}

// Every addObject in the registration slice must be directly preceded by getRepository. The module
// asks for the repository again before each object instead of reusing one answer. Each object's
// dynamic type must then match its kind.
TEST_F(Registration, EachObjectIsOfItsKindsClassAndAskedForTheRepositoryAnew) {
  const std::vector<HostCall> calls = registrationCalls();
  int objects = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].operation != Operation::AddObject) continue;
    ++objects;
    // This guards calls[i - 1] when an addObject would be the very first registration call.
    ASSERT_GT(i, 0u);
    EXPECT_EQ(calls[i - 1].operation, Operation::GetRepository) << "before " << calls[i].item;
  }
  EXPECT_EQ(objects, 584);

  for (const HandedOver* entry : handedOver(Operation::AddObject)) {
    const CDDObject& object = *entry->object;
    const std::string name = object.getcDefinition().getName().str();
    switch (object.getcDefinition().getKind()) {
      case DDKind_Variable:
        EXPECT_NE(dynamic_cast<const CDDVariable*>(&object), nullptr) << name;
        break;
      case DDKind_Command:
        EXPECT_NE(dynamic_cast<const CDDCommand*>(&object), nullptr) << name;
        break;
      case DDKind_Menu:
        EXPECT_NE(dynamic_cast<const CDDMenu*>(&object), nullptr) << name;
        break;
      case DDKind_Method:
        EXPECT_NE(dynamic_cast<const CDDMethod*>(&object), nullptr) << name;
        break;
      case DDKind_Refresh:
        EXPECT_NE(dynamic_cast<const CDDRefresh*>(&object), nullptr) << name;
        break;
      case DDKind_Unit:
        EXPECT_NE(dynamic_cast<const CDDUnit*>(&object), nullptr) << name;
        break;
      // The braces scope the block pointer declared inside this case.
      case DDKind_Block: {
        const auto* block = dynamic_cast<const CDDBlock*>(&object);
        // This is an ASSERT because block is dereferenced on the next line.
        ASSERT_NE(block, nullptr) << name;
        EXPECT_EQ(block->getBlockKind(), DDBlockKind_Physical);
        break;
      }
      // An object of any kind not listed here fails the test rather than being skipped.
      default:
        ADD_FAILURE() << name << " has an object kind the catalogue does not know";
    }
  }
}

// Bit n of classMask gives flag n, and every flag must hold a value. For example, a mask of 0b101
// expects flags 0 and 2 true, flag 1 false, and flags 3 to 18 false.
TEST_F(Registration, EveryVariableCarriesItsTypeAndAllNineteenClassFlags) {
  for (const std::int32_t id : core_test::idsOfKind(DDKind_Variable)) {
    const CatalogueItem& item = kCatalogue[id];
    // The cast is null if the repository has no object for the id or if that object is not a
    // variable.
    const auto* variable = dynamic_cast<const CDDVariable*>(host.repository().object(id));
    ASSERT_NE(variable, nullptr) << item.name();
    ASSERT_NE(variable->getTypeInfo(), nullptr) << item.name();
    EXPECT_EQ(variable->getTypeInfo()->getType(), item.type) << item.name();
    for (std::int32_t flag = 0; flag < kClassFlagCount; ++flag) {
      EXPECT_EQ(variable->variableClass().getClassInfo(flag),
                std::optional<bool>(((item.classMask >> flag) & 1u) != 0))
          << item.name() << " class flag " << flag;
    }
  }
}

// The request and reply lists must each hold one set per command-table row, in row order, with the
// item ids in row order too. Request sets carry transaction 0.
TEST_F(Registration, HandsOverEachCommandsRequestThenReplySetFromTheCommandTable) {
  const std::vector<const HandedOver*> requests = handedOver(Operation::PutRequestSet);
  const std::vector<const HandedOver*> replies = handedOver(Operation::PutReplySet);
  const auto rows = commandTable();
  ASSERT_EQ(requests.size(), rows.size());
  ASSERT_EQ(replies.size(), rows.size());
  // Lists the ids in the order the set holds them, so the comparison also checks order.
  const auto idsOf = [](const CDDDefinitionSet& set) {
    std::vector<std::int32_t> ids;
    for (const CDDDefinition& definition : set.items()) ids.push_back(definition.getID());
    return ids;
  };
  // Maps each ItemId enumerator to its numeric id so both sides compare as plain ids.
  const auto idsIn = [](std::span<const ItemId> items) {
    std::vector<std::int32_t> ids;
    for (const ItemId item : items) ids.push_back(idOf(item));
    return ids;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string command = kCatalogue[idOf(rows[i].command)].name();
    EXPECT_EQ(requests[i]->reference->getCommand().getID(), idOf(rows[i].command)) << command;
    EXPECT_EQ(requests[i]->reference->getTransaction(), 0) << command;
    EXPECT_EQ(replies[i]->reference->getCommand().getID(), idOf(rows[i].command)) << command;
    EXPECT_EQ(idsOf(requests[i]->set), idsIn(rows[i].request())) << command;
    EXPECT_EQ(idsOf(replies[i]->set), idsIn(rows[i].reply())) << command;
  }
  // Request before reply, command after command, between the items and the dependency sets.
  std::vector<Operation> order;
  // getRepository calls are dropped, leaving only the hand-overs. Comparing whole vectors then
  // rules out any other operation during registration.
  for (const HostCall& call : registrationCalls()) {
    if (call.operation != Operation::GetRepository) order.push_back(call.operation);
  }
  // The expected sequence is 584 objects, then a request and reply pair per row, then 207
  // dependency sets.
  std::vector<Operation> expected(584, Operation::AddObject);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    expected.push_back(Operation::PutRequestSet);
    expected.push_back(Operation::PutReplySet);
  }
  expected.insert(expected.end(), 207, Operation::PutDependencySet);
  EXPECT_EQ(order, expected);
}

// Unlike objects, the dependency sets share a single getRepository call that comes right before
// the first of them.
TEST_F(Registration, HandsOverOneDependencySetPerVariableAfterOneRepositoryRequest) {
  const std::vector<HostCall> calls = registrationCalls();
  const auto first = std::find_if(calls.begin(), calls.end(), [](const HostCall& call) {
    return call.operation == Operation::PutDependencySet;
  });
  ASSERT_NE(first, calls.end());
  ASSERT_NE(first, calls.begin());
  EXPECT_EQ((first - 1)->operation, Operation::GetRepository);
  // Everything from the first set to the end of registration must be a set, so no further
  // repository request sits between them.
  EXPECT_EQ(calls.end() - first, 207) << "nothing but dependency sets after the first";

  std::set<std::int32_t> variables;
  const std::vector<const HandedOver*> sets = handedOver(Operation::PutDependencySet);
  ASSERT_EQ(sets.size(), 207u);
  for (const HandedOver* entry : sets) {
    const std::string name = entry->variable->getName().str();
    EXPECT_EQ(kCatalogue[entry->variable->getID()].kind, DDKind_Variable) << name;
    // insert returns false for a variable already seen, which would mean two sets for one
    // variable.
    EXPECT_TRUE(variables.insert(entry->variable->getID()).second) << name << " twice";
    // manu_mode is the only variable with a non-empty set, whose single member is the unit
    // relation pv_unit_relation_0. Every other set is empty.
    if (name == "manu_mode") {
      ASSERT_EQ(entry->set.items().size(), 1u);
      EXPECT_EQ(entry->set.items()[0].getName().str(), "pv_unit_relation_0");
      EXPECT_EQ(entry->set.items()[0].getKind(), DDKind_Unit);
    } else {
      EXPECT_TRUE(entry->set.items().empty()) << name;
    }
  }
  EXPECT_EQ(sets.front()->variable->getName().str(), "manu_mode");
  EXPECT_EQ(sets.back()->variable->getName().str(), "_KSBGSD_ChannelProtectionSlot02");
}

// The call log is cleared, but the counts expected afterwards cover both the registration made by
// load and this one.
TEST_F(Registration, ASecondRegistrationHandsEverythingOverAgainAndKeepsServing) {
  host.clearCalls();
  host.registerItems();
  EXPECT_EQ(host.callCount(Operation::AddObject), 2 * 584);
  EXPECT_EQ(host.callCount(Operation::PutDependencySet), 2 * 207);
  // With manu_mode 0 in context 0, pv_unit_relation_0 resolves to manu_unit_display. This shows
  // requests are still answered after registering again.
  host.setValue(0, "manu_mode", 0);
  const auto unit = host.calculateAttributes(0, "pv_unit_relation_0");
  // This is an ASSERT so that the unit is never dereferenced when null.
  ASSERT_NE(static_cast<CDDUnit&>(*unit).getUnit(), nullptr);
  EXPECT_EQ(static_cast<CDDUnit&>(*unit).getUnit()->getName().str(), "manu_unit_display");
}

// Internals: the definitions table, and what destruction frees.
TEST(RegistrationTable, StoresOneDefinitionPerItemAndDestructionFreesThemAll) {
  // QuietHost allocates nothing it keeps, so the balance reflects only the module's own
  // allocations.
  core_test::QuietHost host;
  const allocation_hook::Balance balance;
  {
    CAttributeCalculation calculation;
    calculation.Init(&host);
    // Before RegisterItems the table holds no definitions. Afterwards, id 0 still has none because
    // ids start at 1.
    EXPECT_EQ(AttributeCalculationProbe::definition(calculation, 1), nullptr);
    calculation.RegisterItems();
    EXPECT_EQ(AttributeCalculationProbe::definition(calculation, 0), nullptr);
    for (std::int32_t id = 1; id <= kItemCount; ++id) {
      const CDDDefinition* definition = AttributeCalculationProbe::definition(calculation, id);
      ASSERT_NE(definition, nullptr) << "id " << id;
      EXPECT_EQ(definition->getID(), id);
      EXPECT_EQ(definition->getName().str(), kCatalogue[id].name());
      EXPECT_EQ(definition->getKind(), kCatalogue[id].kind) << kCatalogue[id].name();
    }
    // GE rather than EQ, since the module may hold other allocations besides the definitions.
    EXPECT_GE(balance.live(), 584) << "the definitions live as long as the object";
    // If the first set of definitions were not freed on replacement, the zero balance checked
    // after the block would fail.
    calculation.RegisterItems();  // replaces the 584 definitions
    calculation.Detach();
  }
  EXPECT_EQ(balance.live(), 0) << "destruction leaves nothing of registration behind";
  // One addObject per item for each of the two registrations.
  EXPECT_EQ(host.addObjects, 2 * 584);
}

// After a registration that failed part-way the object serves requests only
// if every definition was stored, and a new registration makes it whole.
// A registration that the host broke off, even at its very last hand-over,
// serves nothing until a registration completes.
TEST(RegistrationTable, AFailedRegistrationServesNothingUntilOneCompletes) {
  // The fault is injected at the first, a middle, the second-to-last and the last addObject. Each
  // case uses a fresh host and object.
  for (const std::int64_t failingObject : {1, 300, 583, 584}) {
    ddhost::ReferenceHost host;
    CAttributeCalculation calculation;
    calculation.Init(&host);
    host.failAt(Operation::AddObject, failingObject, ddhost::FailureKind::RuntimeError);
    EXPECT_THROW(calculation.RegisterItems(), ddhost::InjectedFault);
    const auto unit = core_test::hostObject(idOf(ItemId::delay_unit_relation));
    // The request returns the same object but leaves attributes-available unset, meaning nothing
    // was computed.
    EXPECT_EQ(calculation.CalculateAttributes1(0, unit.get()), unit.get());
    EXPECT_FALSE(unit->getAttributesAvailable().has_value())
        << "addObject " << failingObject << " failed";

    // The repository's record of the broken registration is cleared before a complete registration
    // is run.
    host.repository().clearRegistration();
    calculation.RegisterItems();
    const auto again = core_test::hostObject(idOf(ItemId::delay_unit_relation));
    calculation.CalculateAttributes1(0, again.get());
    // Once a registration completes, the same kind of request computes attributes again.
    EXPECT_EQ(again->getAttributesAvailable(), std::optional<bool>(true));
  }
}

// RegisterItems before Init and after Detach makes no host call. Init itself makes none either, so
// the count stays at 0 and no definition is stored.
TEST(RegistrationTable, WithoutAHostNothingIsRegistered) {
  core_test::QuietHost host;
  CAttributeCalculation calculation;
  calculation.RegisterItems();
  calculation.Init(&host);
  calculation.Detach();
  calculation.RegisterItems();
  EXPECT_EQ(host.calls, 0);
  EXPECT_EQ(AttributeCalculationProbe::definition(calculation, 139), nullptr);
}

}  // namespace
}  // namespace core_registration_test
