// The core's requests through the reference host, with the module loaded as
// a host loads it: registration, a validity sweep and relation requests.
// Each reports the heap allocations of one request (module and reference
// host together; the host logs every call it receives).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BuiltModule.h"
#include "bench/counting_allocator.h"
#include "host/ObjectCopy.h"
#include "host/ReferenceHost.h"

namespace {

// Sets the counter from the allocations since `before`, per iteration.
void reportAllocations(benchmark::State& state, std::int64_t before) {
  state.counters["allocs_per_request"] =
      benchmark::Counter(static_cast<double>(counting_allocator::allocations() - before),
                         benchmark::Counter::kAvgIterations);
}

void BM_RegisterItems(benchmark::State& state) {
  ddhost::ReferenceHost host;
  host.open(ddbench::builtModulePath());
  host.createCalculation();
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    host.registerItems();
    host.clearCalls();
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_RegisterItems)->Unit(benchmark::kMicrosecond);

// The validity of all 393 variables, methods and menus, every value 0.
void BM_ValiditySweep(benchmark::State& state) {
  ddhost::ReferenceHost host;
  host.load(ddbench::builtModulePath());
  struct Request {
    std::unique_ptr<CDDObject> object;
    bool (IAttributeCalculation::*operation)(std::int32_t, CDDObject*);
  };
  std::vector<Request> requests;
  for (const CDDObject* registered : host.repository().objectsInIdOrder()) {
    const auto add = [&](bool (IAttributeCalculation::*operation)(std::int32_t, CDDObject*)) {
      requests.push_back({ddhost::copyObject(*registered), operation});
    };
    switch (registered->getcDefinition().getKind()) {
      case DDKind_Variable:
        add(&IAttributeCalculation::CalculateVariableValidity);
        break;
      case DDKind_Method:
        add(&IAttributeCalculation::CalculateMethodValidity);
        break;
      case DDKind_Menu:
        add(&IAttributeCalculation::CalculateMenuValidity);
        break;
      default:
        break;
    }
  }
  IAttributeCalculation& module = host.calculation();
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    for (const Request& request : requests) {
      benchmark::DoNotOptimize((module.*request.operation)(0, request.object.get()));
    }
    host.clearCalls();
  }
  reportAllocations(state, before);
  state.counters["items"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_ValiditySweep)->Unit(benchmark::kMicrosecond);

// One attribute request of a relation: `pv_unit_relation_0` reads the
// measuring mode from the host; `delay_unit_relation` asks the host nothing.
void BM_RelationAttributes(benchmark::State& state, const char* item) {
  ddhost::ReferenceHost host;
  host.load(ddbench::builtModulePath());
  host.setValue(0, "manu_mode", 1);
  const std::unique_ptr<CDDObject> object = host.newObject(item);
  IAttributeCalculation& module = host.calculation();
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(module.CalculateAttributes1(0, object.get()));
    host.clearCalls();
  }
  reportAllocations(state, before);
}
BENCHMARK_CAPTURE(BM_RelationAttributes, pv_unit_relation_0, "pv_unit_relation_0");
BENCHMARK_CAPTURE(BM_RelationAttributes, delay_unit_relation, "delay_unit_relation");

}  // namespace
