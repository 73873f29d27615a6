#include "bench/ratio_reporter.h"

#include <cstdio>

namespace {

// A measured time beside its floor, and the most it may be.
struct Ratio {
  const char* what;
  const char* measured;
  const char* floor;
  double goal;
};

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

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // A single run stands for itself; of repetitions, the median.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!median && run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.str();
    if (!median && m_figures.contains(name)) continue;  // a later repetition
    Figure& figure = m_figures[name];
    figure.seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    for (const auto& [counter, value] : run.counters) figure.counters[counter] = value.value;
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::FILE* out = stdout;
  std::fprintf(out, "\n%-40s %8s %8s\n", "ratio (CPU time, median)", "measured", "goal");
  for (const Ratio& ratio : kRatios) {
    const auto measured = m_figures.find(ratio.measured);
    const auto floor = m_figures.find(ratio.floor);
    if (measured == m_figures.end() || floor == m_figures.end() || floor->second.seconds <= 0) {
      continue;
    }
    std::fprintf(out, "%-40s %7.2fx %7.1fx\n", ratio.what,
                 measured->second.seconds / floor->second.seconds, ratio.goal);
  }
  if (const auto sweep = m_figures.find("BM_VariableAttributeSweep"); sweep != m_figures.end()) {
    const auto over = sweep->second.counters.find("over_budget");
    if (over != sweep->second.counters.end()) {
      std::fprintf(out, "%-40s %8.0f %8d\n", "variables over their allocation budget", over->second,
                   0);
    }
  }
  std::fflush(out);
}
