#include "bench/median_reporter.h"

namespace velmor::bench {

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // The median of the repetitions: one slow pass of a busy disk does not decide a figure.
    if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
}

std::optional<double> MedianReporter::MedianTime(const std::string& benchmark) const {
  const auto found = medians_.find(benchmark);
  if (found == medians_.end()) return std::nullopt;
  return found->second;
}

}  // namespace velmor::bench
