// The reference host loading a real module through dlopen: exports,
// registration in order, deep copies, requests and error reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/HostRepository.h"
#include "host_test_support.h"

namespace host_loading_test {
namespace {

using ddhost::Operation;
using hosttest::TestModuleHost;
using ::testing::ElementsAre;

// Each module call is preceded by its own getRepository. The seven objects come first in
// registration order, then the request and reply sets of read_test_level, then both dependency
// sets after a single getRepository.
TEST_F(TestModuleHost, RegistrationReachesTheHostInOrder) {
  EXPECT_THAT(
      callsSince(host.registrationCallsBegin()),
      ElementsAre("getRepository", "addObject test_block", "getRepository", "addObject test_mode",
                  "getRepository", "addObject test_level", "getRepository",
                  "addObject read_test_level", "getRepository", "addObject test_menu",
                  "getRepository", "addObject test_method", "getRepository",
                  "addObject test_refresh", "getRepository", "putRequestSet read_test_level",
                  "getRepository", "putReplySet read_test_level", "getRepository",
                  "putDependencySet test_mode", "putDependencySet test_level"));
  // Registration is the last thing load records, so no call follows registrationCallsEnd.
  EXPECT_EQ(host.registrationCallsEnd(), host.calls().size());
  // Index 1 is read as the first addObject after the initial getRepository. Its itemId 1 is also
  // the id under which test_block is looked up after unloading.
  EXPECT_EQ(host.calls()[1].itemId, 1) << "addObject carries the block's definition";
}

TEST_F(TestModuleHost, KeepsDeepCopiesThatOutliveTheModule) {
  // Unloading first makes every following check read what the host copied, not the module's own
  // objects.
  host.unload();  // the module's objects and code are gone now
  ASSERT_FALSE(host.isLoaded());

  const auto* mode = dynamic_cast<const CDDVariable*>(host.repository().object("test_mode"));
  ASSERT_NE(mode, nullptr) << "test_mode as registered";
  ASSERT_NE(mode->getTypeInfo(), nullptr) << "test_mode's registered type";
  EXPECT_EQ(mode->getTypeInfo()->getType(), DDType_Enumerated);
  EXPECT_EQ(mode->variableClass().trueMask(), classMask(DDClass_DeviceParameter));
  EXPECT_EQ(host.repository().object(1)->getcDefinition().getName().str(), "test_block");
  // Seven, one per addObject in the registration sequence.
  EXPECT_EQ(host.repository().objectsInIdOrder().size(), 7u);

  const CDDDefinitionSet* reply = host.repository().replySet("read_test_level");
  ASSERT_NE(reply, nullptr) << "reply set of read_test_level";
  // The reply set holds two items, while the request set exists but is empty, so null and empty
  // are distinct answers here.
  ASSERT_EQ(reply->items().size(), 2u);
  EXPECT_EQ(reply->items()[1].getName().str(), "test_level");
  ASSERT_NE(host.repository().requestSet("read_test_level"), nullptr);
  EXPECT_TRUE(host.repository().requestSet("read_test_level")->items().empty());
  const CDDDefinitionSet* dependencies = host.repository().dependencySet("test_mode");
  ASSERT_NE(dependencies, nullptr) << "dependency set of test_mode";
  EXPECT_EQ(dependencies->items().at(0).getID(), 3);

  // Copies the host hands out are independent of what it keeps.
  std::unique_ptr<CDDObject> copy = host.newObject("test_mode");
  // newObject returns an object equal to the kept one but at another address, so the caller may
  // change or delete it without touching the repository.
  EXPECT_TRUE(*copy == *mode);
  EXPECT_NE(copy.get(), mode);
}

TEST_F(TestModuleHost, GetObjectAnswersWithAFreshCopyOfTheRegisteredObject) {
  const std::size_t first = host.calls().size();
  // Calculating the command makes the module fetch its block through getObject, and the recorded
  // call keeps the context 5 passed in.
  std::unique_ptr<CDDObject> command = host.calculateAttributes(5, "read_test_level");
  EXPECT_THAT(callsSince(first), ElementsAre("getRepository", "getObject test_block"));
  EXPECT_EQ(host.calls().back().context, 5);

  // The command's block must equal the registered test_block, which shows that getObject answered
  // with the registered content.
  const CDDBlock* block = dynamic_cast<const CDDCommand&>(*command).getBlock();
  ASSERT_NE(block, nullptr) << "read_test_level's block";
  EXPECT_TRUE(*block == *host.repository().object("test_block"));

  std::unique_ptr<CDDObject> a(
      host.getRepository()->getObject(0, CDDDefinition(1, "test_block", DDKind_Block)));
  std::unique_ptr<CDDObject> b(
      host.getRepository()->getObject(0, CDDDefinition(1, "test_block", DDKind_Block)));
  // Two identical requests give two distinct objects of equal content, so each caller owns and
  // deletes its own.
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(*a == *b);
  // An item the repository never received throws std::runtime_error instead of answering null.
  EXPECT_THROW(host.getRepository()->getObject(0, CDDDefinition(99, "no_item", DDKind_Block)),
               std::runtime_error);
}

TEST_F(TestModuleHost, RequestsRecordContextAndItem) {
  // test_mode is 1 in context 9 before the calculation, so the module's read finds a set value.
  host.setValue(9, "test_mode", std::int32_t{1});
  const std::size_t first = host.calls().size();
  std::unique_ptr<CDDObject> level = host.calculateAttributes(9, "test_level");
  // The calculation adds exactly two calls: getRepository, then getVariableValue for test_mode.
  ASSERT_EQ(host.calls().size(), first + 2);
  const ddhost::HostCall& read = host.calls().back();
  EXPECT_EQ(read.operation, Operation::GetVariableValue);
  EXPECT_EQ(read.context, 9);
  EXPECT_EQ(read.item, "test_mode");
  // itemId 2 is the definition id the module sent for test_mode.
  EXPECT_EQ(read.itemId, 2);
  EXPECT_FALSE(host.calls()[first].context.has_value()) << "getRepository carries no context";
  // The label is compared as the raw bytes the module produced. They are not valid UTF-8, so the
  // host passed them on unconverted.
  EXPECT_EQ(dynamic_cast<const CDDVariable&>(*level).getLabel()->str(),
            "F\xFCllstand \xB0"
            "C \x80");
}

TEST_F(TestModuleHost, ErrorReporterKeepsEveryMessageAsReceived) {
  std::unique_ptr<CDDObject> menu = host.newObject("test_menu");
  std::unique_ptr<CDDObject> block = host.newObject("test_block");
  // A menu and a block are the wrong kinds for these calls. Each call answers false or -1 and
  // reports one message.
  EXPECT_FALSE(host.calculation().CalculateVariableValidity(0, menu.get()));
  EXPECT_FALSE(host.calculation().CalculateMethodValidity(0, block.get()));
  EXPECT_EQ(host.calculation().ExecuteMethod(0, menu.get(), 0, false), -1);
  // Messages are kept verbatim, padding included, in the order they were reported.
  EXPECT_THAT(host.errors(),
              ElementsAre(":   0,  0 : illegal object ID (calculate Variable validity) for object "
                          "test_menu",
                          ":   0,  0 : illegal object ID (calculate Method validity) for object "
                          "test_block",
                          ":   0,  0 : illegal method ID (execute)"));
  // Each report is also logged as a ReportError call whose text equals the stored message.
  EXPECT_EQ(host.calls().back().operation, Operation::ReportError);
  EXPECT_EQ(host.calls().back().text(), host.errors().back());
}

TEST_F(TestModuleHost, ExportsAndHandleStayAvailable) {
  EXPECT_NE(host.library().handle(), nullptr);
  // getInformation answers null when the module exports no GetInformation, rather than failing the
  // load.
  EXPECT_EQ(host.library().getInformation(), nullptr) << "the test module has no GetInformation";
  EXPECT_NE(host.library().symbol("GetAttributeCalculation"), nullptr);
  const auto categories = host.library().dataCategories();
  ASSERT_EQ(categories.size(), 8u);
  EXPECT_EQ(categories[3], 3);
  EXPECT_EQ(categories[2], 0);
}

TEST(ReferenceHostLoading, RefusesWhatIsNoModule) {
  // A path that does not exist and a real library without the module's exports must fail the same
  // way. Both leave the host unloaded and record no call.
  for (const std::string& path : {std::string("/nonexistent/module.so"), hosttest::libraryWithoutExports()}) {
    ddhost::ReferenceHost host;
    EXPECT_THROW(host.load(path), ddhost::ModuleLoadError) << path;
    EXPECT_FALSE(host.isLoaded()) << path;
    EXPECT_TRUE(host.calls().empty()) << path;
  }
}

TEST(ReferenceHostLoading, LoadsAgainAfterUnloading) {
  ddhost::ReferenceHost host;
  host.load(DD_TEST_MODULE_PATH);
  host.unload();
  host.load(DD_TEST_MODULE_PATH);
  // 11 = 7 addObject + 1 request set + 1 reply set + 2 dependency sets. A reload that kept the
  // earlier registration would give 22.
  EXPECT_EQ(host.repository().handedOver().size(), 11u) << "one registration, not two";
  // The reloaded module must still answer requests through the host.
  EXPECT_TRUE(host.calculateValidity(0, "test_menu"));
}

// Sets are found by name: the latest one handed over, also after a lookup
// and after registration starts afresh.
TEST(HostRepositorySets, FindsTheLatestSetOfANameAfterEveryChange) {
  ddhost::CallRecorder recorder;
  ddhost::HostRepository repository(recorder);
  // Builds a fresh reference and a one-item set on each call and hands them over as the reply set
  // of read_level. The variable's id marks which hand-over a lookup sees.
  const auto handOverReply = [&](std::int32_t variable) {
    CDDTransactionRef reference(0, CDDDefinition(5, "read_level", DDKind_Command));
    CDDDefinitionSet set;
    set.Insert(CDDDefinition(variable, "level", DDKind_Variable));
    repository.putReplySet(&reference, &set);
  };
  // -1 stands for no reply set under that name.
  const auto replyVariable = [&] {
    const CDDDefinitionSet* set = repository.replySet("read_level");
    return set ? set->items().at(0).getID() : -1;
  };
  handOverReply(1);
  EXPECT_EQ(replyVariable(), 1);
  handOverReply(2);
  EXPECT_EQ(replyVariable(), 2) << "the second set replaces the first";
  // Request and reply sets are kept apart, so a reply set under a name answers no request lookup.
  EXPECT_EQ(repository.requestSet("read_level"), nullptr) << "a reply set is no request set";
  // clearRegistration drops the sets as well, and a later hand-over registers afresh.
  repository.clearRegistration();
  EXPECT_EQ(replyVariable(), -1) << "forgotten with the registration";
  handOverReply(3);
  EXPECT_EQ(replyVariable(), 3);
}

}  // namespace
}  // namespace host_loading_test
