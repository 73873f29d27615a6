// The session a host runs when it opens the device: load the module (which
// initialises it and registers the items), then ask for the attributes of
// every registered item and for the validity of every item that has a
// validity operation (variables, methods, menus). Beside it, the floor: a
// deep copy of the same filled objects by the host's own code. Both walk the
// registered items, so every item the module answers is covered; the same
// pair of each kind of item alone shows where the time goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/BuiltModule.h"
#include "bench/counting_allocator.h"
#include "host/ObjectCopy.h"
#include "host/ReferenceHost.h"

namespace {

using ValidityOperation = bool (IAttributeCalculation::*)(std::int32_t, CDDObject*);

ValidityOperation validityOperationFor(enumDDObjectKind kind) {
  switch (kind) {
    case DDKind_Variable:
      return &IAttributeCalculation::CalculateVariableValidity;
    case DDKind_Method:
      return &IAttributeCalculation::CalculateMethodValidity;
    case DDKind_Menu:
      return &IAttributeCalculation::CalculateMenuValidity;
    default:
      return nullptr;
  }
}

struct SessionCounts {
  std::int64_t attributeRequests = 0;
  std::int64_t validityRequests = 0;
};

// The kinds of item one benchmark covers; empty for all.
using Kinds = std::vector<enumDDObjectKind>;

// The registered objects of these kinds, in id order.
std::vector<const CDDObject*> registeredOf(const ddhost::ReferenceHost& host, const Kinds& kinds) {
  std::vector<const CDDObject*> objects = host.repository().objectsInIdOrder();
  std::erase_if(objects, [&kinds](const CDDObject* object) {
    const enumDDObjectKind kind = object->getcDefinition().getKind();
    return !kinds.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end();
  });
  return objects;
}

// The attributes of each registered item on a fresh copy of its object, and
// its validity where it has one; the filled objects are the session's result.
std::vector<std::unique_ptr<CDDObject>> requestEverything(
    ddhost::ReferenceHost& host, SessionCounts& counts,
    const std::vector<const CDDObject*>& registeredItems) {
  IAttributeCalculation& module = host.calculation();
  std::vector<std::unique_ptr<CDDObject>> filled;
  filled.reserve(registeredItems.size());
  for (const CDDObject* registered : registeredItems) {
    std::unique_ptr<CDDObject> object = ddhost::copyObject(*registered);
    benchmark::DoNotOptimize(module.CalculateAttributes1(0, object.get()));
    ++counts.attributeRequests;
    if (const ValidityOperation validity =
            validityOperationFor(registered->getcDefinition().getKind())) {
      benchmark::DoNotOptimize((module.*validity)(0, object.get()));
      ++counts.validityRequests;
    }
    filled.push_back(std::move(object));
  }
  host.clearCalls();
  return filled;
}

void reportPerItem(benchmark::State& state, std::int64_t allocationsBefore, std::size_t items) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["items"] = static_cast<double>(items);
  state.counters["allocs_per_item"] =
      static_cast<double>(counting_allocator::allocations() - allocationsBefore) /
      (iterations * static_cast<double>(items));
}

// Load, register, then every request.
void BM_HostSession(benchmark::State& state) {
  std::size_t items = 0;
  SessionCounts counts;
  const std::string modulePath = ddbench::builtModulePath();
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    ddhost::ReferenceHost host;
    host.load(modulePath);
    const auto filled = requestEverything(host, counts, registeredOf(host, {}));
    items = filled.size();
  }
  reportPerItem(state, before, items);
  state.counters["validity_requests"] =
      static_cast<double>(counts.validityRequests) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HostSession)->Unit(benchmark::kMillisecond);

// The requests alone, on a module loaded once.
void requestsOf(benchmark::State& state, const Kinds& kinds) {
  ddhost::ReferenceHost host;
  host.load(ddbench::builtModulePath());
  const std::vector<const CDDObject*> registered = registeredOf(host, kinds);
  SessionCounts counts;
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) benchmark::DoNotOptimize(requestEverything(host, counts, registered));
  reportPerItem(state, before, registered.size());
}

void BM_HostSessionRequests(benchmark::State& state) { requestsOf(state, {}); }
BENCHMARK(BM_HostSessionRequests)->Unit(benchmark::kMillisecond);

// The floor: a deep copy of the objects the session filled.
void copyFilledObjects(benchmark::State& state, const Kinds& kinds) {
  ddhost::ReferenceHost host;
  host.load(ddbench::builtModulePath());
  SessionCounts counts;
  const auto filled = requestEverything(host, counts, registeredOf(host, kinds));
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    std::vector<std::unique_ptr<CDDObject>> copies;
    copies.reserve(filled.size());
    for (const auto& object : filled) copies.push_back(ddhost::copyObject(*object));
    benchmark::DoNotOptimize(copies.data());
  }
  reportPerItem(state, before, filled.size());
}

void BM_CopyFilledObjects(benchmark::State& state) { copyFilledObjects(state, {}); }
BENCHMARK(BM_CopyFilledObjects)->Unit(benchmark::kMillisecond);

// The requests and the copy of one kind of item.
void BM_RequestsOfKind(benchmark::State& state, const Kinds& kinds) { requestsOf(state, kinds); }
void BM_CopyOfKind(benchmark::State& state, const Kinds& kinds) { copyFilledObjects(state, kinds); }

#define DD_KIND_PAIR(name, ...)                                                                  \
  BENCHMARK_CAPTURE(BM_RequestsOfKind, name, Kinds{__VA_ARGS__})->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(BM_CopyOfKind, name, Kinds{__VA_ARGS__})->Unit(benchmark::kMicrosecond);
DD_KIND_PAIR(variables, DDKind_Variable)
DD_KIND_PAIR(commands, DDKind_Command)
DD_KIND_PAIR(menus, DDKind_Menu)
DD_KIND_PAIR(methods, DDKind_Method)
DD_KIND_PAIR(block_and_relations, DDKind_Block, DDKind_Refresh, DDKind_Unit)
#undef DD_KIND_PAIR

}  // namespace
