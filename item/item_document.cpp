#include "item/item_document.h"

#include <new>
#include <stdexcept>

#include "item/file_error.h"
#include "item/name_case.h"
#include "item/name_codec.h"
#include "item/record_patch.h"
#include "item/record_read.h"

namespace velmor {

ItemDocument::ItemDocument(const FileCalls& calls) : calls_(calls) {}

void ItemDocument::DropImage() {
  record_.clear();
  record_.shrink_to_fit();
  origCodes_.clear();
  onDisk_ = RecordOnDisk();
}

void ItemDocument::Reset() {
  origName_.clear();
  maxNameLen_ = 0;
  origSerial_ = 0;
  origJapanese_ = true;
  DropImage();
}

OpenResult ItemDocument::Open(const std::filesystem::path& path, const ReadProgress& progress) {
  // Emptied before reading, so a failed read leaves no stale item behind.
  Reset();
  RecordOnDisk read;
  ReadOutcome outcome = ReadOutcome::NoRecord;
  try {
    outcome = ReadRecord(path, calls_, progress, read);
  } catch (const std::bad_alloc&) {
    throw FileError(FileErrorCode::OutOfMemory);
  }
  switch (outcome) {
    case ReadOutcome::NoRecord:
      return OpenResult::NotAnItemFile;
    case ReadOutcome::Cancelled:
      return OpenResult::Cancelled;
    case ReadOutcome::Found:
      break;
  }
  onDisk_ = std::move(read);
  record_ = onDisk_.asRead;
  filePath_ = path;
  GetName(false);
  return OpenResult::Opened;
}

ItemFields ItemDocument::GetName(bool forceMaxNameLength) {
  ItemFields fields;
  if (!IsOpen()) return fields;
  const ConstImage image = record_;

  maxNameLenEnglish_ = 12;
  maxNameLen_ = 9;
  fields.shortHeader = IsShortHeader(image);
  if (fields.shortHeader) {
    if (ItemType(image) == kShortHeaderLimitedType) maxNameLen_ = 8;
  } else {
    if (ItemType(image) == kStandardLimitedType) {
      maxNameLenEnglish_ = 9;
      maxNameLen_ = forceMaxNameLength ? 9 : 8;
    }
    origSerial_ = Serial(image);
    fields.serialShown = true;
    fields.serial = origSerial_;
  }

  const std::uint8_t format = FormatByte(image);
  fields.form = FormOf(format);
  const std::int64_t nameOffset = NameOffsetOf(fields.shortHeader);
  int count = maxNameLen_;
  if (fields.form == NameForm::OneByte) {
    fields.japanese = true;
    fields.languageSelectable = false;
  } else {
    // Never offer tail slots that the file is too short to hold.
    if (offsets::kNameTailEnd > static_cast<std::int64_t>(image.size()) && maxNameLenEnglish_ > kHeadSlots) {
      maxNameLenEnglish_ = kHeadSlots;
    }
    // Nor the slot on which a short record's checksum lies, nor any after
    // it: a name written there would overwrite the checksum or be
    // overwritten by it. In a record that ends before the tail, the tail
    // lies wholly past the checksum and stays offered, as the layout has it.
    for (int i = 0; i < maxNameLenEnglish_; ++i) {
      if (ChecksumLiesOn(image, NameSlotOffset(nameOffset, NameForm::TwoByte, i), 2)) {
        maxNameLenEnglish_ = i;
        break;
      }
    }
    fields.languageSelectable = format >= kFirstSelectableFormat;
    origJapanese_ = !(fields.languageSelectable && LanguageByte(image) == kEnglishLanguageByte);
    fields.japanese = origJapanese_;
    if (!origJapanese_) count = maxNameLenEnglish_;
  }
  fields.nameLimit = count;
  origCodes_ = DecodeCodes(image, nameOffset, fields.form, count);
  origName_ = NameText(origCodes_);
  fields.name = origName_;
  return fields;
}

bool ItemDocument::Apply(std::u16string_view nameText, std::int32_t serial, bool english, bool keepCodes) {
  if (!NameIsLegal(nameText)) return false;

  const MutableImage image = record_;
  const bool shortHeader = IsShortHeader(image);
  const NameForm form = FormOf(FormatByte(image));
  const std::int64_t nameOffset = NameOffsetOf(shortHeader);
  int count = maxNameLen_;
  std::uint8_t languageByte = 0;
  if (form == NameForm::TwoByte) {
    count = english ? maxNameLenEnglish_ : maxNameLen_;
    languageByte = english ? kEnglishLanguageByte : kJapaneseLanguageByte;
  }
  // Text read back from codes does not always encode to them again: the
  // codes that show as "#" would become 0 and end the name, and "i" would
  // become "I". An unchanged name therefore keeps its codes.
  if (keepCodes) {
    EncodeCodes(image, nameOffset, form, count, origCodes_, languageByte);
  } else {
    EncodeName(image, nameOffset, form, count, nameText, languageByte);
  }

  // Offsets 90 and 91 hold the serial only in the standard variant; in the
  // short-header variant they are left as the device wrote them.
  if (!shortHeader) {
    const auto stored = static_cast<std::uint16_t>(static_cast<std::uint32_t>(serial) & 0xFFFF);
    image[static_cast<std::size_t>(offsets::kSerial)] = static_cast<std::uint8_t>(stored >> 8);
    image[static_cast<std::size_t>(offsets::kSerial + 1)] = static_cast<std::uint8_t>(stored & 0xFF);
  }
  // A record whose stated length runs past the end of the file has no
  // checksum bytes to write; they are left alone rather than invented.
  WriteChecksum(image);
  return true;
}

SaveResult ItemDocument::Save(std::u16string_view nameText, std::int32_t serial, bool english) {
  if (!IsOpen()) throw std::logic_error("Save needs an open item");
  // The checksum on the format byte would turn the item into another form.
  if (ChecksumLiesOn(record_, offsets::kFormatByte, 1)) return SaveResult::RecordTooShort;
  const bool keepCodes = nameText == origName_;
  if (!Apply(UpperCaseName(nameText), serial, english, keepCodes)) return SaveResult::Illegal;
  try {
    PatchRecord(onDisk_, record_, calls_);
  } catch (const std::bad_alloc&) {
    throw FileError(FileErrorCode::OutOfMemory);
  }
  return SaveResult::Saved;
}

void ItemDocument::Release() {
  if (IsOpen()) DropImage();
}

}  // namespace velmor
