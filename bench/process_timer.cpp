/*
 * Times whole processes in rounds, one run of each command per round, and reduces each command's
 * samples to a median. The warm-up rounds run the same way but their times are dropped.
 */
#include "bench/process_timer.h"

#include <algorithm>
#include <chrono>

#include "bench/child_process.h"

namespace velmor::bench {

namespace {

// Microseconds from spawn to reaped exit; nullopt when it did not succeed.
std::optional<double> RunOnce(const std::vector<std::string>& command) {
  const auto start = std::chrono::steady_clock::now();
  if (!RunToEnd(command)) return std::nullopt;
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

std::vector<std::optional<double>> InterleavedMedianMicros(const std::vector<std::vector<std::string>>& commands,
                                                           int warmupRounds, int rounds) {
  std::vector<std::vector<double>> times(commands.size());
  std::vector<bool> failed(commands.size(), false);
  for (int round = 0; round < warmupRounds + rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      // A command that fails once, even while warming up, is not run again and loses its median;
      // the others carry on.
      if (failed[i]) continue;
      const auto micros = RunOnce(commands[i]);
      if (!micros) {
        failed[i] = true;
      } else if (round >= warmupRounds) {
        times[i].push_back(*micros);
      }
    }
  }
  std::vector<std::optional<double>> medians;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (failed[i] || times[i].empty()) {
      medians.push_back(std::nullopt);
      continue;
    }
    auto& list = times[i];
    // Partial ordering is enough to put the median in place: index 10 of 21 samples, or the upper
    // of the two middle ones for an even count.
    std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2), list.end());
    medians.push_back(list[list.size() / 2]);
  }
  return medians;
}

}  // namespace velmor::bench
