// Wall time of whole program runs, process start and exit included, for
// figures about how quickly a command-line tool answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmor::bench {

// Runs every command once a round, in turn, with standard output to
// /dev/null, and returns each command's median time in microseconds; nullopt
// for a command that failed. Taking turns puts both sides of a ratio under
// the same load, which on a shared machine moves more than either program.
std::vector<std::optional<double>> InterleavedMedianMicros(const std::vector<std::vector<std::string>>& commands,
                                                           int warmupRounds, int rounds);

}  // namespace velmor::bench
