// Finding the item record in a carrier whose bytes arrive front to back, so
// each piece of a big file is searched while it is still in the cache.
#pragma once

#include <cstdint>

#include "item/record_layout.h"
#include "item/signature_scan.h"

namespace velmor {

// Gives the same answer as FindRecord on the whole image, however the image
// is handed over.
class RecordSearch {
 public:
  // Scans with the fastest way this processor has.
  RecordSearch();
  // Scans with `scan`, for tests that try each way.
  explicit RecordSearch(SignatureScan scan) : scan_(scan) {}

  // `readSoFar` is the first bytes of an image of `imageSize` bytes, longer
  // than at the last call. Looks at every candidate start it holds in full.
  void Advance(ConstImage readSoFar, std::int64_t imageSize) { Advance(readSoFar, 0, imageSize); }

  // The same over a sliding buffer: `piece` holds the image bytes from
  // `pieceStart` on, and must start no later than Next().
  void Advance(ConstImage piece, std::int64_t pieceStart, std::int64_t imageSize);

  // Passes over the starts before `offset` without looking at them; for a
  // caller that knows none of them can hold a record.
  void SkipTo(std::int64_t offset) { next_ = next_ > offset ? next_ : offset; }

  // The first candidate start not looked at yet: the bytes from here on are
  // all a later Advance needs.
  std::int64_t Next() const { return next_; }

  // Offset of the first record; -1 until one is found, and for good once
  // Advance has seen the whole image without finding one.
  std::int64_t Found() const { return found_; }

 private:
  SignatureScan scan_;
  std::int64_t next_ = 0;  // first candidate start not looked at yet
  std::int64_t found_ = -1;
};

}  // namespace velmor
