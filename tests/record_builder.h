// Builds carrier images holding one item record, and computes the values a
// test expects without going through the code under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::testing {

// Codes of Latin capitals: A is 224 and the alphabet runs on from there.
inline std::vector<std::uint8_t> LatinCodes(std::string_view capitals) {
  std::vector<std::uint8_t> codes;
  for (char c : capitals) codes.push_back(static_cast<std::uint8_t>(0xE0 + (c - 'A')));
  return codes;
}

inline std::uint16_t StoredU16(const std::vector<std::uint8_t>& image, std::size_t pos) {
  return static_cast<std::uint16_t>(image[pos] << 8 | image[pos + 1]);
}

// The checksum the record at `pos` should carry: the low 16 bits of the sum of
// record bytes 0 to L-3.
inline std::uint16_t ExpectedChecksum(const std::vector<std::uint8_t>& image, std::size_t pos) {
  const std::size_t length = StoredU16(image, pos + 74);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 2 < length; ++i) sum += image[pos + i];
  return static_cast<std::uint16_t>(sum);
}

inline void FixChecksum(std::vector<std::uint8_t>& image, std::size_t pos) {
  const std::size_t length = StoredU16(image, pos + 74);
  const std::uint16_t sum = ExpectedChecksum(image, pos);
  image[pos + length - 2] = static_cast<std::uint8_t>(sum >> 8);
  image[pos + length - 1] = static_cast<std::uint8_t>(sum & 0xFF);
}

// A carrier image: some carrier bytes, one record, some more carrier bytes.
// Every byte nobody set explicitly holds a non-zero-ish running pattern, so a
// test can tell "carried through" from "rewritten". The image is allocated at
// its exact size, so a read or write one past its end trips AddressSanitizer.
class RecordBuilder {
 public:
  static constexpr std::uint16_t kStandardMark = 0x0102;
  static constexpr std::uint16_t kShortHeaderMark = 0xCD80;

  RecordBuilder& Prefix(std::size_t bytes) { prefix_ = bytes; return *this; }
  RecordBuilder& Suffix(std::size_t bytes) { suffix_ = bytes; return *this; }
  RecordBuilder& Length(std::uint16_t length) { length_ = length; return *this; }
  // Cuts the image off at this record offset, whatever the length field says.
  RecordBuilder& ImageEndsAt(std::size_t recordOffset) {
    imageEnd_ = recordOffset;
    hasImageEnd_ = true;
    return *this;
  }
  RecordBuilder& Variant(std::uint16_t mark) { mark_ = mark; return *this; }
  RecordBuilder& ShortHeader() { return Variant(kShortHeaderMark); }
  RecordBuilder& Type(std::uint16_t type) { type_ = type; return *this; }
  RecordBuilder& SerialValue(std::uint16_t serial) { serial_ = serial; return *this; }
  RecordBuilder& Format(std::uint8_t format) { format_ = format; return *this; }
  // One-byte slots: the codes, then zeros up to nine slots.
  RecordBuilder& OneByteName(std::vector<std::uint8_t> codes) {
    codes_ = std::move(codes);
    twoByte_ = false;
    return *this;
  }
  // Two-byte slots: (language, code) pairs, then zero pairs up to twelve slots,
  // the last three in the tail at 316.
  RecordBuilder& TwoByteName(std::vector<std::uint8_t> codes, std::uint8_t languageByte) {
    codes_ = std::move(codes);
    twoByte_ = true;
    language_ = languageByte;
    return *this;
  }
  // Any record byte, applied last.
  RecordBuilder& Set(std::size_t recordOffset, std::uint8_t value) {
    sets_.emplace_back(recordOffset, value);
    return *this;
  }
  // Leaves whatever the pattern put in the checksum bytes.
  RecordBuilder& WrongChecksum() { fixChecksum_ = false; return *this; }

  std::size_t RecordPos() const { return prefix_; }
  std::size_t NameOffset() const { return mark_ == kShortHeaderMark ? 92 : 94; }

  std::vector<std::uint8_t> Build() const {
    const std::size_t size = prefix_ + (hasImageEnd_ ? imageEnd_ : length_ + suffix_);
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // Looks like a JPEG with a comment segment, as carriers usually do.
    const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xFE};
    for (std::size_t i = 0; i < sizeof jpeg && i < prefix_; ++i) image[i] = jpeg[i];

    auto put = [&](std::size_t offset, std::uint8_t value) {
      if (prefix_ + offset < size) image[prefix_ + offset] = value;
    };
    auto put16 = [&](std::size_t offset, std::uint16_t value) {
      put(offset, static_cast<std::uint8_t>(value >> 8));
      put(offset + 1, static_cast<std::uint8_t>(value & 0xFF));
    };
    const char signature[] = "TAMAGO";
    for (std::size_t i = 0; i < 6; ++i) put(i, static_cast<std::uint8_t>(signature[i]));
    put16(74, length_);
    put16(76, mark_);
    put16(78, type_);
    put16(90, serial_);
    put(255, format_);

    const std::size_t nameOffset = NameOffset();
    if (twoByte_) {
      for (std::size_t i = 0; i < 12; ++i) {
        const std::size_t slot = i < 9 ? nameOffset + 2 * i : 298 + 2 * i;
        const bool used = i < codes_.size();
        put(slot, used ? language_ : 0);
        put(slot + 1, used ? codes_[i] : 0);
      }
    } else {
      for (std::size_t i = 0; i < 9; ++i) put(nameOffset + i, i < codes_.size() ? codes_[i] : 0);
    }
    for (const auto& [offset, value] : sets_) put(offset, value);
    if (fixChecksum_ && prefix_ + length_ <= size) FixChecksum(image, prefix_);
    return image;
  }

 private:
  std::size_t prefix_ = 20;
  std::size_t suffix_ = 10;
  std::uint16_t length_ = 0x0150;
  std::size_t imageEnd_ = 0;
  bool hasImageEnd_ = false;
  std::uint16_t mark_ = kStandardMark;
  std::uint16_t type_ = 0x0101;
  std::uint16_t serial_ = 0x0000;
  std::uint8_t format_ = 0x00;
  std::vector<std::uint8_t> codes_;
  bool twoByte_ = false;
  std::uint8_t language_ = 4;
  std::vector<std::pair<std::size_t, std::uint8_t>> sets_;
  bool fixChecksum_ = true;
};

}  // namespace velmor::testing
