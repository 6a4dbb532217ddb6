// Where an item record sits in a carrier file and where its fields live.
// Offsets are relative to the first byte of the "TAMAGO" signature; two-byte
// numbers are big-endian. Nothing here touches files.
#pragma once

#include <cstdint>
#include <span>

namespace velmor {

using ConstImage = std::span<const std::uint8_t>;
using MutableImage = std::span<std::uint8_t>;

enum class NameForm { OneByte, TwoByte };

namespace offsets {
inline constexpr std::int64_t kRecordLength = 74;
inline constexpr std::int64_t kVariantMark = 76;
inline constexpr std::int64_t kItemType = 78;
inline constexpr std::int64_t kSerial = 90;
inline constexpr std::int64_t kNameShortHeader = 92;
inline constexpr std::int64_t kNameStandard = 94;
inline constexpr std::int64_t kLanguage = 94;
inline constexpr std::int64_t kFormatByte = 255;
// Slots 9 to 11 of a two-byte name lie here, past the first nine.
inline constexpr std::int64_t kNameTail = 316;
inline constexpr std::int64_t kNameTailEnd = 322;
}  // namespace offsets

// The locator only accepts a record with this many bytes inside the image,
// so every field up to and including the format byte can be read unchecked.
inline constexpr std::int64_t kGuaranteedRecordBytes = 257;

inline constexpr std::uint16_t kShortHeaderMark = 0xCD80;
inline constexpr std::uint16_t kShortHeaderLimitedType = 0x1402;
inline constexpr std::uint16_t kStandardLimitedType = 0x9402;
inline constexpr std::uint8_t kFirstTwoByteFormat = 0x10;
inline constexpr std::uint8_t kFirstSelectableFormat = 0x20;
inline constexpr std::uint8_t kJapaneseLanguageByte = 4;
inline constexpr std::uint8_t kEnglishLanguageByte = 8;
inline constexpr int kHeadSlots = 9;

// Offset of the first record in the image, or -1. A candidate needs the
// signature and a non-zero high byte of its length, and must start more than
// 256 bytes before the end of the image.
std::int64_t FindRecord(ConstImage image);

// The functions below take a record: bytes from the signature on, as far as
// the file holds them. Field reads need kGuaranteedRecordBytes of them.

// Sums record bytes 0 to L-3 (low 16 bits) and stores the sum big-endian in
// the last two bytes. Returns false, writing nothing, when the record's stated
// length runs past the bytes given.
bool WriteChecksum(MutableImage record);

// True when the whole record, as its length field states it, lies inside the bytes given.
bool RecordFitsImage(ConstImage record);

// True when the checksum's two bytes, which WriteChecksum writes, lie on any
// of the `size` bytes from record offset `from`: in a record whose stated
// length is shorter than its own fields (L = 256 puts it on the format byte,
// L = 317 to 323 on the slots of characters 10 to 12). False when the record
// runs past the bytes given, as its checksum is then never written.
bool ChecksumLiesOn(ConstImage record, std::int64_t from, std::int64_t size);

std::uint16_t ReadU16(ConstImage image, std::int64_t pos);
std::uint16_t RecordLength(ConstImage record);
std::uint16_t VariantMark(ConstImage record);
std::uint16_t ItemType(ConstImage record);
std::uint16_t Serial(ConstImage record);
std::uint8_t FormatByte(ConstImage record);
std::uint8_t LanguageByte(ConstImage record);

bool IsShortHeader(ConstImage record);
NameForm FormOf(std::uint8_t formatByte);
std::int64_t NameOffsetOf(bool shortHeader);

// Record offset of the first byte of name slot `index`; in the two-byte form
// that is the language byte and the code byte follows it.
std::int64_t NameSlotOffset(std::int64_t nameOffset, NameForm form, int index);

}  // namespace velmor
