// A hold on the file a save is about to rename over, so the file system
// frees its blocks when a helper thread lets go, not during the rename.
#pragma once

#include <filesystem>

namespace velmor {

// Freeing a big file's blocks can take about as long as writing them: file
// systems mounted with "discard" trim them there and then. A rename over a
// file frees them at once unless the file is still open somewhere; holding
// it open across the rename moves that cost off the saving thread.
class ReplacedFileHold {
 public:
  // Holds nothing where the file cannot be opened, or on Windows, where an
  // open file cannot be renamed over.
  explicit ReplacedFileHold(const std::filesystem::path& path);
  // Lets go on this thread unless LetGoInBackground did.
  ~ReplacedFileHold();
  ReplacedFileHold(const ReplacedFileHold&) = delete;
  ReplacedFileHold& operator=(const ReplacedFileHold&) = delete;

  void LetGoInBackground();

 private:
  int fd_ = -1;
};

}  // namespace velmor
