// The locator's rule written the slow, obvious way, one start at a time, for
// tests and fuzzers to check the fast search against.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace velmor::testing {

inline std::int64_t FirstRecordByHand(const std::vector<std::uint8_t>& image) {
  const auto size = static_cast<std::int64_t>(image.size());
  for (std::int64_t p = 0; p + 256 < size; ++p) {
    if (std::memcmp(image.data() + p, "TAMAGO", 6) == 0 && image[static_cast<std::size_t>(p + 74)] != 0) return p;
  }
  return -1;
}

}  // namespace velmor::testing
