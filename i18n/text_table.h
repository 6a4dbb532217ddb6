// Every text the program shows a user, by code: messages, file errors,
// captions, labels, menu items, tooltips and the names a screen reader says.
// The English texts are here; the Japanese ones come from the translation
// file (i18n/velmor_ja.ts) at build time, by the same codes.
#pragma once

#include <span>
#include <string_view>

namespace velmor {

enum class TextCode {
  // Messages.
  NotAnItemFile,
  IllegalName,
  SerialNotANumber,
  Renamed,
  UnsavedChanges,
  ReloadChangedFile,
  ReloadChangedFileByPicking,
  LanguageFixed,
  SerialOutOfRange,
  // A save or velmor-cli's rename that stored less of the name than given:
  // %1 the characters stored, %2 the name as stored.
  NameCut,
  NameCutToOne,
  NameCutToNothing,
  RecordTooShort,
  // File access failures; IoError holds "%1" where the system's number goes.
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
  FileTooLarge,
  WrittenNotConfirmed,
  BrowserRefused,
  IoError,
  // Captions of message boxes.
  ErrorCaption,
  InformationCaption,
  WarningCaption,
  // The open dialog and the progress window; Opening holds "%1" where the
  // file's name goes.
  OpenFileTitle,
  ItemFilesFilter,
  AllFilesFilter,
  Opening,
  Cancel,
  // The window's own open dialog, where the desktop has none; NameNotFound
  // holds "%1" where the typed name goes.
  OpenButton,
  FolderLabel,
  FileNameLabel,
  FileTypeLabel,
  UpButton,
  UpName,
  FilesName,
  FileNameName,
  FileTypeName,
  FolderEntryDescription,
  FolderUnreadable,
  NameNotFound,
  // The answers after "The file has changed since it was opened.".
  ReloadAnswer,
  SaveOverAnswer,
  // Labels and buttons; "&" marks the mnemonic.
  NameLabel,
  CharacterLabel,
  SerialLabel,
  ReadingLabel,
  TranslateButton,
  RestoreButton,
  SaveButton,
  // Menus.
  FileMenu,
  OpenMenuItem,
  ExitMenuItem,
  OptionsMenu,
  JapaneseMenuItem,
  EnglishMenuItem,
  ForceMaxNameLengthMenuItem,
  RomajiInputMenuItem,
  // The name's selection, or the whole name, into katakana / hiragana (F7 / F6).
  KatakanaMenuItem,
  HiraganaMenuItem,
  // What a screen reader says for each control, the descriptions doubling as
  // tooltips.
  SpaceCharacter,
  NameName,
  NameDescription,
  TranslateName,
  TranslateDescription,
  CharacterName,
  CharacterDescription,
  RestoreName,
  RestoreDescription,
  SaveName,
  SaveDescription,
  SerialName,
  SerialDescription,
  SupportName,
  SupportDescription,
  // The browser page's own: its box buttons, Share, its language and what
  // it says before a file is open.
  OkButton,
  YesButton,
  NoButton,
  ShareCommand,
  UndoCommand,
  PageLanguageLabel,
  DropHint,
  // The page's own, before and around the engine: its description for
  // search engines and the installed app, its version ("%1"), the open
  // file's name, the further files of a drop, a new version installed, and
  // an engine file that could not be had.
  PageDescription,
  VersionLabel,
  FileShownLabel,
  FurtherFilesLabel,
  UpdateInstalled,
  UpdateReload,
  EngineMissing,
  EngineBroken,
  // A save the browser could only offer as a download; "%1" the file's name.
  RenamedAsDownload,
};

enum class Language { English, Japanese };

struct TextEntry {
  TextCode code;
  std::string_view name;  // the code as written here, e.g. "SaveButton"
  std::string_view english;
};

// The English table, one entry per code, in the order of TextCode.
std::span<const TextEntry> AllTexts();

// The code's name as written in TextCode: the key of a text wherever texts
// travel by name (the translation file's ids, the browser page's table).
std::string_view NameOf(TextCode code);

// The text of a code in a language, as UTF-8. A code without a Japanese text
// (a test makes sure there is none) reads in English.
std::string_view TextOf(TextCode code, Language language = Language::English);

// The Japanese text of a code, empty when the translation file lacks it.
std::string_view JapaneseText(TextCode code);

// The English text the translation file's entry was made from: when it is no
// longer the table's, the Japanese text needs a look.
std::string_view JapaneseSource(TextCode code);

}  // namespace velmor
