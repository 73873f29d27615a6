// The command attribute functions as the host sees them: address, index,
// operation and one transaction for every command; the block object asked
// for with the request's context and let go; repeated requests; and the
// registration's request and reply sets agreeing with what the functions put.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "host/ReferenceHost.h"
#include "tests/core_allocation_hook.h"
#include "tests/core_test_support.h"

namespace commands_attributes_test {
namespace {

using ddhost::HostCall;
using ddhost::Operation;

std::vector<std::int32_t> idsIn(std::span<const ItemId> items) {
  std::vector<std::int32_t> ids;
  for (const ItemId item : items) ids.push_back(idOf(item));
  return ids;
}

// The variables of a data-item list; every item must be a plain variable
// reference (kind 1, mask 0, added with -1, -1).
std::vector<std::int32_t> variablesOf(const CDDDataItemList* list, const std::string& what) {
  std::vector<std::int32_t> ids;
  if (list == nullptr) {
    ADD_FAILURE() << what << " is missing";
    return ids;
  }
  for (const CDDDataItemListEntry& entry : list->entries()) {
    EXPECT_EQ(entry.item.getKind(), std::optional<enumDDDataItemType>(1)) << what;
    EXPECT_EQ(entry.item.getMask(), std::optional<std::int32_t>(0)) << what;
    EXPECT_EQ(entry.first, -1) << what;
    EXPECT_EQ(entry.second, -1) << what;
    const CDDDefinition* variable = entry.item.reference().getDefinition();
    if (variable == nullptr) {
      ADD_FAILURE() << what << " has a data item without a variable";
      continue;
    }
    EXPECT_EQ(variable->getKind(), DDKind_Variable) << what;
    EXPECT_EQ(variable->getName().str(), kCatalogue[variable->getID()].name()) << what;
    ids.push_back(variable->getID());
  }
  return ids;
}

std::vector<std::int32_t> variablesOf(const CDDDefinitionSet* set) {
  std::vector<std::int32_t> ids;
  if (set != nullptr) {
    for (const CDDDefinition& definition : set->items()) ids.push_back(definition.getID());
  }
  return ids;
}

class CommandAttributes : public ::testing::Test {
 protected:
  void SetUp() override { host.load(DD_MODULE_PATH); }

  std::unique_ptr<CDDCommand> request(std::int32_t context, const CommandRow& row) {
    std::unique_ptr<CDDObject> object = host.calculateAttributes(context, name(row));
    return std::unique_ptr<CDDCommand>(static_cast<CDDCommand*>(object.release()));
  }
  static std::string name(const CommandRow& row) { return kCatalogue[idOf(row.command)].name(); }

  ddhost::ReferenceHost host;
};

// Every command's object against its row, and its transaction against the
// sets registration handed the host for it.
TEST_F(CommandAttributes, EveryCommandPutsItsRowAndTheSetsRegistrationHandedOver) {
  for (const CommandRow& row : commandTable()) {
    const std::string command = name(row);
    const auto object = request(17, row);
    EXPECT_EQ(object->getAttributesAvailable(), std::optional<bool>(true)) << command;
    if (row.address.blockAddressed()) {
      ASSERT_NE(object->getBlock(), nullptr) << command;
      EXPECT_EQ(object->getBlock()->getcDefinition().getName().str(), "physical_block");
      EXPECT_EQ(object->getSlot(), nullptr) << command;
    } else {
      ASSERT_NE(object->getSlot(), nullptr) << command;
      EXPECT_EQ(object->getSlot()->getValue(), 1) << command;
      EXPECT_EQ(object->getBlock(), nullptr) << command;
    }
    ASSERT_NE(object->getIndex(), nullptr) << command;
    EXPECT_EQ(object->getIndex()->getValue(), row.index) << command;
    EXPECT_EQ(object->getOperation(), std::optional(row.operation)) << command;

    ASSERT_NE(object->getTransactionSet(), nullptr) << command;
    ASSERT_EQ(object->getTransactionSet()->items().size(), 1u) << command;
    const CDDTransaction& transaction = object->getTransactionSet()->items()[0];
    EXPECT_EQ(transaction.getNumber(), 0) << command;
    const auto request = variablesOf(transaction.getRequest(), command + " request list");
    const auto reply = variablesOf(transaction.getReply(), command + " reply list");
    EXPECT_EQ(request, idsIn(row.request())) << command;
    EXPECT_EQ(reply, idsIn(row.reply())) << command;

    EXPECT_EQ(variablesOf(host.repository().requestSet(command)), request) << command;
    EXPECT_EQ(variablesOf(host.repository().replySet(command)), reply) << command;
  }
}

// Only the block-addressed commands ask the host anything: the block, in
// the request's context, anew on every request.
TEST_F(CommandAttributes, BlockCommandsAskForTheBlockInTheRequestsContextEveryTime) {
  int blockCommands = 0;
  for (const CommandRow& row : commandTable()) {
    const std::string command = name(row);
    for (const std::int32_t context : {0, -5, 123456}) {
      host.clearCalls();
      request(context, row);
      std::vector<std::string> calls;
      for (const HostCall& call : host.calls()) {
        calls.push_back(call.describe());
        if (call.operation == Operation::GetObject) {
          EXPECT_EQ(call.context, std::optional(context)) << command;
          EXPECT_EQ(call.itemId, idOf(ItemId::physical_block)) << command;
        }
      }
      const std::vector<std::string> expected =
          row.address.blockAddressed()
              ? std::vector<std::string>{"getRepository", "getObject physical_block"}
              : std::vector<std::string>{};
      EXPECT_EQ(calls, expected) << command << " in context " << context;
    }
    if (row.address.blockAddressed()) ++blockCommands;
  }
  EXPECT_EQ(blockCommands, 40);
}

// The object after any number of requests, in any context, equals the
// object after one: the transaction set is replaced, never added to.
TEST_F(CommandAttributes, ARepeatedRequestLeavesExactlyOneTransaction) {
  for (const CommandRow& row : commandTable()) {
    const std::string command = name(row);
    const auto once = request(1, row);
    auto object = host.newObject(command);
    for (const std::int32_t context : {2, 1, 99}) {
      host.calculation().CalculateAttributes3(context, object.get());
    }
    const auto& repeated = static_cast<const CDDCommand&>(*object);
    ASSERT_NE(repeated.getTransactionSet(), nullptr) << command;
    EXPECT_EQ(repeated.getTransactionSet()->items().size(), 1u) << command;
    EXPECT_TRUE(repeated == *once) << command;
  }
}

// What the host's repository returns for the block is ours to delete, and
// what it means when it is no block.
class BlockHost : public core_test::QuietHost {
 public:
  enum class Answer { Block, Null, Variable };
  Answer answer = Answer::Block;
  std::vector<std::int32_t> contexts;
  static inline int liveBlocks = 0;

  struct CountedBlock : CDDBlock {
    explicit CountedBlock(const CDDDefinition& definition) : CDDBlock(definition) { ++liveBlocks; }
    ~CountedBlock() override { --liveBlocks; }
  };

  CDDObject* getObject(std::int32_t context, const CDDDefinition& item) override {
    ++calls;
    contexts.push_back(context);
    switch (answer) {
      case Answer::Block:
        return new CountedBlock(item);
      case Answer::Null:
        return nullptr;
      case Answer::Variable:
        return new CDDVariable(item);
    }
    return nullptr;
  }
};

TEST(CommandBlock, TheBlockObjectIsCopiedAndReleasedAndAMissingOneLeavesNoBlock) {
  BlockHost host;
  CAttributeCalculation calculation;
  calculation.Init(&host);
  calculation.RegisterItems();
  host.contexts.reserve(4);  // the host's own record stays out of the balance
  const std::int32_t id = idOf(ItemId::write_phys_tag_desc);
  for (const auto answer :
       {BlockHost::Answer::Block, BlockHost::Answer::Null, BlockHost::Answer::Variable}) {
    host.answer = answer;
    host.contexts.clear();
    const allocation_hook::Balance balance;
    {
      const auto object = core_test::hostObject(id);
      EXPECT_EQ(calculation.CalculateAttributes5(31, object.get()), object.get());
      EXPECT_EQ(BlockHost::liveBlocks, 0) << "the host's block outlived the request";
      const auto& command = static_cast<const CDDCommand&>(*object);
      EXPECT_EQ(command.getBlock() != nullptr, answer == BlockHost::Answer::Block);
      // Everything else the command carries does not depend on the block.
      EXPECT_EQ(command.getIndex()->getValue(), 2);
      EXPECT_EQ(command.getOperation(), std::optional(DDOperation_Write));
      EXPECT_EQ(command.getTransactionSet()->items().size(), 1u);
      EXPECT_EQ(command.getAttributesAvailable(), std::optional<bool>(true));
    }
    EXPECT_EQ(balance.live(), 0) << "a command request left something behind";
    EXPECT_EQ(host.contexts, std::vector<std::int32_t>{31});
  }
}

// An allocation that fails anywhere in a command request passes out as
// std::bad_alloc; what the command was handed goes with it, nothing else stays.
TEST(CommandBlock, AFailedAllocationPassesThroughAndLeaksNothing) {
  core_test::QuietHost host;
  CAttributeCalculation calculation;
  calculation.Init(&host);
  calculation.RegisterItems();
  for (const ItemId command : {ItemId::read_phys_blk, ItemId::write_manu_mode}) {
    int failures = 0;
    for (std::int64_t k = 1;; ++k) {
      const allocation_hook::Balance balance;
      bool failed = false;
      {
        const auto object = core_test::hostObject(idOf(command));
        allocation_hook::failAllocation(k);
        try {
          calculation.CalculateAttributes1(0, object.get());
        } catch (const std::bad_alloc&) {
          failed = true;
        }
        allocation_hook::disarm();
      }
      EXPECT_EQ(balance.live(), 0)
          << kCatalogue[idOf(command)].name() << " with allocation " << k << " failing";
      if (!failed) break;
      ++failures;
    }
    EXPECT_GT(failures, 3) << kCatalogue[idOf(command)].name();
  }
}

// The 372 calls registration makes for the commands: for each command in
// ascending id its request set, then its reply set, each after asking for
// the repository anew, under transaction 0.
TEST_F(CommandAttributes, RegistrationHandsOverRequestThenReplyInAscendingId) {
  std::vector<std::string> calls;
  for (std::size_t i = host.registrationCallsBegin(); i < host.registrationCallsEnd(); ++i) {
    const HostCall& call = host.calls()[i];
    if (call.operation == Operation::PutRequestSet || call.operation == Operation::PutReplySet) {
      ASSERT_GT(i, host.registrationCallsBegin());
      EXPECT_EQ(host.calls()[i - 1].operation, Operation::GetRepository) << call.describe();
      calls.push_back(call.describe());
    }
  }
  std::vector<std::string> expected;
  for (const std::int32_t id : core_test::idsOfKind(DDKind_Command)) {
    expected.push_back(std::string("putRequestSet ") + kCatalogue[id].name());
    expected.push_back(std::string("putReplySet ") + kCatalogue[id].name());
  }
  EXPECT_EQ(calls.size(), 372u);
  EXPECT_EQ(calls, expected);
  for (const ddhost::HandedOver& entry : host.repository().handedOver()) {
    if (entry.reference) {
      EXPECT_EQ(entry.reference->getTransaction(), 0);
    }
  }
}

}  // namespace
}  // namespace commands_attributes_test
