#pragma once
// The console report, followed by the figures the module's speed is judged
// by: each benchmark's time beside the floor it is measured against (CPU
// time, the median where repetitions give one) and the count of variables
// over their allocation budget.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Figure {
    double seconds = 0;  // CPU time of one iteration
    std::map<std::string, double> counters;
  };
  std::map<std::string, Figure> m_figures;  // by benchmark name
};
