#include "item/record_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "tests/find_record_with.h"
#include "tests/reference_locator.h"
#include "item/signature_scan.h"

namespace velmor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::FindRecordWith;
using testing::FirstRecordByHand;

void PutSignature(std::uint8_t* image, std::size_t pos, std::uint8_t lengthHigh) {
  std::memcpy(image + pos, "TAMAGO", 6);
  image[pos + 74] = lengthHigh;
}
void PutSignature(Bytes& image, std::size_t pos, std::uint8_t lengthHigh) { PutSignature(image.data(), pos, lengthHigh); }

// Bytes drawn mostly from the signature's own letters, so near misses and
// 'T'...'O' pairs turn up among almost every few starts.
Bytes SignatureSoup(std::size_t size, std::uint32_t seed) {
  static constexpr std::uint8_t kLetters[] = {'T', 'A', 'M', 'G', 'O', 'x', 0};
  std::mt19937 random(seed);
  Bytes image(size);
  for (auto& b : image) b = kLetters[random() % sizeof kLetters];
  return image;
}

TEST(RecordSearchTest, EveryWayOfScanningFindsALoneRecordAtEveryStart) {
  // Every start of a 1200-byte image, so every place in a lane and in a step
  // of lanes, and the last starts an image allows.
  const std::size_t size = 1200;
  for (const SignatureScanner& scanner : SignatureScanners()) {
    SCOPED_TRACE(scanner.name);
    for (std::size_t pos = 0; pos + 256 < size; ++pos) {
      Bytes image(size, 'T');  // a 'T' at every start: no lane can be passed over on the first byte alone
      PutSignature(image, pos, 0x01);
      ASSERT_EQ(FindRecordWith(scanner, image), static_cast<std::int64_t>(pos)) << "record at " << pos;
    }
  }
}

TEST(RecordSearchTest, NearMissesAmongTheSameStartsDoNotHideTheRecord) {
  Bytes image(2000, 0x20);
  std::memcpy(image.data() + 10, "TxxxxO", 6);      // first and last letter only
  std::memcpy(image.data() + 40, "TAMAGX", 6);      // all but the last
  PutSignature(image, 100, 0x00);                   // length high byte 0
  PutSignature(image, 250, 0x02);                   // straddles a 256-byte edge
  for (const SignatureScanner& scanner : SignatureScanners()) {
    EXPECT_EQ(FindRecordWith(scanner, image), 250) << scanner.name;
  }
}

TEST(RecordSearchTest, AScanLooksOnlyAtItsOwnStartsAndTheBytesTheyNeed) {
  // Each scan gets a heap block holding exactly the bytes it may read, so
  // AddressSanitizer sees a look past them; signatures just beyond the last
  // start, whose length byte lies outside, must not be taken.
  for (const SignatureScanner& scanner : SignatureScanners()) {
    SCOPED_TRACE(scanner.name);
    for (std::int64_t from : {0, 1, 31, 33}) {
      for (std::int64_t to = from; to < from + 200; ++to) {
        const auto readable = static_cast<std::size_t>(to + 74);
        const auto bytes = std::make_unique<std::uint8_t[]>(readable);
        std::fill_n(bytes.get(), readable, 'T');
        for (std::int64_t past = to; past + 6 <= to + 74; past += 7) std::memcpy(bytes.get() + past, "TAMAGO", 6);
        ASSERT_EQ(scanner.scan(bytes.get(), from, to), to) << "starts " << from << " to " << to;
        if (to > from) {
          PutSignature(bytes.get(), static_cast<std::size_t>(to - 1), 0x01);
          ASSERT_EQ(scanner.scan(bytes.get(), from, to), to - 1) << "starts " << from << " to " << to;
        }
      }
    }
  }
}

TEST(RecordSearchTest, EveryWayOfScanningFindsTheRecordWhereverItsFirstStartLies) {
  // A scan may take its first step where it is told to start and the next
  // ones from a cache-line boundary: every alignment of the first start, with
  // the record in that first step, in the starts both steps cover, or after.
  constexpr std::size_t kLine = 64;
  const std::size_t size = 2 * kLine + 600;
  const auto block = std::make_unique<std::uint8_t[]>(size + kLine);
  const auto lineAt = reinterpret_cast<std::uintptr_t>(block.get()) % kLine;
  std::uint8_t* const aligned = block.get() + (lineAt == 0 ? 0 : kLine - lineAt);
  for (const SignatureScanner& scanner : SignatureScanners()) {
    SCOPED_TRACE(scanner.name);
    for (std::int64_t from = 0; from < static_cast<std::int64_t>(kLine); ++from) {
      for (std::int64_t pos = from; pos < from + 2 * static_cast<std::int64_t>(kLine) + 3; ++pos) {
        std::fill_n(aligned, size, 'T');
        // A record just before the first start, and a near miss just before the record.
        if (from > 0) PutSignature(aligned, static_cast<std::size_t>(from - 1), 0x01);
        if (pos > from) PutSignature(aligned, static_cast<std::size_t>(pos - 1), 0x00);
        PutSignature(aligned, static_cast<std::size_t>(pos), 0x01);
        ASSERT_EQ(scanner.scan(aligned, from, from + 2 * static_cast<std::int64_t>(kLine) + 100), pos)
            << "first start " << from << ", record at " << pos;
      }
    }
  }
}

TEST(RecordSearchTest, ReadingInPiecesFindsWhatTheWholeImageHolds) {
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    Bytes image = SignatureSoup(700 + 97 * seed, seed);
    if (seed % 3 != 0) PutSignature(image, (seed * 131) % (image.size() - 257), 0x01);
    const std::int64_t expected = FirstRecordByHand(image);
    ASSERT_EQ(FindRecord(image), expected) << "seed " << seed;

    for (const SignatureScanner& scanner : SignatureScanners()) {
      for (std::size_t piece : {1u, 74u, 75u, 255u, 256u, 257u, 1000u}) {
        SCOPED_TRACE(::testing::Message() << scanner.name << ", seed " << seed << ", pieces of " << piece);
        RecordSearch search(scanner.scan);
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

TEST(RecordSearchTest, ThisProcessorsFastestWayIsTheOneUsed) {
  // The portable scan is always there, and last; where the processor has
  // something faster, that comes first.
  const auto& scanners = SignatureScanners();
  ASSERT_FALSE(scanners.empty());
  EXPECT_STREQ(scanners.back().name, "portable");
#if defined(__x86_64__)
  EXPECT_STREQ(scanners.front().name, __builtin_cpu_supports("avx2") ? "avx2" : "sse2");
#endif
}

}  // namespace
}  // namespace velmor
