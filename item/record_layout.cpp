#include "item/record_layout.h"

#include "item/record_search.h"

namespace velmor {

std::int64_t FindRecord(ConstImage image) {
  RecordSearch search;
  search.Advance(image, static_cast<std::int64_t>(image.size()));
  return search.Found();
}

// Checks no bounds: pos and pos + 1 must both lie inside the span. Bytes 0x94 0x02 give 0x9402.
std::uint16_t ReadU16(ConstImage image, std::int64_t pos) {
  return static_cast<std::uint16_t>((image[static_cast<std::size_t>(pos)] << 8) |
                                    image[static_cast<std::size_t>(pos + 1)]);
}

std::uint16_t RecordLength(ConstImage record) { return ReadU16(record, offsets::kRecordLength); }
std::uint16_t VariantMark(ConstImage record) { return ReadU16(record, offsets::kVariantMark); }
std::uint16_t ItemType(ConstImage record) { return ReadU16(record, offsets::kItemType); }
std::uint16_t Serial(ConstImage record) { return ReadU16(record, offsets::kSerial); }
std::uint8_t FormatByte(ConstImage record) { return record[static_cast<std::size_t>(offsets::kFormatByte)]; }
std::uint8_t LanguageByte(ConstImage record) { return record[static_cast<std::size_t>(offsets::kLanguage)]; }

bool IsShortHeader(ConstImage record) { return VariantMark(record) == kShortHeaderMark; }

NameForm FormOf(std::uint8_t formatByte) {
  return formatByte < kFirstTwoByteFormat ? NameForm::OneByte : NameForm::TwoByte;
}

std::int64_t NameOffsetOf(bool shortHeader) {
  return shortHeader ? offsets::kNameShortHeader : offsets::kNameStandard;
}

// In the two-byte form, slots from kHeadSlots on ignore nameOffset: with nameOffset 94, slot 8 is
// at 110, but slot 9 jumps to 316 and slot 11 to 320.
std::int64_t NameSlotOffset(std::int64_t nameOffset, NameForm form, int index) {
  if (form == NameForm::OneByte) return nameOffset + index;
  if (index < kHeadSlots) return nameOffset + 2 * static_cast<std::int64_t>(index);
  return offsets::kNameTail + 2 * static_cast<std::int64_t>(index - kHeadSlots);
}

bool RecordFitsImage(ConstImage record) { return RecordLength(record) <= record.size(); }

bool ChecksumLiesOn(ConstImage record, std::int64_t from, std::int64_t size) {
  if (!RecordFitsImage(record)) return false;
  const std::int64_t checksum = static_cast<std::int64_t>(RecordLength(record)) - 2;
  return checksum < from + size && from < checksum + 2;
}

bool WriteChecksum(MutableImage record) {
  if (!RecordFitsImage(record)) return false;
  const std::size_t length = RecordLength(record);
  std::uint32_t sum = 0;
  // Stopping before the two checksum bytes keeps an old checksum out of the sum, so stamping twice
  // stores the same value.
  for (std::size_t i = 0; i + 2 < length; ++i) sum += record[i];
  record[length - 2] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
  record[length - 1] = static_cast<std::uint8_t>(sum & 0xFF);
  return true;
}

}  // namespace velmor
