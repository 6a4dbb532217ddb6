#include "record_search.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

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

void RecordSearch::Advance(ConstImage piece, std::int64_t pieceStart, std::int64_t imageSize) {
  if (found_ >= 0) return;
  if (pieceStart > next_) throw std::logic_error("RecordSearch: bytes it still needs were dropped");
  // A start must lie more than 256 bytes before the end of the image, and
  // its length byte must already be here.
  const std::int64_t limit =
      std::min(imageSize - (kGuaranteedRecordBytes - 1),
               pieceStart + static_cast<std::int64_t>(piece.size()) - offsets::kRecordLength);
  // Indexes into the piece; p is next_ - pieceStart.
  const std::uint8_t* base = piece.data();
  const std::int64_t end = limit - pieceStart;
  std::int64_t p = next_ - pieceStart;
  for (; p + kBlock <= end; p += kBlock) {
    if (!BlockMayHoldSignature(base + p)) continue;
    for (std::int64_t at = p; at < p + kBlock; ++at) {
      if (IsRecordStart(base + at)) {
        found_ = pieceStart + at;
        return;
      }
    }
  }
  for (; p < end; ++p) {
    if (IsRecordStart(base + p)) {
      found_ = pieceStart + p;
      return;
    }
  }
  next_ = std::max(next_, pieceStart + p);
}

}  // namespace velmor
