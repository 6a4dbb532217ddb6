// One open carrier file: its bytes, the values read from it, and the
// open / read / apply / save operations the window and the CLI use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "file_layer.h"
#include "record_layout.h"

namespace velmor {

enum class OpenResult { Opened, NotAnItemFile };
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

class ItemDocument {
 public:
  explicit ItemDocument(const FileCalls& calls = DefaultFileCalls());

  // Reads the whole file and finds its record. Raises FileError when the file
  // cannot be read; either failure leaves the document empty.
  OpenResult Open(const std::filesystem::path& path);
  // The same on bytes already in memory; `path` is only where Save writes.
  OpenResult OpenBytes(const std::filesystem::path& path, FileBytes bytes);

  // Sets the limits and the baseline from the image and returns the fields to show.
  ItemFields GetName(bool forceMaxNameLength);

  // Applies name (already upper-cased), serial and language to the image and
  // writes the checksum. Illegal names change nothing.
  ChangeOutcome ChangeName(std::u16string_view nameText, std::string_view serialText, bool english);

  // Upper-cases the name, applies everything and writes the whole file.
  // `applied` runs with the normalized serial text once the image holds the
  // new values and before the file is written. Raises FileError when the
  // write fails; the image then keeps the applied values.
  SaveOutcome Save(std::u16string_view nameText, std::string_view serialText, bool english,
                   const std::function<void(const std::string&)>& applied = {});

  void Release();

  const std::filesystem::path& FilePath() const { return filePath_; }
  ConstImage FileImage() const { return {image_.get(), static_cast<std::size_t>(fileSize_)}; }
  std::int64_t FileSize() const { return fileSize_; }
  std::int64_t RecordPos() const { return recordPos_; }
  int MaxNameLen() const { return maxNameLen_; }
  int MaxNameLenEnglish() const { return maxNameLenEnglish_; }
  const std::u16string& OrigName() const { return origName_; }
  std::int32_t OrigSerial() const { return origSerial_; }
  bool OrigJapanese() const { return origJapanese_; }

 private:
  OpenResult Adopt(const std::filesystem::path& path, FileBytes bytes, std::int64_t recordPos);
  MutableImage Image() { return {image_.get(), static_cast<std::size_t>(fileSize_)}; }
  void DropImage();
  void Reset();

  const FileCalls* calls_;
  std::filesystem::path filePath_;
  std::unique_ptr<std::uint8_t[]> image_;
  std::int64_t fileSize_ = 0;
  std::int64_t recordPos_ = -1;
  int maxNameLen_ = 0;
  int maxNameLenEnglish_ = 0;
  std::u16string origName_;
  std::int32_t origSerial_ = 0;
  bool origJapanese_ = true;
};

}  // namespace velmor
