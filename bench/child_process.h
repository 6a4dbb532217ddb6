// Running another program to its end with its output discarded, for the
// figures measured on whole processes.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace velmor::bench {

// The child's resource use; nullopt when it could not run or did not exit 0.
std::optional<rusage> RunToEnd(const std::vector<std::string>& command);

// The median wall time in seconds of `runs` runs, taking the commands in
// turn (so a rename always has something to change), after one untimed run
// of each that brings the program and its file into the page cache; nullopt
// when any run fails.
std::optional<double> MedianRunSeconds(const std::vector<std::vector<std::string>>& commands, int runs);

}  // namespace velmor::bench
