#pragma once
// Google Benchmark's report in the format it was asked for
// (--benchmark_format), followed in the console format by the figures the
// module's speed is judged by: each benchmark's time beside the floor it is
// measured against (CPU time, the median where repetitions give one) and
// the count of variables over their allocation budget. JSON and CSV stay
// as Google Benchmark writes them, so that tools can read them.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  // `display` reports every run: the one Google Benchmark would choose
  // (benchmark::CreateDefaultDisplayReporter()), or makeWholeCsvReporter().
  explicit RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> display);
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Figure {
    double seconds = 0;  // CPU time of one iteration
    std::map<std::string, double> counters;
  };
  std::unique_ptr<benchmark::BenchmarkReporter> m_display;
  bool m_console;                           // the ratios follow only the console format
  std::map<std::string, Figure> m_figures;  // by benchmark name
};
