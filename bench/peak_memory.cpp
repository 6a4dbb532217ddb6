/*
 * Reads peak resident memory from the kernel's resource usage, for a child once RunToEnd has
 * reaped it or for this process directly.
 */
#include "bench/peak_memory.h"

#include <sys/resource.h>

#include "bench/child_process.h"

namespace velmor::bench {

std::optional<long> PeakMemoryKiB(const std::vector<std::string>& command) {
  const std::optional<rusage> usage = RunToEnd(command);
  if (!usage) return std::nullopt;
  return usage->ru_maxrss;  // KiB on Linux
}

long OwnPeakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace velmor::bench
