#include "record_search.h"

#include <algorithm>
#include <cstring>

namespace velmor {

namespace {

constexpr std::uint8_t kSignature[] = {'T', 'A', 'M', 'A', 'G', 'O'};
constexpr std::int64_t kLastSignatureByte = sizeof kSignature - 1;

// Starts checked together. Random bytes hold a 'T' every 256 bytes, so
// stopping at each one (as a memchr loop does) costs more than the scan; a
// 'T' with an 'O' five bytes on turns up about once in 64 KiB.
constexpr std::int64_t kBlock = 256;

bool IsRecordStart(const std::uint8_t* at) {
  return std::memcmp(at, kSignature, sizeof kSignature) == 0 && at[offsets::kRecordLength] != 0;
}

// Written without branches so compilers turn it into vector compares.
bool BlockMayHoldSignature(const std::uint8_t* block) {
  std::uint8_t least = 0xFF;
  for (std::int64_t i = 0; i < kBlock; ++i) {
    const auto miss = static_cast<std::uint8_t>((block[i] ^ kSignature[0]) |
                                                (block[i + kLastSignatureByte] ^ kSignature[kLastSignatureByte]));
    least = std::min(least, miss);
  }
  return least == 0;
}

}  // namespace

void RecordSearch::Advance(ConstImage readSoFar, std::int64_t imageSize) {
  if (found_ >= 0) return;
  // A start must lie more than 256 bytes before the end of the image, and
  // its length byte must already be here.
  const std::int64_t limit = std::min(imageSize - (kGuaranteedRecordBytes - 1),
                                      static_cast<std::int64_t>(readSoFar.size()) - offsets::kRecordLength);
  const std::uint8_t* base = readSoFar.data();
  std::int64_t p = next_;
  for (; p + kBlock <= limit; p += kBlock) {
    if (!BlockMayHoldSignature(base + p)) continue;
    for (std::int64_t at = p; at < p + kBlock; ++at) {
      if (IsRecordStart(base + at)) {
        found_ = at;
        return;
      }
    }
  }
  for (; p < limit; ++p) {
    if (IsRecordStart(base + p)) {
      found_ = p;
      return;
    }
  }
  next_ = p;
}

}  // namespace velmor
