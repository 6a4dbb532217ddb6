// The editor's smaller rules on their own: the message table, the translation
// address, where a picked character goes, and the start-up file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "editor/differing_part.h"
#include "item/file_error.h"
#include "editor/link_addresses.h"
#include "i18n/message.h"
#include "editor/picker_entries.h"
#include "editor/picker_list_position.h"
#include "editor/picker_placement.h"
#include "editor/serial_characters.h"
#include "editor/title_and_filters.h"
#include "item/char_table.h"
#include "editor/startup_file.h"
#include "i18n/text_table.h"

namespace velmor {
namespace {

TEST(PickerEntries, EveryNameCharacterOfTheTableInOrderAndTypingFindsItsEntry) {
  // PickerEntries() returns a reference to a list it keeps, and an entry's position in that list
  // is the number PickerEntryFor answers with, so the two are tested together here.
  const std::vector<std::u16string>& entries = PickerEntries();
  // An assertion that ends the test, because the loop below indexes the list unchecked. 198
  // entries for codes 1-198 and 26 for 224-249 make 224.
  ASSERT_EQ(entries.size(), 224u);
  // Entries hold codes 1-198 and then 224-249 ("A" to "Z").
  const auto entryOf = [](int code) { return code <= 198 ? code - 1 : 198 + (code - 224); };
  for (int code = 1; code < 250; ++code) {
    // entryOf has no meaning in this gap: code 199 would give 198 + (199 - 224) = 173, which is
    // the entry of code 174.
    if (code > 198 && code < 224) continue;
    // Each entry is a string of exactly one UTF-16 unit. Code 224 is looked up at 198 and code 249
    // at 223, the last entry.
    EXPECT_EQ(entries[static_cast<std::size_t>(entryOf(code))], std::u16string(1, CharTable[code])) << code;
  }
  // Counting over the whole list shows that these strings are entries nowhere, not merely missing
  // from an expected place.
  for (const std::u16string absent : {u"#", u"i", u"_", u"<", u"◯", u"☓"}) {
    EXPECT_EQ(std::count(entries.begin(), entries.end(), absent), 0);
  }
  struct Case {
    std::u16string typed;
    // The zero-based entry, or nullopt when the typed text finds none.
    std::optional<int> entry;
  };
  // Small and capital z find the same entry, 223. Text without an entry, no text at all and two
  // characters together find nothing, so "AB" does not fall back to the entry for "A".
  const Case cases[] = {{u"あ", 0}, {u"z", entryOf(249)}, {u"Z", entryOf(249)}, {u"⬤", entryOf(95)},
                        {u"#", std::nullopt}, {u"", std::nullopt}, {u"AB", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(PickerEntryFor(c.typed), c.entry);
}

TEST(WindowTexts, TitleOpenDialogAndErrorNumber) {
  // Without a file the title is the program's name alone, with no separator. The star for unsaved
  // changes stands directly after the file name, before " - ".
  EXPECT_EQ(WindowTitle(u"", false), u"Velmor v1.5");
  EXPECT_EQ(WindowTitle(u"item.jpg", false), u"item.jpg - Velmor v1.5");
  EXPECT_EQ(WindowTitle(u"たまご.jpg", true), u"たまご.jpg* - Velmor v1.5");

  // Ends the test on a wrong count, since both filters are indexed below.
  ASSERT_EQ(OpenDialogFilters().size(), 2u);
  // The display name is the filter's label followed by its patterns, joined by spaces, in
  // brackets. Only the label depends on the language.
  EXPECT_EQ(OpenFilterDisplayName(OpenDialogFilters()[0], Language::English), "JPEG images;TXT files (*.jpg *.jpeg *.txt)");
  EXPECT_EQ(OpenFilterDisplayName(OpenDialogFilters()[1], Language::Japanese), "すべてのファイル (*)");
  // Copied into vectors so that the patterns are compared by content and order.
  EXPECT_EQ(std::vector<std::string_view>(OpenDialogFilters()[0].patterns.begin(), OpenDialogFilters()[0].patterns.end()),
            (std::vector<std::string_view>{"*.jpg", "*.jpeg", "*.txt"}));
  EXPECT_EQ(OpenDialogFilters()[1].patterns.front(), "*");
  EXPECT_EQ(OpenDialogDefaultExtension(), "jpg");

  // The number replaces the placeholder in the text, and a negative one keeps its sign in the next
  // check.
  EXPECT_EQ(TextOf(Message{MessageCode::IoError, 28}), "I/O error 28.");
  EXPECT_EQ(TextOf(Message{MessageCode::IoError, -5}, Language::Japanese), "入出力エラー -5。");
  // This text has no place for a number, so the 7 leaves no trace in it.
  EXPECT_EQ(TextOf(Message{MessageCode::Renamed, 7}), "Item renamed successfully.");
  EXPECT_EQ(TextOf(Message{.code = MessageCode::RenamedAsDownload, .file = "item(1).jpg"}),
            "The renamed copy was offered as a download named item(1).jpg; the file you opened is unchanged. Put "
            "the download in its place (the browser may have added a number to its name).");
  // A name the save cut is said after where the copy went, as after a save in place.
  const Message cut{.code = MessageCode::RenamedAsDownload, .nameCutTo = "ABC", .file = "item.jpg"};
  // Checks the order of the parts: the download text first, then a line break and the same
  // sentence that NameCutText gives by itself.
  EXPECT_TRUE(TextOf(cut).ends_with("its name).\n" + NameCutText("ABC"))) << TextOf(cut);

  // A save that stored less of the name says so beneath, in velmor-cli's words.
  EXPECT_EQ(TextOf(Message{MessageCode::Renamed, 0, "ABCDEFGHI"}),
            "Item renamed successfully.\nThe name was cut to 9 characters: ABCDEFGHI.");
  // One character takes the singular "character", while nine and zero take the plural.
  EXPECT_EQ(TextOf(Message{MessageCode::Renamed, 0, "A"}), "Item renamed successfully.\nThe name was cut to 1 character: A.");
  // A cut down to nothing is still reported, but the sentence then ends without a colon and a
  // name.
  EXPECT_EQ(TextOf(Message{MessageCode::Renamed, 0, ""}), "Item renamed successfully.\nThe name was cut to 0 characters.");
  // The count is of characters, not bytes: these three kana take nine bytes in UTF-8 and are still
  // reported as 3.
  EXPECT_EQ(TextOf(Message{MessageCode::Renamed, 0, "たまご"}, Language::Japanese),
            "アイテム名を変更しました。\n名前は 3 文字に切り詰められました：たまご。");

  // Characters are dropped one by one and the rest keep their order. Space, tab, signs,
  // hexadecimal digits, "$" and both cases of "x" stay; "g", "G", the punctuation and the line
  // break go.
  EXPECT_EQ(AcceptedSerialText(u" \t+-09afAF$xXgG.,_\n"), u" \t+-09afAF$xX");
}

TEST(TextTable, EveryCodeHasItsEnglishAndItsJapaneseText) {
  // Walks the table itself, so a text added there is checked without a change to this test.
  for (const TextEntry& entry : AllTexts()) {
    SCOPED_TRACE(entry.english);
    EXPECT_FALSE(entry.english.empty());
    // A code missing from the translation file, or translated from an English
    // text the table no longer has, would show English or a stale text.
    EXPECT_FALSE(JapaneseText(entry.code).empty()) << "no Japanese text in velmor_ja.ts";
    EXPECT_EQ(JapaneseSource(entry.code), entry.english) << "velmor_ja.ts translates another English text";
    EXPECT_EQ(TextOf(entry.code, Language::Japanese), JapaneseText(entry.code));
    EXPECT_EQ(TextOf(entry.code), entry.english);
    // A number goes where the English has one.
    EXPECT_EQ(entry.english.find("%1") == std::string_view::npos,
              JapaneseText(entry.code).find("%1") == std::string_view::npos);
  }
}

TEST(MessageTable, EveryFileErrorHasItsMessage) {
  // These are the command-line tool's texts too, which scripts may match.
  const struct {
    FileErrorCode code;
    const char* text;
  } cases[] = {
      {FileErrorCode::NotFound, "File not found."},
      {FileErrorCode::AccessDenied, "File access denied."},
      {FileErrorCode::DiskFull, "Disk full."},
      {FileErrorCode::ReadBeyondEnd, "Read beyond end of file."},
      {FileErrorCode::ChangedSinceOpened, "The file has changed since it was opened."},
      {FileErrorCode::InUse, "The file is in use by another program."},
      {FileErrorCode::IsAFolder, "The path is a folder, not a file."},
      {FileErrorCode::NotARegularFile, "The path is not a regular file."},
      {FileErrorCode::PathTooLong, "The path is too long."},
      {FileErrorCode::SymbolicLinkLoop, "Too many levels of symbolic links."},
      {FileErrorCode::TooManyOpenFiles, "Too many files are open."},
      {FileErrorCode::OutOfMemory, "Not enough memory."},
      {FileErrorCode::FileTooLarge, "The file reaches past the file size limit set for this program (ulimit -f)."},
      {FileErrorCode::WrittenNotConfirmed,
       "The new record was written, but the system did not confirm that it reached the disk. Save again to make sure."},
      {FileErrorCode::BrowserRefused, "The browser could not read or write the file."},
      {FileErrorCode::SystemError, "I/O error 5."},
  };
  // A code added to kAllFileErrorCodes without a row above makes the counts differ and stops the
  // test before the loop.
  ASSERT_EQ(std::size(cases), std::size(kAllFileErrorCodes)) << "a file error without a case here";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The same system error number goes in with each code. Only the SystemError row shows it, as
    // "I/O error 5." where EIO is 5; the other texts must come out unaffected by it.
    const Message message = MessageFor(FileError(c.code, EIO));
    EXPECT_EQ(TextOf(message), c.text);
    // A message that fell back to its English text would be equal here and fail.
    EXPECT_NE(TextOf(message, Language::Japanese), c.text);
    EXPECT_EQ(EntryOf(message.code).caption, MessageCaption::ProgramTitle);
    EXPECT_EQ(EntryOf(message.code).icon, MessageIcon::Error);
  }
  // Compares the whole message: SystemError turns into IoError and keeps the number 28, which
  // TextOf later puts into the text.
  EXPECT_EQ(MessageFor(FileError(FileErrorCode::SystemError, 28)), (Message{MessageCode::IoError, 28}));
  EXPECT_EQ(TextOf(Message{MessageCode::IoError, 28}, Language::Japanese), "\u5165\u51FA\u529B\u30A8\u30E9\u30FC 28\u3002");
}

TEST(MessageTable, TheBoxesReadAsTheyAlwaysHave) {
  struct Case {
    MessageCode code;
    const char* text;
    const char* caption;
    MessageIcon icon;
  };
  // The last row's text is the one a ChangedSinceOpened file error shows as well, and its caption
  // is the program's title instead of "Error".
  const Case cases[] = {
      {MessageCode::NotAnItemFile, "File is not a Tamago file.", "Error", MessageIcon::Error},
      {MessageCode::IllegalName, "Item name contains illegal characters.", "Error", MessageIcon::Error},
      {MessageCode::Renamed, "Item renamed successfully.", "Information", MessageIcon::Information},
      {MessageCode::UnsavedChanges, "Item name was changed. Do you want to save?", "Warning", MessageIcon::Warning},
      {MessageCode::FileChanged, "The file has changed since it was opened.", "Velmor v1.5", MessageIcon::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const MessageEntry& entry = EntryOf(c.code);
    // A message entry holds codes for its text and caption, not the strings, so each is resolved
    // before it is compared with the literal.
    EXPECT_EQ(TextOf(entry.text), c.text);
    EXPECT_EQ(CaptionText(entry.caption), c.caption);
    EXPECT_EQ(entry.icon, c.icon);
  }
}

TEST(MessageTable, EachBoxHasItsButtonsItsDefaultAndItsEscapeAnswer) {
  // Return takes the default; Escape, or closing the box, never saves and
  // never loses an edit.
  using B = BoxButton;
  struct Case {
    MessageCode code;
    // In the order in which the box lists them; the comparison below is sensitive to it.
    std::vector<BoxButton> buttons;
    BoxButton byDefault;
    BoxButton onEscape;
  };
  // Just the messages that ask a question. Unsaved changes default to Yes, but a file changed on
  // disk defaults to Cancel, so that Return alone neither reloads nor overwrites it.
  const Case cases[] = {
      {MessageCode::UnsavedChanges, {B::Yes, B::No, B::Cancel}, B::Yes, B::Cancel},
      {MessageCode::ReloadChangedFile, {B::Reload, B::SaveOver, B::Cancel}, B::Cancel, B::Cancel},
      {MessageCode::ReloadChangedFileByPicking, {B::Reload, B::SaveOver, B::Cancel}, B::Cancel, B::Cancel},
  };
  for (const MessageEntry& entry : AllMessages()) {
    SCOPED_TRACE(TextOf(entry.text));
    // Looks for a row of its own for this message; the search ends at std::end(cases) when there
    // is none.
    const auto question = std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) { return c.code == entry.code; });
    // The expectation for a message without a row: a lone Ok that serves as default and as Escape
    // answer. A new question therefore fails here until it gets a row above.
    const Case told{entry.code, {B::Ok}, B::Ok, B::Ok};
    // Both branches are const objects that outlive this reference, so nothing is copied.
    const Case& c = question != std::end(cases) ? *question : told;
    EXPECT_EQ(std::vector<BoxButton>(entry.buttons.buttons.begin(), entry.buttons.buttons.end()), c.buttons);
    EXPECT_EQ(entry.buttons.byDefault, c.byDefault);
    EXPECT_EQ(entry.buttons.onEscape, c.onEscape);
  }
  // The changed file's question says what happened, then what each answer does.
  EXPECT_EQ(TextOf(Message{MessageCode::ReloadChangedFile}), "The file has changed since it was opened.");
  // MessageCode and TextCode are separate enumerations that share this name: the message's main
  // text is the short sentence above, and its detail is the table text of the same name.
  EXPECT_EQ(DetailOf(Message{MessageCode::ReloadChangedFile}), TextOf(TextCode::ReloadChangedFile));
  EXPECT_EQ(TextOf(Message{MessageCode::ReloadChangedFileByPicking}), "The file has changed since it was opened.");
  EXPECT_EQ(DetailOf(Message{MessageCode::ReloadChangedFileByPicking}), TextOf(TextCode::ReloadChangedFileByPicking));
  EXPECT_EQ(DetailOf(Message{MessageCode::UnsavedChanges}), "");
  // The "&" belongs to the stored text; Qt reads it as the mark of the button's shortcut letter.
  EXPECT_EQ(ButtonText(B::SaveOver), "&Save over it");
  EXPECT_EQ(ButtonText(B::Reload, Language::Japanese), TextOf(TextCode::ReloadAnswer, Language::Japanese));
  // Positions count from zero in the box's order: Reload 0, SaveOver 1, Cancel 2.
  EXPECT_EQ(ButtonsOf(MessageCode::ReloadChangedFile).PositionOf(B::Cancel), 2);
}

TEST(TranslationAddress, CarriesTheNameExactlyAsShown) {
  struct Case {
    const char* base;
    std::u16string name;
    const char* address;
  };
  // Characters outside ASCII become the escapes of their UTF-8 bytes, so three kana give nine. "%"
  // is escaped too: "%41" becomes "%2541", which decodes back to "%41" and not to "A". "#" becomes
  // "%23", while characters such as "&", "/" and "?" stay as they are.
  const Case cases[] = {
      {"https://translate.google.com/", u"たまご", "https://translate.google.com/#ja/en/%E3%81%9F%E3%81%BE%E3%81%94"},
      {"https://translate.google.com/", u"", "https://translate.google.com/#ja/en/"},
      {"https://translate.google.com/", u"a#b%c d&E", "https://translate.google.com/#ja/en/a%23b%25c%20d&E"},
      {"https://translate.google.com/", u"%41", "https://translate.google.com/#ja/en/%2541"},
      {"https://translate.google.com/", u"<\"{|}\\^`>", "https://translate.google.com/#ja/en/%3C%22%7B%7C%7D%5C%5E%60%3E"},
      {"https://translate.google.com/", u"[x]/?:@!$'()*+,;=~-._",
       "https://translate.google.com/#ja/en/[x]/?:@!$'()*+,;=~-._"},
      {"https://translate.google.com/", u"\u2764\U0001F600", "https://translate.google.com/#ja/en/%E2%9D%A4%F0%9F%98%80"},
      // A base that has a fragment of its own loses it.
      {"https://example.org/t?q=1#old", u"A", "https://example.org/t?q=1#ja/en/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // The name goes in as UTF-16 and the address comes out in ASCII, compared byte for byte.
    EXPECT_EQ(TranslationAddress(c.base, c.name), c.address);
  }
}

TEST(PickerPlacement, ReplacesAfterTheCaretOrAppendsWithoutMovingIt) {
  struct Case {
    const char* what;
    std::u16string text;
    // Counted in characters from 0, so a caret equal to the text's length stands at its end.
    int caret;
    int maxLength;
    std::u16string picked;
    // The text and caret afterwards, or nullopt when the name box is to be left alone.
    std::optional<NameBoxState> expected;
  };
  // With the caret at 1 in "AB", "C" overwrites the "B" and the caret stays at 1. At the end the
  // character is added, which needs room: nine of nine characters refuse it, yet at caret 8 the
  // last one can still be replaced because the length stays nine.
  const Case cases[] = {
      {"empty name", u"", 0, 9, u"あ", NameBoxState{u"あ", 0}},
      {"caret between two", u"AB", 1, 9, u"C", NameBoxState{u"AC", 1}},
      {"caret at the start", u"AB", 0, 9, u"C", NameBoxState{u"CB", 0}},
      {"caret at the end", u"AB", 2, 9, u"C", NameBoxState{u"ABC", 2}},
      {"at the limit, caret at the end", u"ABCDEFGHI", 9, 9, u"C", std::nullopt},
      {"at the limit, caret inside", u"ABCDEFGHI", 8, 9, u"Z", NameBoxState{u"ABCDEFGHZ", 8}},
      {"over the limit after a language switch", u"ABCDEFGHIJKL", 12, 12, u"C", std::nullopt},
      {"nothing picked", u"AB", 1, 9, u"", std::nullopt},
      {"only the first character counts", u"AB", 1, 9, u"XY", NameBoxState{u"AX", 1}},
      {"a caret outside the text", u"AB", 3, 9, u"C", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlacePickedCharacter({c.text, c.caret}, c.maxLength, c.picked), c.expected);
  }
}

TEST(PickerListPosition, BelowThePickerElseAboveTheNameBoxNeverOverIt) {
  // A 1000 x 800 screen; the name box 20 pixels above the picker, both 30 high.
  const ScreenRect screen{0, 0, 1000, 800};
  // From a top of 100 the name box covers 100 to 130 and the picker 150 to 180, so a list below
  // the picker starts at top + 80.
  const auto at = [](int top) {
    return std::pair{ScreenRect{100, top, 300, 30}, ScreenRect{100, top + 50, 60, 30}};  // name box, picker
  };
  struct Case {
    const char* what;
    int nameTop;
    // The height the list would like; the result may be shorter.
    int listHeight;
    ScreenRect list;
  };
  // For a name box at 500 the list would start at 580 with 220 left below, so it goes above and
  // ends at 500: top 100, height 400. When 700 fits on neither side, the larger one wins: at 300
  // there are 420 below against 300 above, at 450 there are 270 below against 450 above.
  const Case cases[] = {
      {"room below", 100, 400, {100, 180, 80, 400}},
      {"just room below", 320, 400, {100, 400, 80, 400}},
      {"no room below: above the name box", 500, 400, {100, 100, 80, 400}},
      {"room nowhere, more below: shortened there", 300, 700, {100, 380, 80, 420}},
      {"room nowhere, more above: shortened there", 450, 700, {100, 0, 80, 450}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [nameBox, picker] = at(c.nameTop);
    const ScreenRect list = PlacePickerList(screen, picker, nameBox, 80, c.listHeight);
    EXPECT_EQ(list, c.list);
    // Edges that merely touch do not count as overlapping: a list ending at 500 above a name box
    // starting at 500 passes.
    const bool overlaps = list.left < nameBox.Right() && nameBox.left < list.Right() && list.top < nameBox.Bottom() &&
                          nameBox.top < list.Bottom();
    EXPECT_FALSE(overlaps);
  }
  // Kept on the screen sideways, and on a screen that does not start at 0.
  const ScreenRect right{1000, 50, 800, 600};
  // This screen reaches from 1000 to 1800. A list 80 wide at the picker's left of 1760 would end
  // at 1840, so it moves left to 1720; its top is the picker's bottom, 100 + 30.
  EXPECT_EQ(PlacePickerList(right, {1760, 100, 60, 30}, {1700, 60, 100, 30}, 80, 200), (ScreenRect{1720, 130, 80, 200}));
  // The picker begins left of the screen, at 990, and the list is held at the screen's edge.
  EXPECT_EQ(PlacePickerList(right, {990, 100, 60, 30}, {990, 60, 100, 30}, 80, 200).left, 1000);
}

TEST(DifferingPart, ReplacesOnlyTheStretchBetweenTheCommonBeginningAndEnd) {
  struct Case {
    const char* what;
    std::u16string shown;
    std::u16string wanted;
    // Start, number of characters removed, and the text put in their place.
    DifferingPart expected;
  };
  // "AkyaB" and "AきゃB" share one character at each end, so three are removed from position 1 and
  // two inserted. From "ああ" to "あああ" the common beginning uses up both characters, leaving none
  // for a common end; counting them again would make the removed length negative. Equal texts give
  // an empty part at the end, position 3.
  const std::vector<Case> cases = {
      {"a composition", u"たまごtc", u"たまごっc", {3, 1, u"っ"}},
      {"letters become fewer kana", u"AkyaB", u"AきゃB", {1, 3, u"きゃ"}},
      {"a repeated character is not counted twice", u"ああ", u"あああ", {2, 0, u"あ"}},
      {"a deletion", u"ABC", u"AC", {1, 1, u""}},
      {"from empty", u"", u"か", {0, 0, u"か"}},
      {"to empty", u"か", u"", {0, 1, u""}},
      {"nothing changes", u"ABC", u"ABC", {3, 0, u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DifferingPart part = FindDifferingPart(c.shown, c.wanted);
    EXPECT_EQ(part, c.expected);
    // A second check that does not rest on the expected column: the part, applied to the shown
    // text, has to produce the wanted one.
    std::u16string applied = c.shown;
    applied.replace(part.start, part.removed, part.inserted);
    EXPECT_EQ(applied, c.wanted);
  }
}

TEST(StartupFile, TheFirstArgumentIsOpenedWholeAndTheRestIgnored) {
  // Builds an argv as main receives it. The arguments are taken by value, which gives the lambda
  // writable strings that live until it returns.
  const auto startupFileOf = [](std::vector<std::string> arguments) -> std::optional<std::string> {
    std::vector<char*> argv;
    // By reference, because the pointers must lead into the vector's own strings; a copy would be
    // gone after each round.
    for (auto& argument : arguments) argv.push_back(argument.data());
    // The closing null pointer is not part of the count passed below, just as with main's argc.
    argv.push_back(nullptr);
    const auto file = StartupFile(static_cast<int>(arguments.size()), argv.data());
    if (!file) return std::nullopt;
    // Turned back into a string so that the bytes themselves can be compared with what went in.
    return file->string();
  };
  // The program's own name in first place is never taken for a file.
  EXPECT_EQ(startupFileOf({"velmor"}), std::nullopt);
  EXPECT_EQ(startupFileOf({"velmor", "item.jpg"}), "item.jpg");
  EXPECT_EQ(startupFileOf({"velmor", "item 1.jpg", "second.jpg"}), "item 1.jpg");
#ifndef _WIN32
  // The bytes exactly as given: kana, quotes and spaces arrive whole.
  EXPECT_EQ(startupFileOf({"velmor", "/tmp/たまご item \"1\".jpg", "second.jpg"}), "/tmp/たまご item \"1\".jpg");
  // Bytes that are not UTF-8 still name the file they named.
  EXPECT_EQ(startupFileOf({"velmor", "caf\xE9.jpg"}), "caf\xE9.jpg");
#endif

#ifdef _WIN32
  std::wstring program = L"velmor", file = L"C:\\items\\\u30A2\u30A4\u30C6\u30E0 1.jpg";
#else
  std::wstring program = L"velmor", file = L"/items/item 1.jpg";
#endif
  // Points into the two strings above, which therefore have to stay unchanged until the last
  // check.
  wchar_t* wide[] = {program.data(), file.data(), nullptr};
  // The wide-character form of the call. It is compared as a path, since the characters' width
  // differs from the narrow form used above.
  EXPECT_EQ(StartupFile(2, wide), std::filesystem::path(file));
  // The array still holds the file, but a count of 1 leaves it out: the count decides, not the
  // null pointer at the end.
  EXPECT_EQ(StartupFile(1, wide), std::nullopt);
}

}  // namespace
}  // namespace velmor
