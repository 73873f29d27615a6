// The attribute requests of every variable that has its function, in one
// state, beside the floor a host cannot go below: a deep copy of the same
// filled objects. Their time ratio is the template's overhead; each reports
// the heap allocations of one request (of one copy), and the sweep the count
// of variables over their allocation budget: a request on a fresh object may
// allocate what a copy of the filled object does, plus the one value object
// per read that the host hands over.
//
// The sweep runs against a host that answers from a value table and records
// nothing, so that it measures the module and the one value object per read
// that any host must hand over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BuiltModule.h"
#include "bench/counting_allocator.h"
#include "core/WriteEnableCode.h"
#include "host/ObjectCopy.h"
#include "host/ReferenceHost.h"

namespace {

constexpr std::int32_t kContext = 0;

class ValueTableHost final : public IAttributeCalculationHost,
                             public IItemRepository,
                             public IErrorReporter {
 public:
  explicit ValueTableHost(const ddhost::ReferenceHost& names) : m_names(names) {}

  // The current value of a variable; every other is the integer 0.
  void setValue(const std::string& variable, const CDDCommonVariant& value) {
    const CDDObject* object = m_names.findItem(variable);
    if (object == nullptr) throw std::invalid_argument("no item " + variable);
    const auto id = static_cast<std::size_t>(object->getcDefinition().getID());
    if (m_values.size() <= id) m_values.resize(id + 1);
    m_values[id] = value;
  }

  IMethodContext* createMethodContext(std::int32_t) override { return nullptr; }
  IItemRepository* getRepository() override { return this; }
  IErrorReporter* getErrorReporter() override { return this; }

  void addObject(CDDObject* object) override { delete object; }
  void putRequestSet(CDDTransactionRef*, CDDDefinitionSet*) override {}
  void putReplySet(CDDTransactionRef*, CDDDefinitionSet*) override {}
  void putDependencySet(const CDDDefinition&, CDDDefinitionSet*) override {}
  CDDObject* getObject(std::int32_t, const CDDDefinition&) override {
    throw std::logic_error("the variable sweep asks for no object");
  }
  CDDCommonVariant* getVariableValue(std::int32_t, const CDDDefinition& variable) override {
    ++m_reads;
    const auto id = static_cast<std::size_t>(variable.getID());
    return id < m_values.size() ? new CDDCommonVariant(m_values[id]) : new CDDCommonVariant(0);
  }
  void reportError(const CStrPP&) override {}

  std::int64_t reads() const { return m_reads; }

 private:
  std::int64_t m_reads = 0;
  const ddhost::ReferenceHost& m_names;
  std::vector<CDDCommonVariant> m_values;
};

// The module loaded and registered by the reference host, then answering to
// the value table; the state writes are enabled and the computed attributes
// take their longest way (mode mg/l reads the unit too, the pause-time
// chains hold to their end).
struct SweepSetup {
  SweepSetup() : table(host) {
    host.load(ddbench::builtModulePath());
    table.setValue("manu_alarm_enable_code", CDDCommonVariant(kWriteEnableCode));
    table.setValue("manu_mode", CDDCommonVariant(0));
    table.setValue("manu_unit_display", CDDCommonVariant(2));
    table.setValue("manu_measuring_range", CDDCommonVariant(1));
    table.setValue("manu_relay_number", CDDCommonVariant(4));
    table.setValue("manu_relay_select_relay", CDDCommonVariant(2));
    table.setValue("manu_relay_function", CDDCommonVariant(5));
    table.setValue("manu_cleaning_function_enabled", CDDCommonVariant(1));
    table.setValue("manu_relay_clean_time_pause", CDDCommonVariant(360));
    host.calculation().Init(&table);
    // Every registered variable whose request changes its object: those
    // that have their function in this build.
    for (const CDDObject* registered : host.repository().objectsInIdOrder()) {
      if (registered->getcDefinition().getKind() != DDKind_Variable) continue;
      std::unique_ptr<CDDObject> object = ddhost::copyObject(*registered);
      host.calculation().CalculateAttributes1(kContext, object.get());
      if (*object == *registered) continue;
      // A second request: the first may make what the module keeps for all.
      if (!withinBudget(*ddhost::copyObject(*registered))) ++overBudget;
      objects.push_back(std::move(object));
    }
  }

  // Fills the fresh object and tells whether the request allocated no more
  // than a copy of the filled object plus one per value read.
  bool withinBudget(CDDObject& fresh) {
    const std::int64_t readsBefore = table.reads();
    const std::int64_t before = counting_allocator::allocations();
    host.calculation().CalculateAttributes1(kContext, &fresh);
    const std::int64_t request = counting_allocator::allocations() - before;
    const std::int64_t reads = table.reads() - readsBefore;
    const std::int64_t copyBefore = counting_allocator::allocations();
    benchmark::DoNotOptimize(ddhost::copyObject(fresh).get());
    const std::int64_t copy = counting_allocator::allocations() - copyBefore;
    return request <= copy + reads;
  }

  ddhost::ReferenceHost host;
  ValueTableHost table;
  std::vector<std::unique_ptr<CDDObject>> objects;  // filled by one request each
  int overBudget = 0;  // variables whose request allocates beyond its budget
};

void reportPerRequest(benchmark::State& state, std::int64_t allocationsBefore, std::size_t items) {
  const double requests = static_cast<double>(state.iterations()) * static_cast<double>(items);
  state.counters["variables"] = static_cast<double>(items);
  state.counters["allocs_per_request"] =
      static_cast<double>(counting_allocator::allocations() - allocationsBefore) / requests;
  state.SetItemsProcessed(static_cast<std::int64_t>(requests));
}

// One pass of each benchmark, apart from its set-up, so that a profiler can
// count the pass alone (callgrind --toggle-collect='*requestEach*').
[[gnu::noinline]] void requestEach(SweepSetup& setup) {
  IAttributeCalculation& module = setup.host.calculation();
  for (const std::unique_ptr<CDDObject>& object : setup.objects) {
    benchmark::DoNotOptimize(module.CalculateAttributes1(kContext, object.get()));
  }
}

[[gnu::noinline]] void copyEach(const SweepSetup& setup) {
  for (const std::unique_ptr<CDDObject>& object : setup.objects) {
    std::unique_ptr<CDDObject> copy = ddhost::copyObject(*object);
    benchmark::DoNotOptimize(copy.get());
  }
}

void BM_VariableAttributeSweep(benchmark::State& state) {
  SweepSetup setup;
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) requestEach(setup);
  reportPerRequest(state, before, setup.objects.size());
  state.counters["over_budget"] = setup.overBudget;
}
BENCHMARK(BM_VariableAttributeSweep)->Unit(benchmark::kMicrosecond);

// The floor: a deep copy of each filled object, made and destroyed.
void BM_VariableDeepCopyFloor(benchmark::State& state) {
  SweepSetup setup;
  const std::int64_t before = counting_allocator::allocations();
  for (auto _ : state) copyEach(setup);
  reportPerRequest(state, before, setup.objects.size());
}
BENCHMARK(BM_VariableDeepCopyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
