#pragma once
// Google Benchmark's CSV report, given every run at once at the end. The
// CSV format takes its columns from the first runs it is given and aborts
// on a counter it has not seen, while the benchmarks here report different
// counters: at the end it makes a column for every counter any run has.
#include <benchmark/benchmark.h>

#include <memory>

std::unique_ptr<benchmark::BenchmarkReporter> makeWholeCsvReporter();
