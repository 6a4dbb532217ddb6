// Prints benchmark results as usual and keeps each benchmark's median time,
// so figures can be worked out once every benchmark has run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmor::bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the output is as often a log file as a terminal.
  MedianReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // Median real time per iteration in the benchmark's time unit; nullopt
  // when it did not run or reported an error.
  std::optional<double> MedianTime(const std::string& benchmark) const;

 private:
  std::map<std::string, double> medians_;
};

}  // namespace velmor::bench
