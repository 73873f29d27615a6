/*
 * Passes every report call on to the display reporter it wraps and keeps, by benchmark name, the
 * CPU time of one iteration and the counters of each run. Runs with an error are dropped; the
 * first iteration run of a name is kept, and a median aggregate replaces it. At Finalize, and only
 * when the display is a console reporter, it prints each ratio of kRatios whose two benchmarks
 * both ran, then the sweep's over-budget count if that counter was reported.
 */
#include "bench/ratio_reporter.h"

#include <cstdio>
#include <ostream>
#include <utility>

namespace {

// A measured time beside its floor, and the most it may be.
struct Ratio {
  const char* what;
  const char* measured;
  const char* floor;
  double goal;
};

// Each row's numbers are a goal, not a limit: a BM_HostSession at 10 ms beside a
// BM_HostSessionRequests at 4 ms prints 2.50x beside 5.0x.
constexpr Ratio kRatios[] = {
    {"variable sweep / its copy", "BM_VariableAttributeSweep", "BM_VariableDeepCopyFloor", 1.6},
    {"all requests / their copy", "BM_HostSessionRequests", "BM_CopyFilledObjects", 2.0},
    {"  variables", "BM_RequestsOfKind/variables", "BM_CopyOfKind/variables", 2.5},
    {"  commands", "BM_RequestsOfKind/commands", "BM_CopyOfKind/commands", 2.5},
    {"  menus", "BM_RequestsOfKind/menus", "BM_CopyOfKind/menus", 2.5},
    {"  methods", "BM_RequestsOfKind/methods", "BM_CopyOfKind/methods", 2.5},
    {"  block and relations", "BM_RequestsOfKind/block_and_relations",
     "BM_CopyOfKind/block_and_relations", 2.5},
    {"session / its requests", "BM_HostSession", "BM_HostSessionRequests", 5.0},
};

// One line of the table, formatted as printf formats it.
template <typename... Values>
void printLine(std::ostream& out, const char* format, Values... values) {
  // snprintf cuts a longer line to 127 characters and always ends it with a terminator.
  char line[128];
  std::snprintf(line, sizeof line, format, values...);
  out << line;
}

}  // namespace

// The console check is made once, by the display's dynamic type; the whole-CSV reporter is no
// ConsoleReporter, so it gets no ratio table.
RatioReporter::RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> display)
    : m_display(std::move(display)),
      m_console(dynamic_cast<const benchmark::ConsoleReporter*>(m_display.get()) != nullptr) {}

bool RatioReporter::ReportContext(const Context& context) {
  return m_display->ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  m_display->ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // A single run stands for itself; of repetitions, the median.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!median && run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.str();
    if (!median && m_figures.contains(name)) continue;  // a later repetition
    Figure& figure = m_figures[name];
    // The adjusted time is in the run's own unit; dividing by that unit's multiplier gives
    // seconds, so 250 microseconds becomes 0.00025.
    figure.seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    // A median's counters overwrite the kept ones key by key; keys it lacks keep their earlier
    // values.
    for (const auto& [counter, value] : run.counters) figure.counters[counter] = value.value;
  }
}

void RatioReporter::Finalize() {
  m_display->Finalize();
  if (!m_console) return;
  std::ostream& out = m_display->GetOutputStream();
  // Only what this run measured: a ratio needs both of its sides, and the
  // heading comes with the first line under it.
  bool headed = false;
  const auto head = [&] {
    if (headed) return;
    headed = true;
    printLine(out, "\n%-40s %8s %8s\n", "ratio (CPU time, median)", "measured", "goal");
  };
  for (const Ratio& ratio : kRatios) {
    const auto measured = m_figures.find(ratio.measured);
    const auto floor = m_figures.find(ratio.floor);
    // A floor of zero would divide by zero, so that ratio is left out.
    if (measured == m_figures.end() || floor == m_figures.end() || floor->second.seconds <= 0) {
      continue;
    }
    head();
    printLine(out, "%-40s %7.2fx %7.1fx\n", ratio.what,
              measured->second.seconds / floor->second.seconds, ratio.goal);
  }
  if (const auto sweep = m_figures.find("BM_VariableAttributeSweep"); sweep != m_figures.end()) {
    const auto over = sweep->second.counters.find("over_budget");
    if (over != sweep->second.counters.end()) {
      head();
      // Its goal column is always 0, the number of variables allowed over budget.
      printLine(out, "%-40s %8.0f %8d\n", "variables over their allocation budget", over->second,
                0);
    }
  }
  out.flush();
}
