// The session a host runs when it opens the device: load the module (which
// initialises it and registers the items), then ask for the attributes of
// every registered item and for the validity of every item that has a
// validity operation (variables, methods, menus). Beside it, the floor: a
// deep copy of the same filled objects by the host's own code. Both walk the
// registered items, so every item the module answers is covered.
#include <benchmark/benchmark.h>

#include <memory>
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

// Every registered item's attributes on a fresh copy of its object, and its
// validity where it has one; the filled objects are the session's result.
std::vector<std::unique_ptr<CDDObject>> requestEverything(ddhost::ReferenceHost& host,
                                                          SessionCounts& counts) {
  IAttributeCalculation& module = host.calculation();
  std::vector<std::unique_ptr<CDDObject>> filled;
  for (const CDDObject* registered : host.repository().objectsInIdOrder()) {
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
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    ddhost::ReferenceHost host;
    host.load(ddbench::builtModulePath());
    const auto filled = requestEverything(host, counts);
    items = filled.size();
  }
  reportPerItem(state, before, items);
  state.counters["validity_requests"] =
      static_cast<double>(counts.validityRequests) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HostSession)->Unit(benchmark::kMillisecond);

// The requests alone, on a module loaded once.
void BM_HostSessionRequests(benchmark::State& state) {
  ddhost::ReferenceHost host;
  host.load(ddbench::builtModulePath());
  std::size_t items = 0;
  SessionCounts counts;
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    const auto filled = requestEverything(host, counts);
    items = filled.size();
  }
  reportPerItem(state, before, items);
}
BENCHMARK(BM_HostSessionRequests)->Unit(benchmark::kMillisecond);

// The floor: a deep copy of the objects the session filled.
void BM_CopyFilledObjects(benchmark::State& state) {
  ddhost::ReferenceHost host;
  host.load(ddbench::builtModulePath());
  SessionCounts counts;
  const auto filled = requestEverything(host, counts);
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    std::vector<std::unique_ptr<CDDObject>> copies;
    copies.reserve(filled.size());
    for (const auto& object : filled) copies.push_back(ddhost::copyObject(*object));
    benchmark::DoNotOptimize(copies.data());
  }
  reportPerItem(state, before, filled.size());
}
BENCHMARK(BM_CopyFilledObjects)->Unit(benchmark::kMillisecond);

}  // namespace
