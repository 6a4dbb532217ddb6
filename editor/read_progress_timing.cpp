#include "editor/read_progress_timing.h"

#include <chrono>

namespace velmor {

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void ReadProgressTiming::Start() {
  startedAt_ = clock_();
  shown_ = false;
}

bool ReadProgressTiming::ShouldShow(std::int64_t bytesDone, std::int64_t fileSize) {
  if (shown_) return true;
  // The last fill is no reason to show it: a small file is read in one.
  if (bytesDone >= fileSize || clock_() - startedAt_ < kShowAfterMs) return false;
  shown_ = true;
  return true;
}

}  // namespace velmor
