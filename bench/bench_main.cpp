#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "bench/ratio_reporter.h"
#include "bench/whole_csv_reporter.h"

namespace {

// A string flag of Google Benchmark as it reads one: the last --name=VALUE
// in argv, else the environment's BENCHMARK_NAME, else `fallback`. Read
// before benchmark::Initialize takes the flags out of argv.
std::string benchmarkFlag(int argc, char** argv, std::string_view name, const char* fallback) {
  const std::string prefix = "--" + std::string(name) + "=";
  for (int i = argc - 1; i > 0; --i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(prefix)) return std::string(argument.substr(prefix.size()));
  }
  std::string variable(name);
  for (char& c : variable) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* value = std::getenv(variable.c_str());
  return value != nullptr ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  // CSV gets every run at once; the other formats are the library's own.
  // The library makes the reporter of the file it writes itself, and tells
  // no one its format: the flags are read here too.
  const bool csvDisplay = benchmarkFlag(argc, argv, "benchmark_format", "console") == "csv";
  const bool csvFile = !benchmarkFlag(argc, argv, "benchmark_out", "").empty() &&
                       benchmarkFlag(argc, argv, "benchmark_out_format", "json") == "csv";
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Otherwise the reporter Google Benchmark itself would use: the format,
  // colours and counter columns its flags ask for. The caller owns what it creates.
  RatioReporter reporter(csvDisplay ? makeWholeCsvReporter()
                                    : std::unique_ptr<benchmark::BenchmarkReporter>(
                                          benchmark::CreateDefaultDisplayReporter()));
  const std::unique_ptr<benchmark::BenchmarkReporter> file =
      csvFile ? makeWholeCsvReporter() : nullptr;
  benchmark::RunSpecifiedBenchmarks(&reporter, file.get());
  benchmark::Shutdown();
  return 0;
}
