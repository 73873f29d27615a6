// The host of the unload tests. It unloads the module the moment its worker
// threads say they are done, while they are still ending, as a host does
// that closes a device when its worker reports back; and it counts the exit
// handlers the module hands the C library, each of which the C library keeps
// after the module is gone. A fault ends it by a signal (or a sanitizer's
// report).
//
//   dd_unloading MODULE threads CYCLES  each cycle loads the module, makes a
//                                       request on each of 8 threads, and
//                                       unloads it as soon as they are done
//   dd_unloading MODULE held            the same once, the thread held in its
//                                       ending until the unload is done
//   dd_unloading MODULE exit-handlers   prints how many exit handlers the
//                                       module hands the C library while it is
//                                       loaded, every item requested, unloaded
#include <dlfcn.h>
#include <pthread.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/ReferenceHost.h"

namespace {

// Set in `held`: thread keys that the module deletes are deleted only once
// the held thread has ended.
bool keepKeysUntilThreadsEnd = false;
std::vector<pthread_key_t> keptKeys;

// Exit handlers by the object that registered them (its dso handle).
constexpr std::size_t kMostHandlers = 4096;
std::array<void*, kMostHandlers> handlerObjects{};
std::size_t handlers = 0;

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The C library may have read a thread's value of a key as live just before
// the unload deletes that key, and then calls the key's destructor. Holding
// the deletion back until the thread has ended makes that the rule.
extern "C" int pthread_key_delete(pthread_key_t key) {
  if (keepKeysUntilThreadsEnd) {
    keptKeys.push_back(key);
    return 0;
  }
  static const auto forward = next<int (*)(pthread_key_t)>("pthread_key_delete");
  return forward(key);
}

extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* dso) {
  if (handlers < kMostHandlers) handlerObjects[handlers++] = dso;
  static const auto forward = next<int (*)(void (*)(void*), void*, void*)>("__cxa_atexit");
  return forward(function, argument, dso);
}

namespace {

// Answers nothing, so that threads may call it at once: values read as missing.
class QuietHost final : public IAttributeCalculationHost {
 public:
  IMethodContext* createMethodContext(std::int32_t) override { return nullptr; }
  IItemRepository* getRepository() override { return nullptr; }
  IErrorReporter* getErrorReporter() override { return nullptr; }
};

constexpr const char* kItem = "manu_measuring_range";

// Loads the module; its object then works with a host the threads may share.
void load(ddhost::ReferenceHost& host, QuietHost& quiet, const std::string& module) {
  host.load(module);
  host.calculation().Init(&quiet);
}

// Each thread makes a request, says it is done and ends; the module is
// unloaded as soon as all are done, and the threads joined afterwards.
void threadsEndingAtUnload(const std::string& module, int cycles) {
  constexpr int kThreads = 8;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    ddhost::ReferenceHost host;
    QuietHost quiet;
    load(host, quiet, module);
    std::vector<std::unique_ptr<CDDObject>> objects;
    for (int i = 0; i < kThreads; ++i) objects.push_back(host.newObject(kItem));
    std::counting_semaphore<kThreads> done(0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        host.calculation().CalculateAttributes1(0, objects[i].get());
        done.release();
      });
    }
    for (int i = 0; i < kThreads; ++i) done.acquire();
    host.unload();
    for (std::thread& thread : threads) thread.join();
  }
}

std::binary_semaphore threadEnding(0);
std::binary_semaphore unloaded(0);

// The destructor of a key made before the module is loaded, so that the C
// library runs it before any of the module's at a thread's end.
void holdUntilUnloaded(void*) {
  threadEnding.release();
  unloaded.acquire();
}

void threadHeldAtUnload(const std::string& module) {
  pthread_key_t hold;
  if (pthread_key_create(&hold, holdUntilUnloaded) != 0) throw std::runtime_error("no thread key");
  ddhost::ReferenceHost host;
  QuietHost quiet;
  load(host, quiet, module);
  const std::unique_ptr<CDDObject> object = host.newObject(kItem);
  keepKeysUntilThreadsEnd = true;
  std::thread thread([&] {
    host.calculation().CalculateAttributes1(0, object.get());
    pthread_setspecific(hold, &hold);
  });
  threadEnding.acquire();
  host.unload();
  unloaded.release();
  thread.join();
  keepKeysUntilThreadsEnd = false;
  for (const pthread_key_t key : keptKeys) pthread_key_delete(key);
  pthread_key_delete(hold);
}

// The exit handlers registered by the module's own code.
std::size_t exitHandlersOfTheModule(const std::string& module) {
  ddhost::ReferenceHost host;
  const std::size_t before = handlers;
  host.load(module);
  Dl_info moduleInfo{};
  if (dladdr(host.library().getInformation(), &moduleInfo) == 0) throw std::runtime_error("dladdr");
  for (const CDDObject* object : host.repository().objectsInIdOrder()) {
    const CDDDefinition& item = object->getcDefinition();
    host.calculateAttributes(0, item.getName().str());
    const enumDDObjectKind kind = item.getKind();
    if (kind == DDKind_Variable || kind == DDKind_Menu || kind == DDKind_Method) {
      host.calculateValidity(0, item.getName().str());
    }
  }
  std::size_t ofTheModule = 0;
  for (std::size_t i = before; i < handlers; ++i) {
    Dl_info info{};
    if (dladdr(handlerObjects[i], &info) != 0 && info.dli_fbase == moduleInfo.dli_fbase) {
      ++ofTheModule;
    }
  }
  host.unload();
  return ofTheModule;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[2] : "";
  try {
    if (mode == "threads" && argc == 4) {
      threadsEndingAtUnload(argv[1], std::atoi(argv[3]));
    } else if (mode == "held" && argc == 3) {
      threadHeldAtUnload(argv[1]);
    } else if (mode == "exit-handlers" && argc == 3) {
      std::cout << exitHandlersOfTheModule(argv[1]) << '\n';
    } else {
      std::cerr << "usage: dd_unloading MODULE threads CYCLES | held | exit-handlers\n";
      return 2;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "dd_unloading: " << error.what() << '\n';
    return 1;
  }
}
