// Peak memory of another program, from the kernel's own count, so no extra
// tool is needed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmor::bench {

// Runs the program to completion with its output discarded, started by
// velmor-peak-memory (see there why), and returns its peak resident set in
// KiB; nullopt when it could not run or did not exit 0.
std::optional<long> PeakMemoryKiB(const std::vector<std::string>& command);

}  // namespace velmor::bench
