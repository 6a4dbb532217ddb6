// One open carrier file: its record's bytes, the values read from it, and
// the open / read / apply / save operations the window and the CLI use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_layer.h"
#include "record_on_disk.h"
#include "record_layout.h"

namespace velmor {

enum class OpenResult { Opened, NotAnItemFile, Cancelled };
enum class ChangeResult { Legal, Illegal };
enum class SaveResult { Saved, Illegal };

// What GetName hands the window for display.
struct ItemFields {
  std::u16string name;
  bool serialShown = false;  // standard variant only
  std::string serialText;    // decimal; empty when not shown
  bool japanese = true;
  bool languageSelectable = false;
  int nameLimit = 0;  // name box limit for the language shown
  bool shortHeader = false;
  NameForm form = NameForm::OneByte;
};

struct ChangeOutcome {
  ChangeResult result = ChangeResult::Illegal;
  std::string serialText;  // normalized serial to show; set when Legal
};

struct SaveOutcome {
  SaveResult result = SaveResult::Illegal;
  std::string serialText;
};

// Called after each fill of the read buffer; returning false cancels the open.
using OpenProgress = std::function<bool(std::int64_t bytesDone, std::int64_t fileSize)>;

class ItemDocument {
 public:
  explicit ItemDocument(const FileCalls& calls = DefaultFileCalls());

  // Reads the file up to its first record and keeps that record's bytes.
  // Raises FileError when the file cannot be read. A failure, a file without
  // a record and a cancelled open all leave the document empty.
  OpenResult Open(const std::filesystem::path& path, const OpenProgress& progress = {});

  // Sets the limits and the baseline from the image and returns the fields to show.
  ItemFields GetName(bool forceMaxNameLength);

  // Applies name (already upper-cased), serial and language to the record
  // and writes the checksum. Illegal names change nothing. A name equal to
  // OrigName keeps the codes it was read with.
  ChangeOutcome ChangeName(std::u16string_view nameText, std::string_view serialText, bool english);

  // Upper-cases the name, applies everything and writes the record's changed
  // bytes into the file in place. A name equal to OrigName (before
  // upper-casing) keeps the codes it was read with. `applied` runs with the
  // normalized serial text once the record holds the new values and before
  // the file is written. Raises FileError when the write fails or the file
  // changed since it was opened; the record then keeps the applied values.
  SaveOutcome Save(std::u16string_view nameText, std::string_view serialText, bool english,
                   const std::function<void(const std::string&)>& applied = {});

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
  ChangeOutcome Apply(std::u16string_view nameText, std::string_view serialText, bool english, bool keepCodes);
  bool IsOpen() const { return !record_.empty(); }
  void DropImage();
  void Reset();

  const FileCalls* calls_;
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
