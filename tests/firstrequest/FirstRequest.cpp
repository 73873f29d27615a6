// The host of the out-of-memory test of a thread's first request: it holds
// many thread keys, so that the module's key is one whose values the C
// library keeps in a block it allocates at a thread's first value. On a
// fresh thread it asks for one item's attributes twice and prints each
// answer, or "out of memory" for a request that failed with std::bad_alloc.
// Under the allocation-failure library (DD_COUNT_FROM_MARK=1) it counts the
// allocations of the thread's first request alone.
//
//   dd_first_request MODULE
#include <dlfcn.h>
#include <pthread.h>

#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "host/ItemJson.h"
#include "host/ReferenceHost.h"

namespace {

// Keys the C library keeps in the thread itself; the module's comes after.
constexpr int kKeysInTheThread = 32;
constexpr const char* kItem = "manu_measuring_range";

// One of the allocation-failure library's marks: one that does nothing when
// the library is not preloaded.
using Mark = void (*)();
Mark markNamed(const char* name) {
  if (const auto function = reinterpret_cast<Mark>(dlsym(RTLD_DEFAULT, name))) return function;
  return [] {};
}

// False when the request failed with std::bad_alloc.
bool request(ddhost::ReferenceHost& host, CDDObject& object) {
  try {
    host.calculation().CalculateAttributes1(0, &object);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::string shown(bool answered, const CDDObject& object) {
  return answered ? ddhost::itemJson(object).dump() : "out of memory";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dd_first_request MODULE\n";
    return 2;
  }
  try {
    for (int i = 0; i < kKeysInTheThread; ++i) {
      pthread_key_t key;
      if (pthread_key_create(&key, nullptr) != 0) throw std::runtime_error("no thread key left");
    }
    ddhost::ReferenceHost host;
    host.load(argv[1]);
    const std::unique_ptr<CDDObject> first = host.newObject(kItem);
    const std::unique_ptr<CDDObject> second = host.newObject(kItem);
    const Mark startCount = markNamed("ddStartAllocationCount");
    const Mark stopCount = markNamed("ddStopAllocationCount");
    std::string answers;
    std::thread([&] {
      startCount();
      const bool answered = request(host, *first);
      stopCount();
      const bool answeredAgain = request(host, *second);
      answers = shown(answered, *first) + '\n' + shown(answeredAgain, *second) + '\n';
    }).join();
    std::cout << answers;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "dd_first_request: " << error.what() << '\n';
    return 1;
  }
}
