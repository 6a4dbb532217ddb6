// The window's own open dialog, for where the toolkit's would leave out names
// that are not UTF-8: what a folder lists, in which order and shown how,
// moving between folders, and what a name typed into "File name" does. A
// window draws Entries() and Message() and forwards the user's keys and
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

// The user's home folder (HOME; on Windows USERPROFILE); empty when unknown.
std::filesystem::path HomeFolder();

// A name or path typed into the dialog, from `folder`: an absolute path
// stands for itself, "~" and a leading "~/" for the home folder.
std::filesystem::path TypedPath(const std::filesystem::path& folder, std::u16string_view typed);

struct ChooserEntry {
  std::filesystem::path name;  // as the system gave it, no folder
  std::u16string shown;
  bool isFolder = false;
};

// What the dialog says inside itself, under the list: why the folder lists
// nothing, or that a typed name names nothing.
struct ChooserMessage {
  TextCode code;         // FolderUnreadable or NameNotFound
  std::u16string name;   // NameNotFound's "%1": the name as typed
  friend bool operator==(const ChooserMessage&, const ChooserMessage&) = default;
};

// What Enter on the typed name did.
struct TypedOpen {
  // The file chosen, which ends the dialog.
  std::optional<std::filesystem::path> chosen;
  // The list shows another folder now, and "File name" starts empty there.
  bool enteredFolder = false;
  // Nothing has that name: the dialog stays, says so (Message()), and keeps
  // the name for the user to mend.
  bool notFound = false;
  friend bool operator==(const TypedOpen&, const TypedOpen&) = default;
};

class FileChooser {
 public:
  // Lists `folder` with the first filter chosen. `openFile`, the file the
  // window shows, is the one the dialog starts on when it is in `folder`.
  explicit FileChooser(std::filesystem::path folder, const std::filesystem::path& openFile = {});

  const std::filesystem::path& Folder() const { return folder_; }
  std::u16string ShownFolder() const { return ShownFileName(folder_); }
  // Folders first, then the files the chosen filter takes, each in name
  // order without regard to case; hidden (dot) names are left out.
  const std::vector<ChooserEntry>& Entries() const { return entries_; }
  // What to say in the dialog; nothing when the folder was read and no
  // typed name went amiss since.
  const std::optional<ChooserMessage>& Message() const { return message_; }

  // What "File name" holds as the dialog opens, to type over: the open
  // file's name, else nothing. The entry selected then: the open file's,
  // else the first; nothing in an empty list.
  const std::u16string& StartName() const { return startName_; }
  std::optional<std::size_t> StartEntry() const { return startEntry_; }
  // Moving through the list: a file's name goes into "File name", so that
  // Enter there opens it; a folder leaves "File name" as it is (nothing).
  std::optional<std::u16string> NameFor(std::size_t entry) const;

  std::size_t Filter() const { return filter_; }
  void ChooseFilter(std::size_t filter);

  // Enter on an entry (or a double click): a folder is entered, a file is
  // the choice, which this answers with. Out of range does nothing.
  std::optional<std::filesystem::path> Activate(std::size_t entry);
  // Enter in "File name" on what is typed there (TypedPath): a folder is
  // entered, an existing file is the choice, and a name without an
  // extension takes the default one when only that exists. What the
  // selected entry shows, as moving through the list put it there, opens
  // that entry by its own bytes; with nothing typed, the selected entry is
  // activated as by Enter in the list.
  TypedOpen Open(std::u16string_view typed, std::optional<std::size_t> selected);
  // Tab in "File name": the typed name completed as far as the entries of
  // its folder that begin so agree (a folder alone gets its "/"); the same
  // case first, else any case. Nothing when there is nothing to add, and
  // Tab then moves on as anywhere else.
  std::optional<std::u16string> Complete(std::u16string_view typed) const;

  bool CanGoUp() const;
  // Back to the parent folder (at the root, stays). Answers with the index
  // of the folder left, where a keyboard user's selection belongs, else 0.
  std::size_t GoUp();

 private:
  void List();

  std::filesystem::path folder_;
  std::size_t filter_ = 0;
  std::vector<ChooserEntry> entries_;
  std::optional<ChooserMessage> message_;
  std::u16string startName_;
  std::optional<std::size_t> startEntry_;
};

}  // namespace velmor
