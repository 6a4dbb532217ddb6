/*
 * Checks how a record is located inside a larger byte image, how its checksum is written and how
 * its header fields are read. Images are made either by hand, with PutCandidate and FillToSum, or
 * by RecordBuilder when carrier bytes have to surround the record. FindRecord takes the whole
 * image and returns an offset or -1, while WriteChecksum and the named field readers take a span
 * that begins at the record, so tests with a prefix cut it off with subspan first. Expected
 * positions are mostly written out as numbers, which pins the byte layout itself.
 */
#include "item/record_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/find_record_with.h"
#include "tests/record_builder.h"

namespace velmor {
namespace {

using testing::FindRecordWith;
using testing::RecordBuilder;
using Bytes = std::vector<std::uint8_t>;

// Writes a signature with the given length field at `pos`; everything else
// stays as the caller filled it.
void PutCandidate(Bytes& image, std::size_t pos, std::uint8_t lengthHigh, std::uint8_t lengthLow = 0x40) {
  // No bounds check here: the caller must leave at least 76 bytes from `pos`, since the length
  // field ends at offset 75.
  std::memcpy(image.data() + pos, "TAMAGO", 6);
  image[pos + 74] = lengthHigh;
  image[pos + 75] = lengthLow;
}

struct FindCase {
  const char* name;
  std::size_t size;
  std::vector<std::size_t> candidates;  // positions with a valid signature and length
  std::vector<std::size_t> zeroLength;  // positions whose length high byte is 0
  // Offset of the record from the image start, or -1 when none is acceptable.
  std::int64_t expected;
};

// A start counts only if more than 256 bytes remain from it. In 1000 bytes the last such start is
// 743, which leaves 257; 744 leaves 256 and is refused.
TEST(FindRecordTest, LocatesTheFirstAcceptableSignature) {
  const FindCase cases[] = {
      {"record at 0 of a 257-byte image", 257, {0}, {}, 0},
      {"record at 0 of a 256-byte image", 256, {0}, {}, -1},
      {"last start that leaves 257 bytes", 1000, {743}, {}, 743},
      {"start that leaves only 256 bytes", 1000, {744}, {}, -1},
      {"zero length high byte is skipped for a later record", 1000, {400}, {10}, 400},
      {"zero length high byte alone", 1000, {}, {10}, -1},
      {"two records: the first wins", 1000, {100, 300}, {}, 100},
      // Starts are screened 64 at a time; each passing one is then checked in full.
      {"zero length high byte, then a record among the same starts", 1000, {100}, {70}, 100},
      {"two records among the same starts: the first wins", 1000, {127, 70}, {}, 70},
      {"no signature", 1000, {}, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes image(c.size, 0x11);
    for (auto pos : c.candidates) PutCandidate(image, pos, 0x01);
    // The low byte 0xFF makes the length 255, so the field is not zero as a whole and the refusal
    // must come from the high byte alone.
    for (auto pos : c.zeroLength) PutCandidate(image, pos, 0x00, 0xFF);
    EXPECT_EQ(FindRecord(image), c.expected);
    // Runs the same image through each available scanner, so a faster one cannot disagree with
    // FindRecord unnoticed.
    for (const SignatureScanner& scanner : SignatureScanners()) {
      EXPECT_EQ(FindRecordWith(scanner, image), c.expected) << "scanning with " << scanner.name;
    }
  }
}

TEST(FindRecordTest, NeedsTheWholeSignature) {
  // "TAMAGX" at 0 must not match; the real one starts one byte after a stray 'T'.
  Bytes image(600, 0x00);
  PutCandidate(image, 0, 0x01);
  // Spoilt after PutCandidate, so the length bytes stay acceptable and only the sixth letter can
  // rule this start out.
  image[5] = 'X';
  PutCandidate(image, 101, 0x01);
  image[100] = 'T';
  EXPECT_EQ(FindRecord(image), 101);
}

TEST(FindRecordTest, TinyImagesYieldNothingWithoutReadingPastTheEnd) {
  // N - 256 goes negative here; done unsigned it would wrap and scan past the end.
  for (std::size_t size : {0u, 1u, 6u, 75u, 200u, 256u}) {
    SCOPED_TRACE(size);
    // Filling with 0x01 gives a nonzero length high byte wherever offset 74 exists, so at sizes 75
    // to 256 only the distance to the end can cause the refusal.
    Bytes image(size, 0x01);
    if (size >= 6) std::memcpy(image.data(), "TAMAGO", 6);
    EXPECT_EQ(FindRecord(image), -1);
  }
}

TEST(FindRecordTest, FindsTheRecordInsideABuiltCarrier) {
  RecordBuilder builder;
  EXPECT_EQ(FindRecord(builder.Prefix(333).Build()), 333);
  // The locator does not look at the length beyond its high byte; whether the
  // record fits is the document's question.
  EXPECT_EQ(FindRecord(builder.Prefix(0).Length(0xFFFF).ImageEndsAt(300).Build()), 0);
}

// Fills the free bytes of a record (not signature, length or checksum) so
// that record bytes 0..L-3 add up to `total`.
void FillToSum(Bytes& image, std::size_t length, std::uint32_t total) {
  std::uint32_t sum = 0;
  // Written as i + 2 < length because length - 2 would wrap for lengths below 2.
  for (std::size_t i = 0; i + 2 < length; ++i) {
    const bool fixed = i < 6 || i == 74 || i == 75;
    if (!fixed) image[i] = 0;
    sum += image[i];
  }
  // Spreads the missing amount greedily, at most 0xFF per free byte. For L = 320 and total 0x12345
  // (74565), the fixed bytes give 506, so 290 bytes become 0xFF and the next one 109.
  for (std::size_t i = 6; i + 2 < length && sum < total; ++i) {
    if (i == 74 || i == 75) continue;
    const std::uint32_t add = std::min<std::uint32_t>(0xFF, total - sum);
    image[i] = static_cast<std::uint8_t>(add);
    sum += add;
  }
  // Fails when `total` is below the sum of the fixed bytes or more than the free bytes can hold.
  // ASSERT_EQ also requires this helper to return void.
  ASSERT_EQ(sum, total);
}

TEST(WriteChecksumTest, CoversBytesZeroToLMinusThreeAndStoresBigEndian) {
  // L = 300: sum of 0..297 goes to 298 (high) and 299 (low); 300 on is carrier.
  Bytes image(320);
  // Neighbouring bytes differ, so a range that is off by one changes the sum: byte 298 holds 41
  // before the call and would add that much if it were counted.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  PutCandidate(image, 0, 0x01, 0x2C);
  const Bytes before = image;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i <= 297; ++i) sum += image[i];

  ASSERT_TRUE(WriteChecksum(image));
  EXPECT_EQ(image[298], static_cast<std::uint8_t>((sum >> 8) & 0xFF));
  EXPECT_EQ(image[299], static_cast<std::uint8_t>(sum & 0xFF));
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (i == 298 || i == 299) continue;
    ASSERT_EQ(image[i], before[i]) << "offset " << i;
  }
}

TEST(WriteChecksumTest, KeepsOnlyTheLowSixteenBitsOfTheTotal) {
  Bytes image(330, 0xEE);
  PutCandidate(image, 0, 0x01, 0x40);  // L = 320
  // Leaves 318 and 319 at 0xEE, so the values expected there can only come from WriteChecksum.
  // 0x12345 cut to 16 bits is 0x2345.
  FillToSum(image, 320, 0x12345);
  ASSERT_TRUE(WriteChecksum(image));
  EXPECT_EQ(image[318], 0x23);
  EXPECT_EQ(image[319], 0x45);
  EXPECT_EQ(image[320], 0xEE);
}

TEST(WriteChecksumTest, SumsTheRecordOnlyNotTheCarrierBeforeIt) {
  RecordBuilder builder;
  Bytes image = builder.Prefix(50).Length(0x0123).WrongChecksum().Build();
  Bytes expected = image;
  testing::FixChecksum(expected, 50);
  // Without this difference the final comparison would pass even if WriteChecksum did nothing.
  ASSERT_NE(image, expected) << "the builder should have left a wrong checksum";
  ASSERT_TRUE(WriteChecksum(MutableImage(image).subspan(50)));
  EXPECT_EQ(image, expected);
}

TEST(WriteChecksumTest, RefusesARecordThatRunsPastTheImage) {
  struct Case {
    const char* name;
    std::uint16_t length;
    std::size_t recordEnd;  // image size, counted from the record start
    bool written;
  };
  const Case cases[] = {
      {"record ends exactly at the image end", 300, 300, true},
      {"record one byte longer than the image", 301, 300, false},
      {"length far past the end", 0xFFFF, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordBuilder builder;
    Bytes image = builder.Prefix(30).Length(c.length).ImageEndsAt(c.recordEnd).WrongChecksum().Build();
    const Bytes before = image;
    // A view into `image`, not a copy, so a write through it shows up there, while `before` keeps
    // the old bytes.
    const MutableImage record = MutableImage(image).subspan(30);
    EXPECT_EQ(WriteChecksum(record), c.written);
    EXPECT_EQ(RecordFitsImage(record), c.written);
    if (c.written) {
      EXPECT_EQ(testing::StoredU16(image, 30 + c.length - 2), testing::ExpectedChecksum(image, 30));
    } else {
      // A refusal must leave the image untouched, with no partly written checksum.
      EXPECT_EQ(image, before);
    }
  }
}

// The two bytes of each 16-bit value differ, so a reader that swapped them would fail.
TEST(FieldReadersTest, ReadBigEndianFieldsRelativeToTheRecord) {
  RecordBuilder builder;
  const Bytes image = builder.Prefix(40)
                          .Length(0x0234)
                          .Variant(0xAB12)
                          .Type(0x9402)
                          .SerialValue(0xFE01)
                          .Format(0x27)
                          .TwoByteName(testing::LatinCodes("A"), 8)
                          .Suffix(0)
                          .Build();
  // ReadU16 takes an offset into whatever span it is given, here the whole image, so the prefix of
  // 40 is added by hand.
  EXPECT_EQ(ReadU16(image, 40 + 74), 0x0234);
  const ConstImage record = ConstImage(image).subspan(40);
  EXPECT_EQ(RecordLength(record), 0x0234);
  EXPECT_EQ(VariantMark(record), 0xAB12);
  EXPECT_EQ(ItemType(record), 0x9402);
  EXPECT_EQ(Serial(record), 0xFE01);
  EXPECT_EQ(FormatByte(record), 0x27);
  EXPECT_EQ(LanguageByte(record), 8);
  EXPECT_FALSE(IsShortHeader(record));
}

TEST(FieldReadersTest, OnlyCd80MarksTheShortHeaderVariant) {
  const struct {
    std::uint16_t mark;
    // 0x80CD is the mark with its bytes swapped; 0xCD81 and 0xCC80 each differ from it by one bit,
    // in the low and the high byte.
    bool shortHeader;
  } cases[] = {{0xCD80, true}, {0x80CD, false}, {0xCD81, false}, {0xCC80, false}, {0x0000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    RecordBuilder builder;
    const Bytes image = builder.Variant(c.mark).Build();
    EXPECT_EQ(IsShortHeader(ConstImage(image).subspan(builder.RecordPos())), c.shortHeader);
  }
  EXPECT_EQ(NameOffsetOf(true), 92);
  EXPECT_EQ(NameOffsetOf(false), 94);
}

// The form changes between 0x0F and 0x10, and values above that stay two-byte up to 0xFF.
TEST(FieldReadersTest, FormatByteChoosesTheNameForm) {
  const struct {
    std::uint8_t format;
    NameForm form;
  } cases[] = {{0x00, NameForm::OneByte},
               {0x0F, NameForm::OneByte},
               {0x10, NameForm::TwoByte},
               {0x1F, NameForm::TwoByte},
               {0x20, NameForm::TwoByte},
               {0xFF, NameForm::TwoByte}};
  for (const auto& c : cases) {
    // Cast to int so that the trace prints a number instead of a character.
    SCOPED_TRACE(static_cast<int>(c.format));
    EXPECT_EQ(FormOf(c.format), c.form);
  }
}

TEST(FieldReadersTest, NameSlotsSitAfterTheNameOffsetAndInTheTail) {
  for (std::int64_t nameOffset : {92, 94}) {
    SCOPED_TRACE(nameOffset);
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(NameSlotOffset(nameOffset, NameForm::OneByte, i), nameOffset + i);
      // Slot 8 starts at 108 or 110 depending on the variant; slot 9 then jumps to the tail at 316
      // instead of continuing from there.
      EXPECT_EQ(NameSlotOffset(nameOffset, NameForm::TwoByte, i), nameOffset + 2 * i);
    }
    // Characters 10 to 12 live at the same place in both variants.
    EXPECT_EQ(NameSlotOffset(nameOffset, NameForm::TwoByte, 9), 316);
    EXPECT_EQ(NameSlotOffset(nameOffset, NameForm::TwoByte, 10), 318);
    EXPECT_EQ(NameSlotOffset(nameOffset, NameForm::TwoByte, 11), 320);
  }
}

}  // namespace
}  // namespace velmor
