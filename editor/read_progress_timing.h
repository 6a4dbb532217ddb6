// When a long open shows its progress: once it has run for about half a
// second with more of the file left to read. Small files, read in one fill,
// never show it however slow the read.
#pragma once

#include <cstdint>
#include <functional>

namespace velmor {

// Milliseconds since any fixed point; tests hand in a clock of their own.
using Clock = std::function<std::int64_t()>;

// A steady clock in milliseconds.
std::int64_t SteadyMilliseconds();

class ReadProgressTiming {
 public:
  static constexpr std::int64_t kShowAfterMs = 500;

  explicit ReadProgressTiming(Clock clock = SteadyMilliseconds) : clock_(std::move(clock)) {}

  void SetClock(Clock clock) { clock_ = std::move(clock); }
  // A new open begins now; nothing is shown yet.
  void Start();
  // After each fill of the read buffer: whether progress is to be shown. Once
  // shown, it stays shown for the rest of this open.
  bool ShouldShow(std::int64_t bytesDone, std::int64_t fileSize);
  bool Shown() const { return shown_; }

 private:
  Clock clock_;
  std::int64_t startedAt_ = 0;
  bool shown_ = false;
};

}  // namespace velmor
