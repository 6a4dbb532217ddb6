#include "record_layout.h"

#include "record_search.h"

namespace velmor {

std::int64_t FindRecord(ConstImage image) {
  RecordSearch search;
  search.Advance(image, static_cast<std::int64_t>(image.size()));
  return search.Found();
}

std::uint16_t ReadU16(ConstImage image, std::int64_t pos) {
  return static_cast<std::uint16_t>((image[static_cast<std::size_t>(pos)] << 8) |
                                    image[static_cast<std::size_t>(pos + 1)]);
}

std::uint16_t RecordLength(ConstImage image, std::int64_t recordPos) {
  return ReadU16(image, recordPos + offsets::kRecordLength);
}
std::uint16_t VariantMark(ConstImage image, std::int64_t recordPos) {
  return ReadU16(image, recordPos + offsets::kVariantMark);
}
std::uint16_t ItemType(ConstImage image, std::int64_t recordPos) {
  return ReadU16(image, recordPos + offsets::kItemType);
}
std::uint16_t Serial(ConstImage image, std::int64_t recordPos) {
  return ReadU16(image, recordPos + offsets::kSerial);
}
std::uint8_t FormatByte(ConstImage image, std::int64_t recordPos) {
  return image[static_cast<std::size_t>(recordPos + offsets::kFormatByte)];
}
std::uint8_t LanguageByte(ConstImage image, std::int64_t recordPos) {
  return image[static_cast<std::size_t>(recordPos + offsets::kLanguage)];
}

bool IsShortHeader(ConstImage image, std::int64_t recordPos) {
  return VariantMark(image, recordPos) == kShortHeaderMark;
}

NameForm FormOf(std::uint8_t formatByte) {
  return formatByte < kFirstTwoByteFormat ? NameForm::OneByte : NameForm::TwoByte;
}

std::int64_t NameOffsetOf(bool shortHeader) {
  return shortHeader ? offsets::kNameShortHeader : offsets::kNameStandard;
}

std::int64_t NameSlotOffset(std::int64_t nameOffset, NameForm form, int index) {
  if (form == NameForm::OneByte) return nameOffset + index;
  if (index < kHeadSlots) return nameOffset + 2 * static_cast<std::int64_t>(index);
  return offsets::kNameTail + 2 * static_cast<std::int64_t>(index - kHeadSlots);
}

bool RecordFitsImage(ConstImage image, std::int64_t recordPos) {
  return recordPos >= 0 &&
         recordPos + RecordLength(image, recordPos) <= static_cast<std::int64_t>(image.size());
}

bool WriteChecksum(MutableImage image, std::int64_t recordPos) {
  if (!RecordFitsImage(image, recordPos)) return false;
  const std::int64_t length = RecordLength(image, recordPos);
  const std::uint8_t* record = image.data() + recordPos;
  std::uint32_t sum = 0;
  for (std::int64_t i = 0; i < length - 2; ++i) sum += record[i];
  image[static_cast<std::size_t>(recordPos + length - 2)] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
  image[static_cast<std::size_t>(recordPos + length - 1)] = static_cast<std::uint8_t>(sum & 0xFF);
  return true;
}

}  // namespace velmor
