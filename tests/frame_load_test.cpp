// Loading the built module as a host does: its paths are set by the time
// dlopen returns, so before any export can be called.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "DdhostRunner.h"
#include "core_allocation_hook.h"
#include "frame/IModuleInformation.h"
#include "frame_test_support.h"
#include "host/ReferenceHost.h"
#include "platform/registry/Registry.h"

namespace frame_load_test {
namespace {

namespace fs = std::filesystem;

class FrameLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = dlopen(DD_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
  }
  void TearDown() override {
    if (handle) dlclose(handle);
  }

  template <typename Function>
  Function exported(const char* name) {
    return reinterpret_cast<Function>(dlsym(handle, name));
  }

  frametest::TemporaryRegistry registry;
  void* handle = nullptr;
};

TEST_F(FrameLoad, ThePathsAreSetBeforeAnyExportIsCalled) {
  const auto getInformation = exported<GetInformationFn>("GetInformation");
  ASSERT_NE(getInformation, nullptr);
  const std::unique_ptr<IModuleInformation> information(getInformation());
  // The build gives an absolute path with its components as stored.
  const std::string path = DD_MODULE_PATH;
  EXPECT_EQ(information->GetModulePath().str(), path);
  EXPECT_EQ(information->GetModulePathWithoutExtension().str(),
            path.substr(0, path.size() - std::string(".so").size()));
}

TEST(FrameLoadCopy, ARelativeNameIsMadeAbsolute) {
  // A copy, so that the loader does not hand back the module already loaded.
  const frametest::TemporaryRegistry registry;
  const fs::path directory = registry.directory() / "Device [ORV] *?";
  fs::create_directories(directory);
  fs::copy_file(DD_MODULE_PATH, directory / "liborv5x7dd.so");
  const fs::path previous = fs::current_path();
  fs::current_path(registry.directory());
  void* copy = dlopen("./Device [ORV] *?/./liborv5x7dd.so", RTLD_NOW | RTLD_LOCAL);
  fs::current_path(previous);
  ASSERT_NE(copy, nullptr) << dlerror();
  const auto getInformation = reinterpret_cast<GetInformationFn>(dlsym(copy, "GetInformation"));
  {
    const std::unique_ptr<IModuleInformation> information(getInformation());
    EXPECT_EQ(information->GetModulePath().str(), (directory / "liborv5x7dd.so").string());
    EXPECT_EQ(information->GetModulePathWithoutExtension().str(),
              (directory / "liborv5x7dd").string());
  }
  dlclose(copy);
}

// Whatever the build type: no symbol of the module may pin it in memory.
TEST(FrameUnload, TheLastDlcloseUnmapsTheModule) {
  const frametest::TemporaryRegistry registry;
  // A copy of its own, so that no other user of the module keeps it loaded.
  const fs::path copy = registry.directory() / "liborv5x7dd.so";
  fs::copy_file(DD_MODULE_PATH, copy);
  for (int cycle = 0; cycle < 3; ++cycle) {
    {
      ddhost::ReferenceHost host;
      host.load(copy.string());  // Init, RegisterItems
      host.calculateAttributes(0, "manu_measuring_range");
      host.calculateValidity(0, "manu_unit_display");
      const auto getInformation =
          reinterpret_cast<GetInformationFn>(host.library().getInformation());
      ASSERT_NE(getInformation, nullptr);
      const std::unique_ptr<IModuleInformation> information(getInformation());
      EXPECT_EQ(information->GetModulePath().str(), copy.string());
    }  // the host unloads the module
    void* still = dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr) << "cycle " << cycle << ": the module stays mapped";
    if (still) dlclose(still);
  }
}

// A host that opens and closes devices for as long as it runs loads and
// unloads the module beside other libraries whose lifetimes overlap its own:
// a library with thread-locals in the loader's fixed reserve, unloaded while
// the module loaded after it stays, and a second copy of the module. What the
// module takes at load (a thread key, room for thread-local storage) it gives
// back at unload, and takes no room that another library's unload would have
// to leave behind: loading goes on working, the module's and the other
// library's. Where a load is cheap, more cycles than the process has thread
// keys. Each cycle makes a request on a fresh thread.
TEST(FrameUnload, LoadingAndUnloadingBesideOtherLibrariesGoesOnWorking) {
#ifdef __SANITIZE_ADDRESS__
  constexpr int kCycles = 100;
#else
  constexpr int kCycles = 2000;
#endif
  const frametest::TemporaryRegistry registry;
  // Two copies of their own, so that the loader sees two libraries.
  std::array<std::string, 2> copies;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const fs::path directory = registry.directory() / ("copy" + std::to_string(i));
    fs::create_directories(directory);
    fs::copy_file(DD_MODULE_PATH, directory / "liborv5x7dd.so");
    copies[i] = (directory / "liborv5x7dd.so").string();
  }
  // A host for each copy. Each registers once, for the requests' objects;
  // the cycles skip the registration, which is dear, and the requests are
  // answered as for items the object does not know.
  std::array<ddhost::ReferenceHost, 2> hosts;
  for (std::size_t i = 0; i < hosts.size(); ++i) hosts[i].load(copies[i]);
  hosts[0].unload();
  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    void* other = dlopen(DD_STATIC_TLS_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(other, nullptr) << "cycle " << cycle << ": " << dlerror();
    const auto countThreadCalls = reinterpret_cast<long (*)()>(dlsym(other, "countThreadCalls"));
    ASSERT_NE(countThreadCalls, nullptr);
    ddhost::ReferenceHost& host = hosts[cycle % 2];
    try {
      host.open(copies[cycle % 2]);  // unloads what it had loaded
      host.createCalculation();
    } catch (const std::exception& error) {
      FAIL() << "cycle " << cycle << ": " << error.what();
    }
    std::string answer;
    std::thread([&] {
      try {
        const auto object = host.calculateAttributes(0, "manu_measuring_range");
        answer = !host.calculateValidity(0, "manu_unit_display") && countThreadCalls() == 1
                     ? "as expected"
                     : "changed";
      } catch (const std::exception& error) {
        answer = error.what();
      }
    }).join();
    EXPECT_EQ(answer, "as expected") << "cycle " << cycle;
    host.clearCalls();
    dlclose(other);
    hosts[(cycle + 1) % 2].unload();  // the copy of the cycle before
  }
}

// A host that unloads the module the moment its worker threads report back,
// while they are still ending: nothing of the module may run in their ending
// nor touch what the unload freed, also when a thread is held in its ending
// until the unload is done. Each case runs in a program of its own
// (tests/unloading), so that a fault fails the test rather than ending it.
TEST(FrameUnload, ThreadsEndingWhileTheModuleIsUnloadedRunNothingOfIt) {
#ifdef __SANITIZE_ADDRESS__
  const std::string cycles = "30";
#else
  const std::string cycles = "100";
#endif
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {DD_MODULE_PATH, "threads", cycles}, {DD_MODULE_PATH, "held"}}) {
    const ddhosttest::DdhostRun run = ddhosttest::runDdhost(arguments, "", DD_UNLOADING_PATH);
    EXPECT_EQ(run.status, 0) << arguments[1] << ": " << run.err;
  }
}

// Each exit handler of the module is kept by the C library after the module
// is gone, and piles up while two copies' lifetimes overlap: the module hands
// it none, neither at load nor in any request nor at unload.
TEST(FrameUnload, TheModuleHandsTheCLibraryNoExitHandler) {
  const ddhosttest::DdhostRun run =
      ddhosttest::runDdhost({DD_MODULE_PATH, "exit-handlers"}, "", DD_UNLOADING_PATH);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0\n");
}

// The exports of a module whose start-up failed: those that hand out objects
// or register throw std::bad_alloc; the data categories need no start-up.
void expectExportsOfAFailedStartUp(void* handle, const std::string& cause) {
  const auto symbol = [&](const char* name) { return dlsym(handle, name); };
  EXPECT_THROW(reinterpret_cast<GetAttributeCalculationFn>(symbol("GetAttributeCalculation"))(),
               std::bad_alloc)
      << cause;
  EXPECT_THROW(reinterpret_cast<GetInformationFn>(symbol("GetInformation"))(), std::bad_alloc)
      << cause;
  EXPECT_THROW(reinterpret_cast<DllRegisterServerFn>(symbol("DllRegisterServer"))(), std::bad_alloc)
      << cause;
  EXPECT_THROW(reinterpret_cast<DllUnregisterServerFn>(symbol("DllUnregisterServer"))(),
               std::bad_alloc)
      << cause;
  std::int32_t count = 0;
  reinterpret_cast<GetAttributeCalcDataCategoryFn>(symbol("GetAttributeCalcDataCategory"))(nullptr,
                                                                                           &count);
  EXPECT_EQ(count, 585) << cause;
}

// Loaded afresh, the module at `path` hands out its objects.
void expectAStartedModule(const fs::path& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  {
    const std::unique_ptr<IModuleInformation> information(
        reinterpret_cast<GetInformationFn>(dlsym(handle, "GetInformation"))());
    EXPECT_EQ(information->GetModulePath().str(), path.string());
  }
  dlclose(handle);
}

// The loader runs the module's start-up (its texts, its path): memory that
// runs out there must not end the host. Each allocation of the start-up
// fails in turn; the module loads, and its exports that hand out objects or
// register throw std::bad_alloc. The data categories need no start-up.
TEST(FrameLoadOutOfMemory, AFailedStartUpLeavesExportsThatFail) {
  const frametest::TemporaryRegistry registry;
  // A copy of its own, unloaded after each round, so that each load starts it up.
  const fs::path copy = registry.directory() / "liborv5x7dd.so";
  fs::copy_file(DD_MODULE_PATH, copy);
  const auto load = [&](std::int64_t failAt) {
    if (failAt > 0) allocation_hook::failAllocation(failAt);
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    allocation_hook::disarm();
    return handle;
  };
  const std::int64_t before = allocation_hook::allocations();
  void* handle = load(0);
  const std::int64_t made = allocation_hook::allocations() - before;
  ASSERT_NE(handle, nullptr) << dlerror();
  dlclose(handle);
  ASSERT_GT(made, 0);
  for (std::int64_t k = 1; k <= made; ++k) {
    handle = load(k);
    ASSERT_NE(handle, nullptr) << "allocation " << k << ": " << dlerror();
    expectExportsOfAFailedStartUp(handle, "allocation " + std::to_string(k));
    dlclose(handle);
  }
  // Loaded again with memory enough, it works.
  expectAStartedModule(copy);
}

// The same when the process has no thread key left for the module's.
TEST(FrameLoadOutOfMemory, NoThreadKeyLeftLeavesExportsThatFail) {
  const frametest::TemporaryRegistry registry;
  const fs::path copy = registry.directory() / "liborv5x7dd.so";
  fs::copy_file(DD_MODULE_PATH, copy);
  std::vector<pthread_key_t> keys;
  for (pthread_key_t key; pthread_key_create(&key, nullptr) == 0;) keys.push_back(key);
  void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  for (const pthread_key_t key : keys) pthread_key_delete(key);
  ASSERT_NE(handle, nullptr) << dlerror();
  expectExportsOfAFailedStartUp(handle, "no thread key left");
  dlclose(handle);
  expectAStartedModule(copy);
}

TEST_F(FrameLoad, RegistrationWritesTheLoadedModulesPath) {
  const auto registerServer = exported<DllRegisterServerFn>("DllRegisterServer");
  const auto unregisterServer = exported<DllUnregisterServerFn>("DllUnregisterServer");
  ASSERT_NE(registerServer, nullptr);
  ASSERT_NE(unregisterServer, nullptr);
  ASSERT_EQ(registerServer(), 0);
  CRegKey machine;
  CRegKey key;
  RegValue path;
  ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
  ASSERT_EQ(regOpenKey(machine, frametest::kDeviceKey, key), kRegSuccess);
  ASSERT_EQ(regQueryValue(key, "DLLPATH", path), kRegSuccess);
  EXPECT_EQ(std::string(path.data.begin(), path.data.end()), std::string(DD_MODULE_PATH) + '\0');
  EXPECT_EQ(unregisterServer(), 0);
  EXPECT_EQ(regOpenKey(machine, frametest::kDeviceKey, key), kRegNotFound);
}

}  // namespace
}  // namespace frame_load_test
