// Builds carrier images holding one item record, and works out what a save
// must leave in them, without going through the code under test. The rules of
// the record (where the name's slots lie, the serial, the checksum) are
// written down here once, for every test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// A carrier image with one record in it, changed by record offset: what the
// builder lays out, and what a test says a save must leave on disk. Nothing
// is written past the end of the image, as a save writes nothing there.
class RecordImage {
 public:
  RecordImage(std::vector<std::uint8_t> image, std::size_t recordPos, std::size_t nameOffset, bool twoByte)
      : bytes(std::move(image)), pos_(recordPos), nameOffset_(nameOffset), twoByte_(twoByte) {}

  std::size_t RecordPos() const { return pos_; }

  RecordImage& Put(std::size_t recordOffset, std::uint8_t value) {
    if (pos_ + recordOffset < bytes.size()) bytes[pos_ + recordOffset] = value;
    return *this;
  }
  RecordImage& Put(std::size_t recordOffset, const std::vector<std::uint8_t>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) Put(recordOffset + i, values[i]);
    return *this;
  }
  RecordImage& PutU16(std::size_t recordOffset, std::uint16_t value) {
    return Put(recordOffset, {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)});
  }
  RecordImage& Serial(std::uint16_t value) { return PutU16(90, value); }

  // Record offset of slot `index`: nine slots from the name offset, one byte
  // each or (language, code) pairs; two-byte slots 9 to 11 lie in the tail at 316.
  std::size_t SlotOffset(std::size_t index) const {
    if (!twoByte_) return nameOffset_ + index;
    return index < 9 ? nameOffset_ + 2 * index : 316 + 2 * (index - 9);
  }
  RecordImage& Slot(std::size_t index, std::uint8_t language, std::uint8_t code) {
    if (!twoByte_) return Put(SlotOffset(index), code);
    // A slot cut by the end of the image is not written at all.
    if (pos_ + SlotOffset(index) + 1 >= bytes.size()) return *this;
    return Put(SlotOffset(index), {language, code});
  }
  // The first `count` slots: the codes, then empty slots (all zeros).
  RecordImage& Name(std::size_t count, std::uint8_t language, const std::vector<std::uint8_t>& codes) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i < codes.size()) {
        Slot(i, language, codes[i]);
      } else {
        Slot(i, 0, 0);
      }
    }
    return *this;
  }

  // Stores the checksum the record's length field calls for, when the whole
  // record lies in the image; a record running past the end keeps its bytes.
  RecordImage& Seal() {
    if (pos_ + 76 > bytes.size()) return *this;
    const std::size_t length = StoredU16(bytes, pos_ + 74);
    if (length >= 2 && pos_ + length <= bytes.size()) FixChecksum(bytes, pos_);
    return *this;
  }

  std::vector<std::uint8_t> bytes;

 private:
  std::size_t pos_;
  std::size_t nameOffset_;
  bool twoByte_;
};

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
  // Text carrier bytes before and after the record, instead of a JPEG's.
  RecordBuilder& Around(std::string_view before, std::string_view after) {
    before_.assign(before);
    after_.assign(after);
    text_ = true;
    return Prefix(before.size()).Suffix(after.size());
  }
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
  // Any record bytes, applied last.
  RecordBuilder& Set(std::size_t recordOffset, std::uint8_t value) {
    sets_.emplace_back(recordOffset, value);
    return *this;
  }
  RecordBuilder& Set(std::size_t recordOffset, const std::vector<std::uint8_t>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) Set(recordOffset + i, values[i]);
    return *this;
  }
  // Leaves whatever the other bytes put in the checksum bytes.
  RecordBuilder& WrongChecksum() { fixChecksum_ = false; return *this; }

  std::size_t RecordPos() const { return prefix_; }
  std::size_t NameOffset() const { return mark_ == kShortHeaderMark ? 92 : 94; }

  // The built carrier, ready to be changed the way a save must change it.
  RecordImage Image() const {
    RecordImage record = Blank();
    record.Put(0, {'T', 'A', 'M', 'A', 'G', 'O'});
    record.PutU16(74, length_).PutU16(76, mark_).PutU16(78, type_).Serial(serial_).Put(255, format_);
    record.Name(twoByte_ ? 12 : 9, language_, codes_);
    for (const auto& [offset, value] : sets_) record.Put(offset, value);
    if (fixChecksum_) record.Seal();
    return record;
  }
  std::vector<std::uint8_t> Build() const { return Image().bytes; }

 private:
  RecordImage Blank() const {
    const std::size_t size = prefix_ + (hasImageEnd_ ? imageEnd_ : length_ + suffix_);
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    if (text_) {
      for (std::size_t i = 0; i < before_.size() && i < size; ++i) image[i] = static_cast<std::uint8_t>(before_[i]);
      const std::size_t afterAt = prefix_ + length_;
      for (std::size_t i = 0; i < after_.size() && afterAt + i < size; ++i) {
        image[afterAt + i] = static_cast<std::uint8_t>(after_[i]);
      }
    } else {
      // Looks like a JPEG with a comment segment, as carriers usually do.
      const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xFE};
      for (std::size_t i = 0; i < sizeof jpeg && i < prefix_; ++i) image[i] = jpeg[i];
    }
    return RecordImage(std::move(image), prefix_, NameOffset(), twoByte_);
  }

  std::size_t prefix_ = 20;
  std::size_t suffix_ = 10;
  std::string before_;
  std::string after_;
  bool text_ = false;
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
