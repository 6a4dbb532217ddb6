/*
 * Holds the English wording of the program's texts in one compile-time table and looks it up by
 * casting a TextCode to an index. That cast is right only while the rows stand in the order of the
 * enum, so a compile-time check compares the two and stops the build when they differ. Each row's
 * name is made from the same token as its code, so renaming a code also changes the key its text
 * travels under. A lookup in Japanese asks JapaneseText first and comes back to this table when
 * that has nothing. The table is constant and lookups keep no state, so calls may come in any
 * order.
 */
#include "i18n/text_table.h"

#include <array>
#include <cstddef>

namespace velmor {

namespace {

// A row names its code once: the name as written is the code's key where
// texts travel as text (the translation file's ids, the page's table).
#define Row(code, english) TextEntry{TextCode::code, #code, english}

// One row per code, in the order of TextCode; a new text is a new code and a
// new row here, and its Japanese text in the translation file.
constexpr std::array kTexts = {
    Row(NotAnItemFile, "File is not a Tamago file."),
    Row(IllegalName, "Item name contains illegal characters."),
    Row(SerialNotANumber, "Serial must be a number: decimal, or hexadecimal after $, x or 0x."),
    Row(Renamed, "Item renamed successfully."),
    Row(UnsavedChanges, "Item name was changed. Do you want to save?"),
    // Said beneath "The file has changed since it was opened." in its box.
    Row(ReloadChangedFile,
        "Reload reads it again and loses your edits. Save over it puts your edits into the file as it is now; "
        "what you did not edit keeps the other program's change. Cancel keeps your edits on screen, unsaved."),
    // The same where the browser gave the page only a copy of the file as it was when opened.
    Row(ReloadChangedFileByPicking,
        "The browser lets the page read only the file as it was when it was opened: Reload and Save over it "
        "ask you to pick it again. Reload then reads it and loses your edits; Save over it puts your edits "
        "into it, and what you did not edit keeps the other program's change. Cancel keeps your edits on "
        "screen, unsaved."),
    Row(LanguageFixed, "The language of this item cannot be changed."),
    Row(SerialOutOfRange, "Serial must be between 0 and 65535."),
    Row(NameCut, "The name was cut to %1 characters: %2."),
    Row(NameCutToOne, "The name was cut to 1 character: %2."),
    Row(NameCutToNothing, "The name was cut to 0 characters."),
    Row(RecordTooShort,
        "This item cannot be saved: its record is too short, and its checksum would overwrite the item's format."),

    Row(FileNotFound, "File not found."),
    Row(FileAccessDenied, "File access denied."),
    Row(DiskFull, "Disk full."),
    Row(ReadBeyondEnd, "Read beyond end of file."),
    Row(FileChanged, "The file has changed since it was opened."),
    Row(FileInUse, "The file is in use by another program."),
    Row(PathIsAFolder, "The path is a folder, not a file."),
    Row(NotARegularFile, "The path is not a regular file."),
    Row(PathTooLong, "The path is too long."),
    Row(SymbolicLinkLoop, "Too many levels of symbolic links."),
    Row(TooManyOpenFiles, "Too many files are open."),
    Row(NotEnoughMemory, "Not enough memory."),
    Row(FileTooLarge, "The file reaches past the file size limit set for this program (ulimit -f)."),
    Row(WrittenNotConfirmed,
        "The new record was written, but the system did not confirm that it reached the disk. Save again to "
        "make sure."),
    Row(BrowserRefused, "The browser could not read or write the file."),
    Row(IoError, "I/O error %1."),

    Row(ErrorCaption, "Error"),
    Row(InformationCaption, "Information"),
    Row(WarningCaption, "Warning"),

    Row(OpenFileTitle, "Open file"),
    Row(ItemFilesFilter, "JPEG images;TXT files"),
    Row(AllFilesFilter, "All files"),
    Row(Opening, "Opening %1\xE2\x80\xA6"),
    Row(Cancel, "Cancel"),
    Row(OpenButton, "&Open"),
    Row(FolderLabel, "Folder :"),
    Row(FileNameLabel, "File &name :"),
    Row(FileTypeLabel, "Files of &type :"),
    Row(UpButton, "&Up"),
    Row(UpName, "Parent folder"),
    Row(FilesName, "Files"),
    Row(FileNameName, "File name"),
    Row(FileTypeName, "Files of type"),
    Row(FolderEntryDescription, "Folder"),
    Row(FolderUnreadable, "This folder cannot be read."),
    Row(NameNotFound, "\xE2\x80\x9C%1\xE2\x80\x9D was not found. Check the name and try again."),
    Row(ReloadAnswer, "&Reload"),
    Row(SaveOverAnswer, "&Save over it"),

    Row(NameLabel, "Item name :"),
    Row(CharacterLabel, "Character :"),
    Row(SerialLabel, "Serial :"),
    Row(ReadingLabel, "Reading :"),
    Row(TranslateButton, "&Google translate"),
    Row(RestoreButton, "&Restore"),
    Row(SaveButton, "&Save"),

    Row(FileMenu, "&File"),
    Row(OpenMenuItem, "&Open"),
    Row(ExitMenuItem, "E&xit"),
    Row(OptionsMenu, "&Options"),
    Row(JapaneseMenuItem, "&Japanese Tamagotchi"),
    Row(EnglishMenuItem, "&English Tamagotchi On"),
    Row(ForceMaxNameLengthMenuItem, "&Force max name length"),
    Row(RomajiInputMenuItem, "&Romaji input"),
    Row(KatakanaMenuItem, "To &katakana"),
    Row(HiraganaMenuItem, "To &hiragana"),

    Row(SpaceCharacter, "Space"),
    Row(NameName, "Item name"),
    Row(NameDescription, "The item's name, as the toy shows it"),
    Row(TranslateName, "Google translate"),
    Row(TranslateDescription, "Opens a Japanese-to-English translation of the name in your web browser"),
    Row(CharacterName, "Character"),
    Row(CharacterDescription, "Puts the chosen character into the name, just after the caret"),
    Row(RestoreName, "Restore"),
    Row(RestoreDescription, "Brings back the name, serial and language read from the file"),
    Row(SaveName, "Save"),
    Row(SaveDescription, "Writes the name, serial and language into the file"),
    Row(SerialName, "Serial"),
    Row(SerialDescription, "The item's serial: decimal, or hexadecimal after $, x or 0x"),
    Row(SupportName, "Support"),
    Row(SupportDescription, "Opens the support page in your web browser"),

    Row(OkButton, "OK"),
    Row(YesButton, "Yes"),
    Row(NoButton, "No"),
    Row(ShareCommand, "Share"),
    Row(UndoCommand, "Undo"),
    Row(PageLanguageLabel, "Page language"),
    Row(DropHint, "Drop an item's picture or text file anywhere on this page, or paste one."),
    Row(PageDescription,
        "Renames the items of a Tamagotchi in their picture or text file, on your device: the file never leaves it."),
    Row(VersionLabel, "Version %1"),
    Row(FileShownLabel, "File :"),
    Row(FurtherFilesLabel, "Also given, each opened when chosen :"),
    Row(UpdateInstalled, "A new version of Velmor has been installed. Reload the page to use it."),
    Row(UpdateReload, "Reload"),  // no access key: Alt+R is Restore's
    Row(EngineMissing,
        "Velmor's engine (velmor-engine.wasm) could not be loaded, so no file can be opened. Check the "
        "connection and reload the page; if it still fails, the site is missing a file: tell whoever hosts it."),
    Row(EngineBroken,
        "Velmor's engine (velmor-engine.wasm) is damaged or this browser cannot run it, so no file can be "
        "opened. Reload the page; if it still fails, update the browser, or tell whoever hosts the site."),
    Row(RenamedAsDownload,
        "The renamed copy was offered as a download named %1; the file you opened is unchanged. Put the "
        "download in its place (the browser may have added a number to its name)."),
};

#undef Row

// A code is its own index in the table.
constexpr bool InCodeOrder() {
  // Finds a row that is swapped, doubled or left out in the middle, since each of these puts some
  // code at an index other than its own. Without DiskFull's row (code 15), ReadBeyondEnd (code 16)
  // would stand at index 15 and the result would be false.
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    if (static_cast<std::size_t>(kTexts[i].code) != i) return false;
  }
  // The loop can't see rows missing from the end, because those that remain still match their
  // indexes; comparing the size with the last code finds them. The code named here must be the
  // last one in TextCode, so a code added after it has to take its place in this line, along with
  // getting its row.
  return static_cast<std::size_t>(TextCode::RenamedAsDownload) + 1 == kTexts.size();
}
// Runs while compiling, which is why kTexts and InCodeOrder are constexpr. The lookups below rely
// on it and don't compare a row's code with the one asked for.
static_assert(InCodeOrder(), "kTexts must list every TextCode in order");

}  // namespace

// The span refers to the table itself, not to a copy, and stays valid as long as the program runs.
// An entry's position in it is its code's value.
std::span<const TextEntry> AllTexts() { return kTexts; }

// Takes a TextCode's own value as the index. MessageCode counts differently: FileNotFound is 13
// here but 7 there, so a message has to go through its entry's text code, never through a cast. A
// value outside the table makes at() throw std::out_of_range.
std::string_view NameOf(TextCode code) { return kTexts.at(static_cast<std::size_t>(code)).name; }

// Gives the text as stored: "%1" and "%2" are still unfilled and "&" still marks the mnemonic, so
// IoError reads "I/O error %1." until a caller puts the number in.
std::string_view TextOf(TextCode code, Language language) {
  if (language == Language::Japanese) {
    // An empty answer means there is no translation, so control falls through to the English text
    // and a control or message isn't left blank.
    if (const std::string_view japanese = JapaneseText(code); !japanese.empty()) return japanese;
  }
  // Reached for English, and for Japanese when no translation was found. The view points at a
  // string literal, so it may be kept without copying.
  return kTexts.at(static_cast<std::size_t>(code)).english;
}

}  // namespace velmor
