// The window's own open dialog, for where the toolkit's would leave out names
// that are not UTF-8: what a folder lists, in which order and shown how, and
// moving between folders. A window draws Entries() and forwards the user's
// choices; nothing here throws on a path, however odd its bytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/title_and_filters.h"

namespace velmor {

// A name as a window can show it: bytes that are no character (a name is
// bytes on POSIX) each show as the replacement character.
std::u16string ShownFileName(const std::filesystem::path& name);

// Whether a file name matches a pattern of OpenDialogFilters() ("*" any run,
// "?" any one byte), ignoring the case of ASCII letters: "A.JPG" is a JPEG.
bool MatchesFilePattern(std::string_view pattern, std::string_view name);

// The folder the dialog starts in: the shown file's folder, else the user's
// home folder, else the working folder.
std::filesystem::path OpenDialogStartFolder(const std::filesystem::path& shownFileFolder);

struct ChooserEntry {
  std::filesystem::path name;  // as the system gave it, no folder
  std::u16string shown;
  bool isFolder = false;
};

class FileChooser {
 public:
  // Lists `folder` with the first filter chosen.
  explicit FileChooser(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  std::u16string ShownFolder() const { return ShownFileName(folder_); }
  // Folders first, then the files the chosen filter takes, each in name
  // order without regard to case; hidden (dot) names are left out.
  const std::vector<ChooserEntry>& Entries() const { return entries_; }
  // Why the folder lists nothing or not all it holds; nothing when it was read.
  std::optional<TextCode> Problem() const { return problem_; }

  std::size_t Filter() const { return filter_; }
  void ChooseFilter(std::size_t filter);

  // Enter on an entry (or a double click): a folder is entered, a file is
  // the choice, which this answers with. Out of range does nothing.
  std::optional<std::filesystem::path> Activate(std::size_t entry);
  // A name or path typed by the user, from the folder shown: a folder is
  // entered, anything else is the choice, and a name without an extension
  // that names nothing gets the default one. With nothing typed, the
  // selected entry is activated as by Enter.
  std::optional<std::filesystem::path> Open(const std::filesystem::path& typed, std::optional<std::size_t> selected);

  bool CanGoUp() const;
  // Back to the parent folder (at the root, stays). Answers with the index
  // of the folder left, where a keyboard user's selection belongs, else 0.
  std::size_t GoUp();

 private:
  void List();

  std::filesystem::path folder_;
  std::size_t filter_ = 0;
  std::vector<ChooserEntry> entries_;
  std::optional<TextCode> problem_;
};

}  // namespace velmor
