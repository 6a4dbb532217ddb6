#include "record_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "reference_locator.h"

namespace velmor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::FirstRecordByHand;

void PutSignature(Bytes& image, std::size_t pos, std::uint8_t lengthHigh) {
  std::memcpy(image.data() + pos, "TAMAGO", 6);
  image[pos + 74] = lengthHigh;
}

// Bytes drawn mostly from the signature's own letters, so near misses and
// 'T'...'O' pairs turn up in almost every block.
Bytes SignatureSoup(std::size_t size, std::uint32_t seed) {
  static constexpr std::uint8_t kLetters[] = {'T', 'A', 'M', 'G', 'O', 'x', 0};
  std::mt19937 random(seed);
  Bytes image(size);
  for (auto& b : image) b = kLetters[random() % sizeof kLetters];
  return image;
}

TEST(RecordSearchTest, FindsALoneRecordAtEveryStart) {
  // Every start of a 1200-byte image: each side of each block edge and the
  // starts after the last whole block, which are checked one by one.
  const std::size_t size = 1200;
  for (std::size_t pos = 0; pos + 256 < size; ++pos) {
    Bytes image(size, 'T');  // a 'T' everywhere: no block can be skipped on the first letter alone
    PutSignature(image, pos, 0x01);
    ASSERT_EQ(FindRecord(image), static_cast<std::int64_t>(pos)) << "record at " << pos;
  }
}

TEST(RecordSearchTest, NearMissesInTheSameBlockDoNotHideTheRecord) {
  Bytes image(2000, 0x20);
  std::memcpy(image.data() + 10, "TxxxxO", 6);      // first and last letter only
  std::memcpy(image.data() + 40, "TAMAGX", 6);      // all but the last
  PutSignature(image, 100, 0x00);                   // length high byte 0
  PutSignature(image, 250, 0x02);                   // straddles the first block edge
  EXPECT_EQ(FindRecord(image), 250);
}

TEST(RecordSearchTest, ReadingInPiecesFindsWhatTheWholeImageHolds) {
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    Bytes image = SignatureSoup(700 + 97 * seed, seed);
    if (seed % 3 != 0) PutSignature(image, (seed * 131) % (image.size() - 257), 0x01);
    const std::int64_t expected = FirstRecordByHand(image);
    ASSERT_EQ(FindRecord(image), expected) << "seed " << seed;

    for (std::size_t piece : {1u, 74u, 75u, 255u, 256u, 257u, 1000u}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", pieces of " << piece);
      RecordSearch search;
      for (std::size_t read = 0; read < image.size();) {
        read = std::min(image.size(), read + piece);
        // Each prefix in a buffer of its own size, so looking past what has
        // been read trips AddressSanitizer.
        auto prefix = std::make_unique<std::uint8_t[]>(read);
        std::copy_n(image.begin(), read, prefix.get());
        search.Advance(ConstImage(prefix.get(), read), static_cast<std::int64_t>(image.size()));
      }
      EXPECT_EQ(search.Found(), expected);
    }
  }
}

TEST(RecordSearchTest, KeepsTheFirstRecordOnceFound) {
  Bytes image(1500, 0x33);
  PutSignature(image, 300, 0x01);
  PutSignature(image, 900, 0x01);
  RecordSearch search;
  search.Advance(ConstImage(image.data(), 600), 1500);
  EXPECT_EQ(search.Found(), 300);
  search.Advance(image, 1500);
  EXPECT_EQ(search.Found(), 300);
}

}  // namespace
}  // namespace velmor
