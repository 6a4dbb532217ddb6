// One open carrier file: its record's bytes, the values read from it, and
// the open / read / apply / save operations the window and the CLI use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "item/file_layer.h"
#include "item/record_layout.h"
#include "item/record_on_disk.h"
#include "item/record_read.h"
#include "item/retrying_file_calls.h"

namespace velmor {

enum class OpenResult { Opened, NotAnItemFile, Cancelled };
// RecordTooShort: the record's stated length puts its checksum on its format
// byte, so no save can write the checksum without changing the item's form.
enum class SaveResult { Saved, Illegal, RecordTooShort };

// What GetName hands the window for display.
struct ItemFields {
  std::u16string name;
  bool serialShown = false;  // standard variant only
  std::int32_t serial = 0;   // 0 when not shown
  bool japanese = true;
  bool languageSelectable = false;
  int nameLimit = 0;  // name box limit for the language shown
  bool shortHeader = false;
  NameForm form = NameForm::OneByte;
};

class ItemDocument {
 public:
  explicit ItemDocument(const FileCalls& calls = DefaultFileCalls());

  // Reads the file up to its first record and keeps that record's bytes.
  // Raises FileError when the file cannot be read (OutOfMemory when memory
  // for it ran out); an interrupted call is made again, never reported. A failure, a file without
  // a record and a cancelled open all leave the document empty.
  // `progress` runs after each fill of the read buffer; false cancels the open.
  OpenResult Open(const std::filesystem::path& path, const ReadProgress& progress = {});

  // Sets the limits and the baseline from the image and returns the fields to show.
  ItemFields GetName(bool forceMaxNameLength);

  // Upper-cases the name, applies name, serial (its low 16 bits) and
  // language to the record with a fresh checksum and writes the record's
  // changed bytes into the file in place. A name equal to OrigName (before
  // upper-casing) keeps the codes it was read with. An illegal name changes
  // nothing, and so does a record too short for its checksum (RecordTooShort).
  // Raises FileError when the write fails or the file changed since it was
  // opened; the record then keeps the applied values.
  SaveResult Save(std::u16string_view nameText, std::int32_t serial, bool english);

  void Release();

  const std::filesystem::path& FilePath() const { return filePath_; }
  // The record's bytes with the values applied so far: from the signature
  // to max(RecordLength, 322), clipped to the end of the file. Record
  // offset i is file offset RecordPos() + i.
  ConstImage RecordBytes() const { return record_; }
  // The file's size when it was opened; 0 when no file is open.
  std::int64_t FileSize() const { return onDisk_.identity.size; }
  std::int64_t RecordPos() const { return onDisk_.recordPos; }
  int MaxNameLen() const { return maxNameLen_; }
  int MaxNameLenEnglish() const { return maxNameLenEnglish_; }
  const std::u16string& OrigName() const { return origName_; }
  std::int32_t OrigSerial() const { return origSerial_; }
  bool OrigJapanese() const { return origJapanese_; }

 private:
  // Applies the values to the open record (Save has checked that one is);
  // false (and nothing changed) for an illegal name.
  bool Apply(std::u16string_view nameText, std::int32_t serial, bool english, bool keepCodes);
  bool IsOpen() const { return !record_.empty(); }
  void DropImage();
  void Reset();

  RetryingFileCalls calls_;
  std::filesystem::path filePath_;
  RecordOnDisk onDisk_;
  std::vector<std::uint8_t> record_;  // the bytes on disk with the applied values
  std::vector<std::uint8_t> origCodes_;  // the name's codes as last read
  int maxNameLen_ = 0;
  int maxNameLenEnglish_ = 0;
  std::u16string origName_;
  std::int32_t origSerial_ = 0;
  bool origJapanese_ = true;
};

}  // namespace velmor
