// Every message the window can show the user, by code, with its text's code,
// caption, icon and buttons in one table: which button has the focus and what
// Escape answers are decided here, for every front end. The texts themselves
// are in i18n/text_table.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "i18n/text_table.h"
#include "item/file_error.h"

namespace velmor {

enum class MessageCode {
  NotAnItemFile,
  IllegalName,
  SerialNotANumber,
  Renamed,
  UnsavedChanges,  // the yes / no / cancel question before an item is given up
  ReloadChangedFile,  // after a save found the file changed: reload, save over it or cancel
  ReloadChangedFileByPicking,  // the same, where the file is read again only by picking it again
  // File access failures, one per FileErrorCode.
  FileNotFound,
  FileAccessDenied,
  DiskFull,
  ReadBeyondEnd,
  FileChanged,
  FileInUse,
  PathIsAFolder,
  NotARegularFile,
  PathTooLong,
  SymbolicLinkLoop,
  TooManyOpenFiles,
  NotEnoughMemory,
  BrowserRefused,
  IoError,  // its text holds "%1" where the system's error number goes
  SerialOutOfRange,
  RecordTooShort,  // a save would write the checksum over a field of the record
  FileTooLarge,
  WrittenNotConfirmed,
  // Renamed, where the save could only offer the renamed copy as a download
  // (a browser without a handle on the file); its text names the file.
  RenamedAsDownload,
};

// The buttons a box can have, and so the answers the user can give.
enum class BoxButton { Ok, Yes, No, Cancel, Reload, SaveOver };

// A box's buttons in the order they stand, the one that has the focus (what
// Return answers), and what Escape, or closing the box any other way, answers.
struct BoxButtons {
  std::span<const BoxButton> buttons;
  BoxButton byDefault;
  BoxButton onEscape;

  // Where `button` stands among the buttons, from 0; the last when it is not one of them.
  int PositionOf(BoxButton button) const;
};

// The answers to ReloadChangedFile.
enum class ChangedFileChoice {
  Reload,    // read the file again, losing the edits
  SaveOver,  // read it again, put the edits back and save them over the other program's change
  Cancel,    // keep the edits on screen, save nothing
};

enum class MessageIcon { Error, Information, Warning };

enum class MessageCaption { Error, Information, Warning, ProgramTitle };

struct Message {
  MessageCode code = MessageCode::NotAnItemFile;
  long number = 0;  // the system's error number of IoError; 0 otherwise
  // Renamed: the name as the file now holds it (UTF-8), when the save stored
  // less of it than was shown (the item's limit, or a "#", which ends a
  // name); the confirmation then says so.
  std::optional<std::string> nameCutTo = std::nullopt;
  std::string file = {};  // the file's name RenamedAsDownload names; empty otherwise

  friend bool operator==(const Message&, const Message&) = default;
};

struct MessageEntry {
  MessageCode code;
  TextCode text;
  MessageCaption caption;
  MessageIcon icon;
  BoxButtons buttons;
  // A second paragraph, said after the text in smaller words where the
  // window can (a question's answers explained); none for most.
  std::optional<TextCode> detail;
};

// The whole table, one entry per code, in the order of MessageCode.
std::span<const MessageEntry> AllMessages();
const MessageEntry& EntryOf(MessageCode code);
// A caption's text; ProgramTitle is the program's name and version in every
// language.
std::string_view CaptionText(MessageCaption caption, Language language = Language::English);

// A button's text, with its mnemonic marked "&" where it has one. Windows
// that have standard buttons of their own (OK, Yes, No, Cancel) use theirs.
std::string_view ButtonText(BoxButton button, Language language = Language::English);
// The message's buttons, default and Escape answer.
const BoxButtons& ButtonsOf(MessageCode code);

// The message that reports a file access failure.
Message MessageFor(const FileError& error);
// The text as shown, with IoError's number filled in, and a cut name said
// on a line of its own after the confirmation.
std::string TextOf(const Message& message, Language language = Language::English);
// The message's second paragraph; empty when it has none.
std::string_view DetailOf(const Message& message, Language language = Language::English);

// What velmor-cli and the confirmation say of a name cut to `stored` (UTF-8):
// "The name was cut to 9 characters: …".
std::string NameCutText(std::string_view stored, Language language = Language::English);

}  // namespace velmor
