// Every message the window can show the user, by code, with its English text,
// caption and icon in one table. Windows translate a message by its English
// text; nothing else keeps a copy of these texts.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "item/file_error.h"

namespace velmor {

enum class MessageCode {
  NotAnItemFile,
  IllegalName,
  SerialNotANumber,
  Renamed,
  UnsavedChanges,  // the yes / no / cancel question before an item is given up
  ReloadChangedFile,  // the three answers after a save found the file changed
  // File access failures, one per FileErrorCode.
  FileNotFound,
  FileAccessDenied,
  DiskFull,
  ReadBeyondEnd,
  FileChanged,
  FileInUse,
  PathIsAFolder,
  NotARegularFile,
  IoError,  // its text holds "%1" where the system's error number goes
  SerialOutOfRange,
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

  friend bool operator==(const Message&, const Message&) = default;
};

struct MessageEntry {
  MessageCode code;
  std::string_view text;  // English
  MessageCaption caption;
  MessageIcon icon;
};

// The whole table, one entry per code, in the order of MessageCode.
std::span<const MessageEntry> AllMessages();
const MessageEntry& EntryOf(MessageCode code);
// A caption's English text; ProgramTitle is the program's name and version.
std::string_view CaptionText(MessageCaption caption);

// The English text of an answer's button, with its mnemonic marked "&";
// Cancel is the window's own standard button.
std::string_view ChangedFileAnswerText(ChangedFileChoice choice);

// The message that reports a file access failure.
Message MessageFor(const FileError& error);
// The English text as shown, with IoError's number filled in.
std::string EnglishText(const Message& message);

}  // namespace velmor
