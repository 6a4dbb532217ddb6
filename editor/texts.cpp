/*
 * Holds the English texts in one constant table and picks the text for a language. The rows are
 * laid out so that a code's numeric value is its row's index, which lets TextOf reach a row
 * without searching, and a compile-time check holds the table to that order. For Japanese, TextOf
 * asks JapaneseText first and falls back to the English row when it gets an empty text. AllTexts
 * gives a view of the same rows.
 */
#include "editor/texts.h"

#include <array>
#include <cstddef>

namespace velmor {

namespace {

// One row per code, in the order of TextCode; a new text is a new code and a
// new row here, and its Japanese text in the translation file.
constexpr std::array kTexts = {
    TextEntry{TextCode::NotAnItemFile, "File is not a Tamago file."},
    TextEntry{TextCode::IllegalName, "Item name contains illegal characters."},
    TextEntry{TextCode::SerialNotANumber, "Serial must be a number: decimal, or hexadecimal after $, x or 0x."},
    TextEntry{TextCode::Renamed, "Item renamed successfully."},
    TextEntry{TextCode::UnsavedChanges, "Item name was changed. Do you want to save?"},
    TextEntry{TextCode::ReloadChangedFile,
              "Reload the file and lose your edits, or save your edits over the other program's change? Cancel "
              "keeps your edits on screen."},
    TextEntry{TextCode::LanguageFixed, "The language of this item cannot be changed."},
    TextEntry{TextCode::SerialOutOfRange, "Serial must be between 0 and 65535."},

    TextEntry{TextCode::FileNotFound, "File not found."},
    TextEntry{TextCode::FileAccessDenied, "File access denied."},
    TextEntry{TextCode::DiskFull, "Disk full."},
    TextEntry{TextCode::ReadBeyondEnd, "Read beyond end of file."},
    TextEntry{TextCode::FileChanged, "The file has changed since it was opened."},
    TextEntry{TextCode::FileInUse, "The file is in use by another program."},
    TextEntry{TextCode::PathIsAFolder, "The path is a folder, not a file."},
    TextEntry{TextCode::NotARegularFile, "The path is not a regular file."},
    TextEntry{TextCode::PathTooLong, "The path is too long."},
    TextEntry{TextCode::SymbolicLinkLoop, "Too many levels of symbolic links."},
    TextEntry{TextCode::TooManyOpenFiles, "Too many files are open."},
    TextEntry{TextCode::NotEnoughMemory, "Not enough memory."},
    TextEntry{TextCode::IoError, "I/O error %1."},

    TextEntry{TextCode::ErrorCaption, "Error"},
    TextEntry{TextCode::InformationCaption, "Information"},
    TextEntry{TextCode::WarningCaption, "Warning"},

    TextEntry{TextCode::OpenFileTitle, "Open file"},
    TextEntry{TextCode::ItemFilesFilter, "JPEG images;TXT files (*.jpg *.txt)"},
    TextEntry{TextCode::AllFilesFilter, "All files (*)"},
    TextEntry{TextCode::Opening, "Opening %1\xE2\x80\xA6"},
    TextEntry{TextCode::Cancel, "Cancel"},
    TextEntry{TextCode::OpenButton, "&Open"},
    TextEntry{TextCode::FolderLabel, "Folder :"},
    TextEntry{TextCode::FileNameLabel, "File &name :"},
    TextEntry{TextCode::FileTypeLabel, "Files of &type :"},
    TextEntry{TextCode::UpButton, "&Up"},
    TextEntry{TextCode::UpName, "Parent folder"},
    TextEntry{TextCode::FilesName, "Files"},
    TextEntry{TextCode::FileNameName, "File name"},
    TextEntry{TextCode::FileTypeName, "Files of type"},
    TextEntry{TextCode::FolderEntryDescription, "Folder"},
    TextEntry{TextCode::FolderUnreadable, "This folder cannot be read."},
    TextEntry{TextCode::ReloadAnswer, "&Reload"},
    TextEntry{TextCode::SaveOverAnswer, "&Save over it"},

    TextEntry{TextCode::NameLabel, "Item name :"},
    TextEntry{TextCode::CharacterLabel, "Character :"},
    TextEntry{TextCode::SerialLabel, "Serial :"},
    TextEntry{TextCode::ReadingLabel, "Reading :"},
    TextEntry{TextCode::TranslateButton, "&Google translate"},
    TextEntry{TextCode::RestoreButton, "&Restore"},
    TextEntry{TextCode::SaveButton, "&Save"},

    TextEntry{TextCode::FileMenu, "&File"},
    TextEntry{TextCode::OpenMenuItem, "&Open"},
    TextEntry{TextCode::ExitMenuItem, "E&xit"},
    TextEntry{TextCode::OptionsMenu, "&Options"},
    TextEntry{TextCode::JapaneseMenuItem, "&Japanese Tamagotchi"},
    TextEntry{TextCode::EnglishMenuItem, "&English Tamagotchi On"},
    TextEntry{TextCode::ForceMaxNameLengthMenuItem, "&Force max name length"},
    TextEntry{TextCode::RomajiInputMenuItem, "&Romaji input"},

    TextEntry{TextCode::SpaceCharacter, "Space"},
    TextEntry{TextCode::NameName, "Item name"},
    TextEntry{TextCode::NameDescription, "The item's name, as the toy shows it"},
    TextEntry{TextCode::TranslateName, "Google translate"},
    TextEntry{TextCode::TranslateDescription, "Opens a Japanese-to-English translation of the name in your web browser"},
    TextEntry{TextCode::CharacterName, "Character"},
    TextEntry{TextCode::CharacterDescription, "Puts the chosen character into the name, just after the caret"},
    TextEntry{TextCode::RestoreName, "Restore"},
    TextEntry{TextCode::RestoreDescription, "Brings back the name, serial and language read from the file"},
    TextEntry{TextCode::SaveName, "Save"},
    TextEntry{TextCode::SaveDescription, "Writes the name, serial and language into the file"},
    TextEntry{TextCode::SerialName, "Serial"},
    TextEntry{TextCode::SerialDescription, "The item's serial: decimal, or hexadecimal after $, x or 0x"},
    TextEntry{TextCode::SupportName, "Support"},
    TextEntry{TextCode::SupportDescription, "Opens the support page in your web browser"},

    TextEntry{TextCode::OkButton, "OK"},
    TextEntry{TextCode::YesButton, "Yes"},
    TextEntry{TextCode::NoButton, "No"},
    TextEntry{TextCode::ShareCommand, "Share"},
    TextEntry{TextCode::PageLanguageLabel, "Page language"},
    TextEntry{TextCode::DropHint, "Drop an item's picture or text file anywhere on this page, or paste one."},
};

// A code is its own index in the table.
constexpr bool InCodeOrder() {
  // Each row's code must equal its index, so a swapped, repeated or left-out row fails at the
  // first mismatch. Without the IllegalName row, for example, SerialNotANumber, whose value is 2,
  // would sit at index 1 and end the check with false.
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    if (static_cast<std::size_t>(kTexts[i].code) != i) return false;
  }
  // Rows left off the end would pass the loop, since those that remain still match their index.
  // This ties the number of rows to DropHint, the last one listed. When a code and its row are
  // added after DropHint, this line must name the new last code, or the build stops.
  return static_cast<std::size_t>(TextCode::DropHint) + 1 == kTexts.size();
}
// TextOf goes by position and does not compare the code it finds, so a row out of place would put
// one control's text on another. Checking here turns that into a build error and costs nothing at
// run time.
static_assert(InCodeOrder(), "kTexts must list every TextCode in order");

}  // namespace

// The span points into kTexts, which lives as long as the program, so no rows are copied and the
// view does not expire.
std::span<const TextEntry> AllTexts() { return kTexts; }

// An English text comes back just as the table has it: the "&" of a mnemonic is still there, and
// so is the "%1" of Opening and IoError, which is left to the caller to fill in.
std::string_view TextOf(TextCode code, Language language) {
  if (language == Language::Japanese) {
    // An empty result counts as "no translation", so a code without a Japanese text shows its
    // English one instead of a blank label.
    if (const std::string_view japanese = JapaneseText(code); !japanese.empty()) return japanese;
  }
  // The bounds check of at() matters when a code was cast from a number: a value past the last
  // row, or a negative one, which becomes huge as size_t, throws std::out_of_range instead of
  // reading outside the table.
  return kTexts.at(static_cast<std::size_t>(code)).english;
}

}  // namespace velmor
