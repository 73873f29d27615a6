// ddhost register / list / info / unregister end to end, and dump finding
// the module through the registry: the built programs, each test with a
// registry of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DdhostRunner.h"
#include "frame_test_support.h"

namespace {

using ddhosttest::DdhostRun;
using nlohmann::ordered_json;

class FrameDdhost : public ::testing::Test {
 protected:
  DdhostRun ddhost(const std::vector<std::string>& arguments) const {
    return ddhosttest::runDdhost(arguments);
  }
  // Runs ddhost, expects success, and parses what it printed.
  ordered_json json(const std::vector<std::string>& arguments) const {
    const DdhostRun run = ddhost(arguments);
    EXPECT_EQ(run.status, 0) << arguments.front() << ": " << run.err;
    return ordered_json::parse(run.out, nullptr, false);
  }

  frametest::TemporaryRegistry registry;
};

TEST_F(FrameDdhost, RegisterFindDescribeUnregister) {
  const DdhostRun registered = ddhost({"register", "--module", DD_MODULE_PATH});
  ASSERT_EQ(registered.status, 0) << registered.err;

  const ordered_json list = json({"list"});
  ASSERT_EQ(list.size(), 1u) << list.dump(2);
  EXPECT_EQ(list[0]["name"], frametest::kDeviceName);
  EXPECT_EQ(list[0]["values"]["DLLPATH"], DD_MODULE_PATH);

  // No --module: the registered module answers.
  const ordered_json info = json({"info"});
  std::vector<std::string> queries;
  for (const auto& [query, answer] : info.items()) queries.push_back(query);
  EXPECT_EQ(queries, (std::vector<std::string>{"GetFirstNumber",
                                               "GetManufacturerId",
                                               "GetResourceId",
                                               "GetBitmapId",
                                               "GetVendorName",
                                               "GetIdentNumber",
                                               "GetIconId",
                                               "GetSecondBitmapId",
                                               "GetDeviceName",
                                               "GetDescription",
                                               "GetSecondNumber",
                                               "GetHelpFileName",
                                               "GetStandardItemName",
                                               "GetNamesWithValues",
                                               "GetValueForName",
                                               "GetCommunicationItemName",
                                               "GetModulePathWithoutExtension",
                                               "GetModulePath",
                                               "GetVersionLabel",
                                               "GetModuleVersion",
                                               "GetSecondVersion",
                                               "GetTechnicalDescription",
                                               "GetBuildDate"}));
  EXPECT_EQ(info["GetVendorName"], "Quorlin");
  EXPECT_EQ(info["GetModulePath"], DD_MODULE_PATH);
  EXPECT_EQ(info["GetStandardItemName"].size(), 32u);  // roles 0-20 and 10000-10010
  EXPECT_EQ(info["GetStandardItemName"]["14"], "DTM_trend_menu");
  EXPECT_EQ(info["GetStandardItemName"]["10007"], "DTM_trend_menu");
  EXPECT_EQ(info["GetStandardItemName"]["3"], "");
  EXPECT_EQ(info["GetCommunicationItemName"], ordered_json({{"0", "__KSB__CommunicationMenu"},
                                                            {"1", "__KSB__BusAddress"},
                                                            {"2", "phys_tag_desc"},
                                                            {"3", ""},
                                                            {"4", ""},
                                                            {"5", ""}}));
  EXPECT_EQ(info["GetValueForName"], ordered_json::object());

  const ordered_json dump = json({"dump", "--item", "manu_mode"});
  ASSERT_EQ(dump["items"].size(), 1u) << dump.dump(2);
  EXPECT_EQ(dump["items"][0]["name"], "manu_mode");

  // The README's main command: the summary of the registered module.
  const ordered_json summary = json({"dump", "--summary"});
  EXPECT_EQ(summary["module"], DD_MODULE_PATH);
  EXPECT_GT(summary["items"]["variable"], 0) << summary.dump(2);
  EXPECT_GT(summary["with_attributes"], 0) << summary.dump(2);
  EXPECT_LE(summary["with_attributes"], summary["requested"]) << summary.dump(2);
  EXPECT_EQ(summary["errors"], 0) << summary.dump(2);

  const DdhostRun unregistered = ddhost({"unregister"});
  ASSERT_EQ(unregistered.status, 0) << unregistered.err;
  EXPECT_EQ(json({"list"}), ordered_json::array());
}

TEST_F(FrameDdhost, WithoutARegisteredModuleTheUserIsTold) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"info"}, {"dump"}, {"unregister"}}) {
    const DdhostRun run = ddhost(arguments);
    EXPECT_EQ(run.status, 2) << arguments.front();
    EXPECT_NE(run.err.find("no module is registered"), std::string::npos)
        << arguments.front() << ": " << run.err;
    EXPECT_EQ(run.out, "") << arguments.front();
  }
  // A module without the frame's exports cannot register or describe itself.
  for (const char* command : {"register", "info"}) {
    const DdhostRun run = ddhost({command, "--module", DD_TEST_MODULE_PATH});
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_NE(run.err.find("has no export"), std::string::npos) << command << ": " << run.err;
  }
}

TEST_F(FrameDdhost, ARegistryThatRefusesMakesRegisterFail) {
  std::ofstream(registry.root()) << "not a directory";
  const DdhostRun run = ddhost({"register", "--module", DD_MODULE_PATH});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("0x80040201"), std::string::npos) << run.err;
  const DdhostRun list = ddhost({"list"});
  EXPECT_EQ(list.status, 2);
  EXPECT_NE(list.err.find(registry.root().string()), std::string::npos) << list.err;
}

}  // namespace
