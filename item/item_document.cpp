#include "item_document.h"

#include <stdexcept>

#include "file_error.h"
#include "name_case.h"
#include "name_codec.h"
#include "record_search.h"
#include "serial_text.h"

namespace velmor {

ItemDocument::ItemDocument(const FileCalls& calls) : calls_(&calls) {}

void ItemDocument::DropImage() {
  image_.reset();
  fileSize_ = 0;
  recordPos_ = -1;
}

void ItemDocument::Reset() {
  origName_.clear();
  maxNameLen_ = 0;
  origSerial_ = 0;
  origJapanese_ = true;
  DropImage();
}

OpenResult ItemDocument::Open(const std::filesystem::path& path) {
  // Emptied before reading, so a failed read leaves no stale item behind.
  Reset();
  // Searching each piece as it comes in spares a second pass over a big
  // file, which costs about a third as much as reading it.
  RecordSearch search;
  FileBytes bytes = ReadWholeFile(path, *calls_, [&search](ConstImage readSoFar, std::int64_t fileSize) {
    search.Advance(readSoFar, fileSize);
  });
  return Adopt(path, std::move(bytes), search.Found());
}

OpenResult ItemDocument::OpenBytes(const std::filesystem::path& path, FileBytes bytes) {
  const std::int64_t recordPos = FindRecord(ConstImage(bytes.data.get(), static_cast<std::size_t>(bytes.size)));
  return Adopt(path, std::move(bytes), recordPos);
}

OpenResult ItemDocument::Adopt(const std::filesystem::path& path, FileBytes bytes, std::int64_t recordPos) {
  Reset();
  image_ = std::move(bytes.data);
  fileSize_ = bytes.size;
  recordPos_ = recordPos;
  if (recordPos_ < 0) {
    DropImage();
    return OpenResult::NotAnItemFile;
  }
  filePath_ = path;
  GetName(false);
  return OpenResult::Opened;
}

ItemFields ItemDocument::GetName(bool forceMaxNameLength) {
  ItemFields fields;
  if (fileSize_ == 0) return fields;
  const ConstImage image = FileImage();
  const std::int64_t r = recordPos_;

  maxNameLenEnglish_ = 12;
  maxNameLen_ = 9;
  fields.shortHeader = IsShortHeader(image, r);
  if (fields.shortHeader) {
    if (ItemType(image, r) == kShortHeaderLimitedType) maxNameLen_ = 8;
  } else {
    if (ItemType(image, r) == kStandardLimitedType) {
      maxNameLenEnglish_ = 9;
      maxNameLen_ = forceMaxNameLength ? 9 : 8;
    }
    origSerial_ = Serial(image, r);
    fields.serialShown = true;
    fields.serialText = std::to_string(origSerial_);
  }

  const std::uint8_t format = FormatByte(image, r);
  fields.form = FormOf(format);
  int count = maxNameLen_;
  if (fields.form == NameForm::OneByte) {
    fields.japanese = true;
    fields.languageSelectable = false;
  } else {
    // Never offer tail slots that the file is too short to hold.
    if (r + offsets::kNameTailEnd > fileSize_ && maxNameLenEnglish_ > kHeadSlots) {
      maxNameLenEnglish_ = kHeadSlots;
    }
    fields.languageSelectable = format >= kFirstSelectableFormat;
    origJapanese_ = !(fields.languageSelectable && LanguageByte(image, r) == kEnglishLanguageByte);
    fields.japanese = origJapanese_;
    if (!origJapanese_) count = maxNameLenEnglish_;
  }
  fields.nameLimit = count;
  origName_ = DecodeName(image, r, NameOffsetOf(fields.shortHeader), fields.form, count);
  fields.name = origName_;
  return fields;
}

ChangeOutcome ItemDocument::ChangeName(std::u16string_view nameText, std::string_view serialText,
                                       bool english) {
  if (fileSize_ == 0) throw std::logic_error("ChangeName needs an open item");
  if (!NameIsLegal(nameText)) return {ChangeResult::Illegal, {}};

  const MutableImage image = Image();
  const std::int64_t r = recordPos_;
  const bool shortHeader = IsShortHeader(image, r);
  const NameForm form = FormOf(FormatByte(image, r));
  const std::int64_t nameOffset = NameOffsetOf(shortHeader);
  if (form == NameForm::OneByte) {
    EncodeName(image, r, nameOffset, form, maxNameLen_, nameText, 0);
  } else if (english) {
    EncodeName(image, r, nameOffset, form, maxNameLenEnglish_, nameText, kEnglishLanguageByte);
  } else {
    EncodeName(image, r, nameOffset, form, maxNameLen_, nameText, kJapaneseLanguageByte);
  }

  const std::int32_t serial = ParseSerial(serialText);
  // Offsets 90 and 91 hold the serial only in the standard variant; in the
  // short-header variant they are left as the device wrote them.
  if (!shortHeader) {
    const auto stored = static_cast<std::uint16_t>(static_cast<std::uint32_t>(serial) & 0xFFFF);
    image[static_cast<std::size_t>(r + offsets::kSerial)] = static_cast<std::uint8_t>(stored >> 8);
    image[static_cast<std::size_t>(r + offsets::kSerial + 1)] = static_cast<std::uint8_t>(stored & 0xFF);
  }
  // A record whose stated length runs past the end of the file has no
  // checksum bytes to write; they are left alone rather than invented.
  WriteChecksum(image, r);
  return {ChangeResult::Legal, std::to_string(serial)};
}

SaveOutcome ItemDocument::Save(std::u16string_view nameText, std::string_view serialText, bool english,
                               const std::function<void(const std::string&)>& applied) {
  const ChangeOutcome change = ChangeName(UpperCaseName(nameText), serialText, english);
  if (change.result == ChangeResult::Illegal) return {SaveResult::Illegal, {}};
  if (applied) applied(change.serialText);
  ReplaceFileContent(filePath_, FileImage(), *calls_);
  return {SaveResult::Saved, change.serialText};
}

void ItemDocument::Release() {
  if (fileSize_ > 0) DropImage();
}

}  // namespace velmor
