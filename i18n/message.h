// Every message the window can show the user, by code, with its text's code,
// caption and icon in one table. The texts themselves are in i18n/text_table.h.
#pragma once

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
  PathTooLong,
  SymbolicLinkLoop,
  TooManyOpenFiles,
  NotEnoughMemory,
  IoError,  // its text holds "%1" where the system's error number goes
  SerialOutOfRange,
  RecordTooShort,  // a save would write the checksum over a field of the record
  FileTooLarge,
  WrittenNotConfirmed,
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
  TextCode text;
  MessageCaption caption;
  MessageIcon icon;
};

// The whole table, one entry per code, in the order of MessageCode.
std::span<const MessageEntry> AllMessages();
const MessageEntry& EntryOf(MessageCode code);
// A caption's text; ProgramTitle is the program's name and version in every
// language.
std::string_view CaptionText(MessageCaption caption, Language language = Language::English);

// The text of an answer's button, with its mnemonic marked "&"; Cancel is
// the window's own standard button.
std::string_view ChangedFileAnswerText(ChangedFileChoice choice, Language language = Language::English);

// The message that reports a file access failure.
Message MessageFor(const FileError& error);
// The text as shown, with IoError's number filled in.
std::string TextOf(const Message& message, Language language = Language::English);

}  // namespace velmor
