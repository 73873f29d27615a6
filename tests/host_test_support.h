#pragma once
// Shared by the reference host's tests: a host with the test module loaded,
// and the call log as readable strings.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Cp1252.h"
#include "host/ReferenceHost.h"

namespace hosttest {

// A shared library that is no module: the host library itself.
inline std::string libraryWithoutExports() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&ddhost::cp1252ToUtf8), &info);
  return info.dli_fname;
}

inline std::vector<std::string> describeCalls(const std::vector<ddhost::HostCall>& calls,
                                              std::size_t first = 0) {
  std::vector<std::string> described;
  for (std::size_t i = first; i < calls.size(); ++i) described.push_back(calls[i].describe());
  return described;
}

// A host that has loaded, initialised and registered the test module.
class TestModuleHost : public ::testing::Test {
 protected:
  void SetUp() override { host.load(DD_TEST_MODULE_PATH); }

  // The calls made since `first`, described.
  std::vector<std::string> callsSince(std::size_t first) const {
    return describeCalls(host.calls(), first);
  }

  ddhost::ReferenceHost host;
};

}  // namespace hosttest
