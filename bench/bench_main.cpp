#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/ratio_reporter.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colours only on a terminal, so that saved output stays plain text.
  RatioReporter reporter(isatty(STDOUT_FILENO) != 0 ? RatioReporter::OO_Defaults
                                                    : RatioReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
