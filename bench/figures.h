// The figures the benchmarks exist for: each a ratio to a baseline measured
// in the same run, checked against its goal.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmor::bench {

struct Figure {
  enum class Goal { AtLeast, AtMost };

  std::string what;      // e.g. "FindRecord throughput"
  std::string baseline;  // what the ratio divides by
  std::optional<double> ratio;  // nullopt when either side did not run
  Goal direction = Goal::AtMost;
  double goal = 1.0;

  bool Met() const;
};

// One line per figure: ratio, goal and whether it is met.
void PrintFigures(std::ostream& out, const std::vector<Figure>& figures);

}  // namespace velmor::bench
