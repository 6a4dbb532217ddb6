// What every way of scanning for the signature shares: the bytes it looks
// for, and the full check of the few starts that pass the quick one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "item/record_layout.h"

namespace velmor::signature {

inline constexpr std::uint8_t kBytes[] = {'T', 'A', 'M', 'A', 'G', 'O'};
inline constexpr std::uint8_t kFirst = kBytes[0];
inline constexpr std::uint8_t kLast = kBytes[sizeof kBytes - 1];
// How far the last byte of the signature lies from its first.
inline constexpr std::int64_t kLastOffset = sizeof kBytes - 1;

inline bool IsRecordStart(const std::uint8_t* at) {
  return std::memcmp(at, kBytes, sizeof kBytes) == 0 && at[offsets::kRecordLength] != 0;
}

// `candidates` has bit i set where the start `at + i` has the first and last
// byte of the signature. Returns the first of them, below `to`, that is a
// record start, or -1.
inline std::int64_t FirstRecordStart(const std::uint8_t* bytes, std::int64_t at, std::uint64_t candidates,
                                     std::int64_t to) {
  if (to - at < 64) candidates &= (std::uint64_t{1} << (to - at)) - 1;
  for (; candidates != 0; candidates &= candidates - 1) {
    const std::int64_t start = at + std::countr_zero(candidates);
    if (IsRecordStart(bytes + start)) return start;
  }
  return -1;
}

// Where the step after the one at `from` starts: the next 64-byte boundary,
// so that the steps from there on load whole cache lines for the first byte
// (loads across two lines cost more), passing over starts the step at
// `from` has already looked at.
inline std::int64_t NextAlignedStep(const std::uint8_t* bytes, std::int64_t from) {
  return from + 64 - static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(bytes + from) % 64);
}

}  // namespace velmor::signature
