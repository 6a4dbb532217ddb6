// Peak memory of another program, from the kernel's own count, so no extra
// tool is needed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmor::bench {

// Runs the program to completion with its output discarded and returns its
// peak resident set in KiB; nullopt when it could not run or did not exit 0.
// The kernel counts the calling process's size at the moment of the call into
// the child's figure, so call it while this process is still small.
std::optional<long> PeakMemoryKiB(const std::vector<std::string>& command);

// This process's own peak resident set in KiB so far.
long OwnPeakMemoryKiB();

}  // namespace velmor::bench
