#include "bench/whole_csv_reporter.h"

#include <memory>
#include <vector>

namespace {

// The library marks its CSV reporter deprecated, yet offers the format by
// its flags; this program gives the format as the library does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class WholeCsvReporter final : public benchmark::CSVReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    m_heldRuns.insert(m_heldRuns.end(), runs.begin(), runs.end());
  }
  void Finalize() override {
    if (!m_heldRuns.empty()) benchmark::CSVReporter::ReportRuns(m_heldRuns);
    benchmark::CSVReporter::Finalize();
  }

 private:
  std::vector<Run> m_heldRuns;
};
#pragma GCC diagnostic pop

}  // namespace

std::unique_ptr<benchmark::BenchmarkReporter> makeWholeCsvReporter() {
  return std::make_unique<WholeCsvReporter>();
}
