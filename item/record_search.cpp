#include "item/record_search.h"

#include <algorithm>
#include <stdexcept>

namespace velmor {

RecordSearch::RecordSearch() : scan_(SignatureScanners().front().scan) {}

void RecordSearch::Advance(ConstImage piece, std::int64_t pieceStart, std::int64_t imageSize) {
  if (found_ >= 0) return;
  if (pieceStart > next_) throw std::logic_error("RecordSearch: bytes it still needs were dropped");
  // A start must lie more than 256 bytes before the end of the image, and
  // its length byte must already be here.
  const std::int64_t limit =
      std::min(imageSize - (kGuaranteedRecordBytes - 1),
               pieceStart + static_cast<std::int64_t>(piece.size()) - offsets::kRecordLength);
  if (next_ >= limit) return;
  const std::int64_t at = scan_(piece.data(), next_ - pieceStart, limit - pieceStart);
  if (at < limit - pieceStart) {
    found_ = pieceStart + at;
  } else {
    next_ = limit;
  }
}

}  // namespace velmor
