// The window's behaviour, without a window: ItemEditor driven by the events a
// window forwards, on a RecordingView that answers its questions and echoes
// each drawn Screen back as a real window's boxes do.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/picker_entries.h"
#include "tests/editor_fixture.h"
#include "item/record_read.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// ---------------------------------------------------------------------------
// Start-up and opening

TEST_F(EditorTest, StartWithoutAFileAsksFromTheHomeFolderAndACancelLeavesTheWindowEmpty) {
  // With no file named, Start runs the open dialog itself. No answer is queued in chosenFiles,
  // which the view treats as a cancelled dialog.
  editor_.Start(std::nullopt);

  EXPECT_EQ(view_.folders, std::vector<fs::path>{fs::path()}) << "empty: the user's home folder";
  EXPECT_TRUE(view_.told.empty());
  ExpectEmpty();
  EXPECT_EQ(Shown().serial, u"0");
  // The box has a length limit even with no item to take one from: 9, the figure the Japanese
  // items get.
  EXPECT_EQ(Shown().nameMaxLength, 9);

  // The editor must still be usable after the cancel. This time an answer is queued, so the second
  // dialog leads to a shown item.
  view_.chosenFiles.push_back(Carrier(JapaneseItem()));
  editor_.OpenRequested();
  EXPECT_EQ(view_.folders.size(), 2u);
  EXPECT_EQ(Shown().name, kTamagoText);
}

TEST_F(EditorTest, StartsWithTheFileNamedOnTheCommandLineWhateverItsName) {
  // Names as any system allows them; Windows takes no double quote in a name.
  for (const std::string name : {"item.jpg", "たまご item with spaces.jpg", "it's 'quoted' & 100%.txt"}) {
    SCOPED_TRACE(name);
    // A fresh view and editor for each name, so nothing left from the last start can make this one
    // pass. The view comes first because the editor is built on it, and the pointer back is set
    // before Start can draw.
    RecordingView view;
    ItemEditor editor(view, DefaultFileCalls(), kTestLinks);
    view.editor = &editor;
    const fs::path path = dir_.Write(name, JapaneseItem().Build());
    editor.Start(path);
    EXPECT_TRUE(view.folders.empty());
    EXPECT_TRUE(view.told.empty());
    EXPECT_EQ(view.drawn.name, kTamagoText);
    EXPECT_EQ(editor.Document().FilePath(), path);
  }
}

TEST_F(EditorTest, AStartupFileThatCannotBeReadIsReportedAndTheWindowStaysEmpty) {
  editor_.Start(dir_.path() / "missing.jpg");
  EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::FileNotFound}});
  // A bad path is told as an error and does not fall back to the open dialog.
  EXPECT_TRUE(view_.folders.empty());
  ExpectEmpty();
}

TEST_F(EditorTest, FileOpenStartsInTheFolderLastUsedAndGivesTheNameBoxTheFocus) {
  fs::create_directory(dir_.path() / "pets");
  // Puts the folder last used at pets, which differs from the test folder, so the two can be told
  // apart below.
  const fs::path first = LoadCarrier(JapaneseItem(), "pets/first.jpg");

  // Two answers for two requests: second.jpg, then a cancel. The dialog's starting folder is
  // settled before its answer is known, so folders[0] is still pets, the folder of first.jpg.
  view_.chosenFiles = {Carrier(EnglishItem(), "second.jpg"), std::nullopt};
  editor_.OpenRequested();
  ASSERT_EQ(view_.folders.size(), 1u);
  EXPECT_EQ(view_.folders[0], fs::absolute(first).parent_path());
  EXPECT_EQ(Shown().name, u"DOG");
  EXPECT_EQ(view_.nameFocused, 1);

  // A cancelled dialog leaves the focus alone; so does an open that shows nothing.
  editor_.OpenRequested();
  // second.jpg lies in the test folder itself, so opening it moved the starting folder there from
  // pets.
  EXPECT_EQ(view_.folders[1], fs::absolute(dir_.path()));
  // This file can be read but holds no record. The window ends up empty, so the focus count must
  // stay at the 1 from second.jpg.
  view_.chosenFiles = {dir_.Write("plain.txt", Bytes(600, 'x'))};
  editor_.OpenRequested();
  EXPECT_EQ(view_.nameFocused, 1);
  EXPECT_EQ(view_.folders[2], fs::absolute(dir_.path()));
  // The queue has run out, so this request is a cancel that merely records where the dialog
  // started.
  editor_.OpenRequested();
  EXPECT_EQ(view_.folders[3], fs::absolute(dir_.path())) << "nothing shown: still the folder last used";

  // A file that cannot be opened still sets where the next dialog starts.
  view_.chosenFiles = {dir_.path() / "pets" / "missing.jpg"};
  editor_.OpenRequested();
  editor_.OpenRequested();
  // folders[4] belongs to the dialog in which the missing file was chosen; folders[5] is the one
  // after it, the first that can show the move to pets.
  EXPECT_EQ(view_.folders[5], fs::absolute(dir_.path() / "pets"));
}

TEST_F(EditorTest, ShowsEachKindOfItem) {
  struct Case {
    const char* what;
    RecordBuilder record;
    std::u16string name;
    bool serialShown;
    std::u16string serial;
    bool japanese;
    bool languageEnabled;
    // Expected of both nameLimit and nameMaxLength, which agree as long as the loaded name fits
    // the limit and romaji input is off.
    int limit;
  };
  // The cases share one editor and run in this order. The last two depend on it: the serial row
  // has to be hidden by the short header before the standard item can show it again.
  const std::vector<Case> cases = {
      {"two-byte Japanese", JapaneseItem(), kTamagoText, true, u"12", true, true, 9},
      {"two-byte English", EnglishItem(), u"DOG", true, u"12", false, true, 12},
      {"one-byte", OneByteItem(), u"CAT", true, u"7", true, false, 9},
      {"two-byte, language fixed", FixedLanguageItem(), kTamagoText, true, u"3", true, false, 9},
      // The hidden serial box keeps the text it had: empty after the clearing.
      {"short header", ShortHeaderItem(), kTamagoText, false, u"", true, true, 9},
      {"limited type", LimitedItem(), kTamagoText, true, u"5", true, true, 8},
      // A standard item after a short-header one shows the serial row again.
      {"standard again", JapaneseItem(), kTamagoText, true, u"12", true, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = LoadCarrier(c.record);
    EXPECT_TRUE(view_.told.empty());
    const Screen& screen = Shown();
    EXPECT_TRUE(screen.itemShown);
    EXPECT_EQ(screen.file, path);
    EXPECT_EQ(screen.name, c.name);
    EXPECT_EQ(screen.nameLimit, c.limit);
    EXPECT_EQ(screen.nameMaxLength, c.limit);
    EXPECT_EQ(screen.serialShown, c.serialShown);
    EXPECT_EQ(screen.serial, c.serial);
    EXPECT_EQ(screen.japanese, c.japanese);
    EXPECT_EQ(screen.enabled.language, c.languageEnabled);
    EXPECT_TRUE(screen.enabled.name && screen.enabled.serial && screen.enabled.picker && screen.enabled.translate);
    // The view echoes the drawn text back as edits, and those must not make a freshly loaded item
    // count as changed.
    EXPECT_FALSE(Dirty());
  }
}

TEST_F(EditorTest, AFailedOpenLeavesTheWindowEmptyAndTellsWhy) {
  struct Case {
    const char* what;
    // A function rather than a path, because making the failing file also starts the read budget,
    // which must not happen while the table is being built.
    std::function<fs::path()> file;
    Message message;
  };
  const std::vector<Case> cases = {
      {"no record", [&] { return dir_.Write("plain.txt", Bytes(600, 'x')); }, {MessageCode::NotAnItemFile}},
      {"missing", [&] { return dir_.path() / "missing.jpg"; }, {MessageCode::FileNotFound}},
      {"a folder", [&] { return dir_.path(); }, {MessageCode::PathIsAFolder}},
      {"the device fails part-way",
       [&] {
         // Reads fail after 100 bytes, while the record lies behind a prefix of 4000, so the error
         // comes before the record is reached.
         calls_.readBudget = 100;
         return Carrier(JapaneseItem().Prefix(4000), "failing.jpg");
       },
       {MessageCode::IoError, EIO}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a shown item with an edit in it, so an empty window afterwards proves
    // that the old item was given up, not that none was there.
    LoadCarrier(EnglishItem());
    EditName(editor_, u"CAT", NameEditKind::Typed);  // unsaved, and given up with No
    view_.told.clear();
    view_.asked.clear();
    view_.answers = {SaveChoice::No};
    // Called only after the English item is loaded: the failing-device case sets its read budget
    // here, and set earlier it would make that load fail instead.
    view_.chosenFiles.push_back(c.file());

    editor_.OpenRequested();
    // -1 takes the budget off again, or the next case could not load its item.
    calls_.readBudget = -1;

    // The question about the edit comes once and before the open is tried; the No is what lets the
    // open go on and fail.
    EXPECT_EQ(view_.asked.size(), 1u);
    EXPECT_EQ(view_.told, std::vector<Message>{c.message});
    ExpectEmpty();
  }
  // Still usable afterwards.
  LoadCarrier(JapaneseItem());
  EXPECT_EQ(Shown().name, kTamagoText);
}

// ---------------------------------------------------------------------------
// Unsaved changes

TEST_F(EditorTest, DirtyFollowsWhatDiffersFromTheLoadedValues) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    bool dirty;
  };
  // Every edit starts from DOG, serial 12, English. The serial is compared as a number, so 012, $C
  // and full-width digits all equal 12. The name is compared letter by letter, so dog differs from
  // DOG even though a save would store DOG. Dirty is worked out afresh from the values: going back
  // to them clears it.
  const std::vector<Case> cases = {
      {"a character typed", [&] { EditName(editor_, u"DOGS", NameEditKind::Typed); }, true},
      {"typed and deleted",
       [&] {
         EditName(editor_, u"DOGS", NameEditKind::Typed);
         EditName(editor_, u"DOG", NameEditKind::Typed);
       },
       false},
      {"same letters, other case", [&] { EditName(editor_, u"dog", NameEditKind::Typed); }, true},
      {"serial 12 to 012", [&] { editor_.SerialEdited(u"012"); }, false},
      {"serial in hex", [&] { editor_.SerialEdited(u"$C"); }, false},
      {"serial 13", [&] { editor_.SerialEdited(u"13"); }, true},
      {"serial that does not parse", [&] { editor_.SerialEdited(u"abc"); }, true},
      {"serial in full-width digits reads as 12", [&] { editor_.SerialEdited(u"１２"); }, false},
      {"other language", [&] { editor_.LanguageChosen(true); }, true},
      {"other language and back",
       [&] {
         editor_.LanguageChosen(true);
         editor_.LanguageChosen(false);
       },
       false},
      {"the checked language again", [&] { editor_.LanguageChosen(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());
    // If the load itself left the item dirty, the cases that expect true would pass whatever their
    // edit did.
    ASSERT_FALSE(Dirty());
    c.edit();
    EXPECT_EQ(Dirty(), c.dirty);
  }
  // Text that is not a serial differs even from a stored 0, so Save is at hand to say so.
  LoadCarrier(EnglishItem().SerialValue(0));
  // With 0 stored, a parse that gave 0 for bad text would make these two look unchanged.
  for (const std::u16string_view notASerial : {u"abc", u""}) {
    editor_.SerialEdited(notASerial);
    EXPECT_TRUE(Dirty());
  }
  // A short-header item's serial box is hidden and empty: no edit, whatever it holds.
  LoadCarrier(ShortHeaderItem());
  EXPECT_FALSE(Dirty());
  editor_.SerialEdited(u"abc");
  EXPECT_FALSE(Dirty());
}

TEST_F(EditorTest, LanguageSwitchChangesTheLimitButNeverCutsTheName) {
  const fs::path path = LoadCarrier(EnglishItem());
  EditName(editor_, u"ABCDEFGHIJKL", NameEditKind::Typed);
  EXPECT_EQ(Shown().nameLimit, 12);
  EXPECT_EQ(Shown().nameMaxLength, 12);

  // nameLimit is how much the file will store, nameMaxLength how much the box accepts. Without
  // romaji input the box takes the larger of the limit and the text's own length: 12 letters
  // against a limit of 9 give 12, then 11 letters give 11, and 9 letters give 9.
  editor_.LanguageChosen(true);
  EXPECT_EQ(Shown().name, u"ABCDEFGHIJKL") << "the text stays whole on screen";
  EXPECT_EQ(Shown().nameLimit, 9);
  EXPECT_EQ(Shown().nameMaxLength, 12) << "but may not grow";
  EditName(editor_, u"ABDEFGHIJKL", NameEditKind::Typed);
  EXPECT_EQ(Shown().nameMaxLength, 11) << "the box tightens as the user shortens it";

  // The name is cut by the save, not by the switch of language. Of the 11 letters left, K and L
  // fall away and ABDEFGHIJ is stored.
  editor_.SaveRequested();
  EXPECT_EQ(StoredIn(path).name, u"ABDEFGHIJ") << "Japanese stores the first 9";
  EXPECT_TRUE(StoredIn(path).japanese);

  EditName(editor_, u"ABCDEFGHI", NameEditKind::Typed);
  EXPECT_EQ(Shown().nameMaxLength, 9) << "back under the limit, the limit holds again";
  editor_.LanguageChosen(false);
  EXPECT_EQ(Shown().nameMaxLength, 12);
}

TEST_F(EditorTest, ForceMaxNameLengthRereadsTheItemAndDropsUnsavedEdits) {
  LoadCarrier(LimitedItem());
  EXPECT_EQ(Shown().nameLimit, 8);
  EditName(editor_, u"AB", NameEditKind::Typed);
  editor_.SerialEdited(u"99");
  editor_.LanguageChosen(false);
  // With this the toggle has one of each kind of edit to drop: name, serial, language and a picked
  // entry.
  editor_.CharacterPicked(u"Z", 2);
  ASSERT_TRUE(Dirty());

  // The toggle reads the item again under the other limit, 9 with the option on and 8 for this
  // type with it off. That reread is what puts every box back to the stored values.
  editor_.ForceMaxNameLengthToggled(true);
  EXPECT_TRUE(Shown().forceMaxNameLength);
  EXPECT_TRUE(view_.asked.empty()) << "no question is asked";
  EXPECT_EQ(Shown().name, kTamagoText);
  EXPECT_EQ(Shown().serial, u"5");
  EXPECT_TRUE(Shown().japanese);
  EXPECT_TRUE(Shown().picked.empty());
  EXPECT_EQ(Shown().nameLimit, 9);
  EXPECT_FALSE(Dirty());

  editor_.ForceMaxNameLengthToggled(false);
  EXPECT_EQ(Shown().nameLimit, 8);
  EXPECT_FALSE(Dirty());
}

TEST_F(EditorTest, ForceMaxNameLengthWithoutAnItemTakesEffectAtTheNextOpen) {
  // Leaves the window without an item, so the toggle has nothing to read again and can only be
  // remembered for the next load.
  editor_.Load(dir_.Write("plain.txt", Bytes(600, 'x')));
  editor_.ForceMaxNameLengthToggled(true);
  EXPECT_TRUE(Shown().forceMaxNameLength);
  ExpectEmpty();

  LoadCarrier(LimitedItem());
  EXPECT_EQ(Shown().nameLimit, 9);
}

TEST_F(EditorTest, TheNameIsOneLineWhatBreaksItIsDroppedFromAPaste) {
  struct Case {
    const char* what;
    std::u16string pasted;  // the box's text after the paste
    // The caret in the text as pasted, counted in UTF-16 units before anything is dropped.
    int caret;
    std::u16string name;
    std::optional<int> caretDrawn;  // nothing: the box keeps what it has
  };
  // The drawn caret moves back by the number of units dropped in front of it. In the third case it
  // stands at 5, behind the carriage return and the line feed; both go, and it lands on 3, between
  // CAT and DOG. Where nothing is dropped no caret is drawn, so the box keeps its own.
  const std::vector<Case> cases = {
      {"a plain paste", u"DOGCAT", 6, u"DOGCAT", std::nullopt},
      {"a line break and a tab", u"DO\nG\tCAT", 8, u"DOGCAT", 6},
      {"a Windows line end before the caret", u"CAT\r\nDOG", 5, u"CATDOG", 3},
      {"only a line break", u"DOG\n", 4, u"DOG", 3},
      {"a line separator", u"DO\u2028G", 4, u"DOG", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());
    EditName(editor_, c.pasted, NameEditKind::Pasted, c.caret);
    EXPECT_EQ(Shown().name, c.name);
    EXPECT_EQ(Shown().nameCaret, c.caretDrawn);
  }
}

// ---------------------------------------------------------------------------
// Save and Restore

TEST_F(EditorTest, SaveUpperCasesTheNameNormalizesTheSerialAndConfirms) {
  const fs::path path = LoadCarrier(EnglishItem());
  EditName(editor_, u"cat dog", NameEditKind::Typed);
  // The leading space is ignored and the dollar sign marks hexadecimal, so the number to store is
  // 255.
  editor_.SerialEdited(u" $FF");
  std::optional<Stored> whenConfirmed;
  Screen screenWhenConfirmed;
  // Looks at the file and the screen from inside the confirmation. After SaveRequested has
  // returned, nothing could tell whether the write or the message came first.
  view_.whileTold = [&](const Message&) {
    whenConfirmed = StoredIn(path);
    screenWhenConfirmed = view_.drawn;
  };

  editor_.SaveRequested();

  EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::Renamed}});
  // The callback may not have run at all, and the lines below read through the optional.
  ASSERT_TRUE(whenConfirmed.has_value());
  EXPECT_EQ(whenConfirmed->name, u"CAT DOG") << "the file is written before the confirmation";
  EXPECT_EQ(whenConfirmed->serial, 255);
  EXPECT_FALSE(whenConfirmed->japanese);
  EXPECT_EQ(screenWhenConfirmed.serial, u"255");
  EXPECT_EQ(screenWhenConfirmed.name, u"CAT DOG") << "the box shows what the file holds, as it is confirmed";
  EXPECT_EQ(Shown().name, u"CAT DOG");
  EXPECT_FALSE(Dirty());
}

TEST_F(EditorTest, SaveRefusesAnIllegalNameAndChangesNothing) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  EditName(editor_, u"DÖG", NameEditKind::Typed);
  editor_.SerialEdited(u"$FF");

  editor_.SaveRequested();

  EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::IllegalName}});
  EXPECT_EQ(ReadBytes(path), before);
  // Equal bytes alone would also pass if the save wrote the old content back; the log shows that
  // no write was made.
  EXPECT_TRUE(calls_.written.empty());
  // Still as typed, not 255: an illegal name ends the save before the serial box is normalized.
  EXPECT_EQ(Shown().serial, u"$FF");
  EXPECT_TRUE(Dirty());
}

// A record of length 256 has its checksum's low byte on its format byte: the
// item is shown, but a save would change its form, so none is made; and a
// record of 318 offers English only the slots before its checksum.
TEST_F(EditorTest, ARecordTooShortForItsFieldsIsShownButNeverSavedOverThem) {
  const fs::path path = LoadCarrier(RecordBuilder().Length(256).Format(0x20).TwoByteName(LatinCodes("AB"), 4));
  const Bytes before = ReadBytes(path);
  EXPECT_TRUE(Shown().itemShown);
  EditName(editor_, u"CAT", NameEditKind::Typed);

  // The name CAT is legal and fits, so the refusal can only come from the record's length.
  editor_.SaveRequested();

  EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::RecordTooShort}});
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(calls_.written.empty());
  EXPECT_TRUE(Dirty());

  // Twelve letters are built in, but only 9 slots lie before the checksum, so the limit falls from
  // the usual English 12 to 9 and the name is read up to the I.
  LoadCarrier(RecordBuilder().Length(318).Format(0x20).TwoByteName(LatinCodes("ABCDEFGHIJKL"), 8), "tail.jpg");
  EXPECT_EQ(Shown().nameLimit, 9);
  EXPECT_EQ(Shown().name, u"ABCDEFGHI") << "the checksum's bytes are no characters of the name";
}

TEST_F(EditorTest, SaveRefusesASerialThatIsNotANumberAndChangesNothing) {
  // Nothing at all, a lone space, a letter behind digits, three signs without digits, and eleven
  // digits. That last one counts as no number, while a smaller one such as 70000 is a number out
  // of range and gets another message.
  for (const std::u16string_view notASerial : {u"", u" ", u"12a", u"$", u"0x", u"-", u"99999999999"}) {
    // These texts are plain ASCII, so narrowing each unit to a char loses nothing.
    SCOPED_TRACE(std::string(notASerial.begin(), notASerial.end()));
    const fs::path path = LoadCarrier(EnglishItem());
    const Bytes before = ReadBytes(path);
    // The name is changed and legal, so unchanged bytes show that a bad serial holds back the
    // whole save and not just its own field.
    EditName(editor_, u"CAT", NameEditKind::Typed);
    editor_.SerialEdited(notASerial);
    view_.told.clear();

    editor_.SaveRequested();

    EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::SerialNotANumber}});
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(Shown().serial, notASerial) << "the box keeps the text to be corrected";
    EXPECT_TRUE(Dirty());
  }
}

TEST_F(EditorTest, AFailedWriteIsReportedAndKeepsTheEditsAndTheFile) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  EditName(editor_, u"CAT", NameEditKind::Typed);
  // Hexadecimal 28 is 40, the number the box and later the file must show.
  editor_.SerialEdited(u"0x28");
  calls_.writeBudget = 0;  // the disk is full: not one byte of the record goes in

  editor_.SaveRequested();

  EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::DiskFull}});
  EXPECT_EQ(ReadBytes(path), before);
  // Nothing may be left beside the item after a failed write, such as a half-made copy.
  EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
  EXPECT_TRUE(Dirty());
  EXPECT_EQ(Shown().name, u"CAT");
  EXPECT_EQ(Shown().serial, u"40") << "normalized before the write, and left so";

  // With the budget off, a second request saves the edits still in the boxes, with nothing typed
  // again.
  calls_.writeBudget = -1;
  editor_.SaveRequested();
  EXPECT_EQ(StoredIn(path).name, u"CAT");
  EXPECT_EQ(StoredIn(path).serial, 40);
  EXPECT_FALSE(Dirty());
}

TEST_F(EditorTest, AFileChangedSinceItWasOpenedIsRefusedAndLeftAsItIs) {
  // Another program renames the item: what a second copy of Velmor would do.
  const auto renameElsewhere = [](const fs::path& path) {
    ItemDocument other;
    // The other document does not write through calls_, so calls_.written stays a log of this
    // editor's writes alone. A failing ASSERT leaves just the lambda and not the test; the later
    // check that the bytes differ catches a change that was not made.
    ASSERT_EQ(other.Open(path), OpenResult::Opened);
    ASSERT_EQ(other.Save(u"BIRD", 12, true), SaveResult::Saved);
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> betweenLoadAndSave;
    // betweenLoadAndSave is over before the save begins. This one runs with the save already under
    // way, when it opens the file for patching, so a check made only before that open would miss
    // the change.
    std::function<void(const fs::path&)> asTheSaveOpensIt;
  };
  const std::vector<Case> cases = {
      {"renamed elsewhere meanwhile", renameElsewhere, nullptr},
      {"renamed elsewhere just as the save opens it", nullptr, renameElsewhere},
      {"grown meanwhile", [](const fs::path& path) { std::ofstream(path, std::ios::app | std::ios::binary).put('x'); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = LoadCarrier(EnglishItem());
    EditName(editor_, u"cat", NameEditKind::Typed);
    editor_.SerialEdited(u"40");
    editor_.LanguageChosen(true);
    const Bytes loaded = ReadBytes(path);
    // loaded stays the file as the editor read it, while changed follows what the other program
    // makes of it. The save must leave the file equal to changed.
    Bytes changed = loaded;
    if (c.betweenLoadAndSave) {
      c.betweenLoadAndSave(path);
      changed = ReadBytes(path);
    }
    calls_.beforeOpen = [&](OpenFor purpose) {
      // Opens for other purposes pass untouched, so the change falls exactly on the save's own
      // open. The test for an empty function matters too, as calling one throws.
      if (purpose != OpenFor::Patching || !c.asTheSaveOpensIt) return;
      c.asTheSaveOpensIt(path);
      changed = ReadBytes(path);
    };
    view_.told.clear();
    view_.asked.clear();
    calls_.written.clear();

    editor_.SaveRequested();  // and the question is closed, which keeps the edits

    // The hook holds references to this turn's path and changed, which are gone once the turn
    // ends, so it has to come off before the next load.
    calls_.beforeOpen = nullptr;
    ASSERT_NE(changed, loaded) << "the file was not changed";
    EXPECT_TRUE(view_.told.empty()) << "one box says it and asks";
    EXPECT_EQ(view_.asked, std::vector<Message>{{MessageCode::ReloadChangedFile}});
    EXPECT_TRUE(calls_.written.empty());
    EXPECT_EQ(ReadBytes(path), changed) << "the other program's change stays, byte for byte";
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(Shown().name, u"cat");
    EXPECT_EQ(Shown().serial, u"40");
    EXPECT_TRUE(Shown().japanese);
    EXPECT_EQ(editor_.Document().OrigName(), u"DOG") << "the baseline is still what was read";
  }
}

TEST_F(EditorTest, AfterAFileChangedElsewhereTheUserReloadsSavesOverItOrKeepsTheEdits) {
  struct Case {
    const char* what;
    ChangedFileChoice answer;
    bool closing;  // the save was the Yes of the unsaved-changes question on closing
    std::u16string shown;
    std::u16string serial;
    std::u16string stored;
    bool dirty;
    std::vector<MessageCode> told;
  };
  const std::vector<Case> cases = {
      {"reload", ChangedFileChoice::Reload, false, u"BIRD", u"77", u"BIRD", false, {}},
      {"save over it", ChangedFileChoice::SaveOver, false, u"CAT", u"40", u"CAT", false, {MessageCode::Renamed}},
      {"cancel", ChangedFileChoice::Cancel, false, u"cat", u"40", u"BIRD", true, {}},
      // A reload on the way out shows the item read again, and the window stays.
      {"reload while closing", ChangedFileChoice::Reload, true, u"BIRD", u"77", u"BIRD", false, {}},
      {"save over it while closing", ChangedFileChoice::SaveOver, true, u"CAT", u"40", u"CAT", false,
       {MessageCode::Renamed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = LoadCarrier(EnglishItem());
    EditName(editor_, u"cat", NameEditKind::Typed);
    editor_.SerialEdited(u"40");
    {
      // The block ends the other document before the editor saves. Its BIRD and 77 differ from
      // both the loaded and the typed values, so each field shows whose value won.
      ItemDocument other;
      ASSERT_EQ(other.Open(path), OpenResult::Opened);
      ASSERT_EQ(other.Save(u"BIRD", 77, true), SaveResult::Saved);
    }
    view_.told.clear();
    view_.asked.clear();
    view_.changedFileAnswers = {c.answer};
    // Used only when closing: CloseRequested asks about the unsaved edits first, and this Yes
    // starts the save that then finds the changed file.
    view_.answers = {SaveChoice::Yes};

    bool closes = false;
    if (c.closing) {
      closes = editor_.CloseRequested();
    } else {
      editor_.SaveRequested();
    }

    EXPECT_EQ(ToldCodes(), c.told);
    // Closing has asked two questions by now and a plain save one; in both, the question about the
    // changed file is the last.
    EXPECT_EQ(view_.asked.back(), Message{MessageCode::ReloadChangedFile});
    EXPECT_EQ(StoredIn(path).name, c.stored);
    if (c.closing && c.answer == ChangedFileChoice::SaveOver) {
      EXPECT_TRUE(closes) << "the edits are saved: the window may go";
      // Closing releases the item, so there are no boxes left to compare.
      continue;
    }
    EXPECT_FALSE(closes);
    EXPECT_EQ(Shown().name, c.shown);
    EXPECT_EQ(Shown().serial, c.serial);
    EXPECT_EQ(Shown().file, path);
    EXPECT_EQ(Dirty(), c.dirty);
  }
}

TEST_F(EditorTest, SaveOverItPutsInOnlyTheFieldsTheUserChangedAndKeepsTheOtherProgramsElsewhere) {
  // Loaded: DOG, serial 12, English. The user edits some fields, another
  // program writes others, then "Save over it".
  struct Case {
    const char* what;
    std::function<void(ItemEditor&)> userEdits;
    Stored other;  // what the other program stores: name, serial, English or not
    Stored merged;
  };
  // Makes an edit that types the given text. The inner lambda copies only the pointer, which stays
  // valid because string literals are passed.
  const auto name = [](const char16_t* text) { return [text](ItemEditor& e) { EditName(e, text, NameEditKind::Typed); }; };
  // A field is the user's if it differs from what was read at the load, and otherwise the file's
  // as it is now. With CAT typed and 777 stored elsewhere, the result is CAT with 777. In the last
  // case 012 equals the 12 that was read, so it is no edit and 777 stands. Where both sides
  // changed the name, the user's goes in.
  const std::vector<Case> cases = {
      {"only the name edited, the serial changed elsewhere", name(u"CAT"), {u"DOG", 777, false},
       {u"CAT", 777, false}},
      {"only the serial edited, the name changed elsewhere", [](ItemEditor& e) { e.SerialEdited(u"40"); },
       {u"BIRD", 12, false}, {u"BIRD", 40, false}},
      {"only the language edited, name and serial changed elsewhere", [](ItemEditor& e) { e.LanguageChosen(true); },
       {u"BIRD", 777, false}, {u"BIRD", 777, true}},
      {"the name edited, and changed elsewhere too: the user's", name(u"CAT"), {u"BIRD", 777, true},
       {u"CAT", 777, true}},
      {"a serial typed as it was read is no edit", [](ItemEditor& e) {
         EditName(e, u"CAT", NameEditKind::Typed);
         e.SerialEdited(u"012");
       },
       {u"DOG", 777, false}, {u"CAT", 777, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = LoadCarrier(EnglishItem());
    c.userEdits(editor_);
    {
      ItemDocument other;
      ASSERT_EQ(other.Open(path), OpenResult::Opened);
      // Save takes true for English while Stored says whether the item is Japanese, hence the
      // negation.
      ASSERT_EQ(other.Save(c.other.name, c.other.serial, !c.other.japanese), SaveResult::Saved);
    }
    view_.told.clear();
    view_.changedFileAnswers = {ChangedFileChoice::SaveOver};

    editor_.SaveRequested();

    EXPECT_EQ(ToldCodes(), std::vector<MessageCode>{MessageCode::Renamed});
    const Stored stored = StoredIn(path);
    EXPECT_EQ(stored.name, c.merged.name);
    EXPECT_EQ(stored.serial, c.merged.serial);
    EXPECT_EQ(stored.japanese, c.merged.japanese);
    // The screen shows what the file holds, and that is what it is compared with.
    EXPECT_EQ(Shown().name, c.merged.name);
    // std::to_string gives ASCII digits or a minus sign, so widening them one by one yields the
    // text the box must show.
    const std::string serial = std::to_string(c.merged.serial);
    EXPECT_EQ(Shown().serial, std::u16string(serial.begin(), serial.end()));
    EXPECT_EQ(Shown().japanese, c.merged.japanese);
    EXPECT_FALSE(Dirty());
  }
}

TEST_F(EditorTest, WhereTheChangedFileCannotBeReadAgainByItsPathTheUserPicksItAgain) {
  // As the page with a file it was given without a handle: the file picked
  // again is read instead, and the edits go into it.
  struct Case {
    const char* what;
    ChangedFileChoice answer;
    const char* picked;  // nothing: the picker is closed; "plain.txt" holds no item
    std::u16string shown;
    std::u16string serial;
    bool dirty;
    std::vector<MessageCode> told;
  };
  const std::vector<Case> cases = {
      {"save over it", ChangedFileChoice::SaveOver, "picked.jpg", u"CAT", u"777", false, {MessageCode::Renamed}},
      {"reload", ChangedFileChoice::Reload, "picked.jpg", u"DOG", u"777", false, {}},
      {"the picker closed", ChangedFileChoice::SaveOver, nullptr, u"CAT", u"12", true, {}},
      {"a file without an item picked", ChangedFileChoice::SaveOver, "plain.txt", u"CAT", u"12", true,
       {MessageCode::NotAnItemFile}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = LoadCarrier(EnglishItem());
    EditName(editor_, u"CAT", NameEditKind::Typed);
    {
      ItemDocument other;
      ASSERT_EQ(other.Open(path), OpenResult::Opened);
      ASSERT_EQ(other.Save(u"DOG", 777, true), SaveResult::Saved);
    }
    const Bytes changed = ReadBytes(path);
    // Starts as a copy of the file with the other program's change. A serial of 777 found in it
    // later is therefore the other program's, and a name of CAT is the user's edit merged in.
    const fs::path picked = dir_.Write("picked.jpg", changed);
    dir_.Write("plain.txt", Bytes(600, 'x'));
    // Makes the view refuse to read the file again by its path, which sends the editor to the
    // picker.
    view_.readsAgainByPath = false;
    view_.told.clear();
    view_.asked.clear();
    view_.readAgain.clear();
    view_.changedFileAnswers = {c.answer};
    // Exactly one answer is queued, an empty one standing for a closed picker. The check below
    // that the queue is empty then proves the picker came up.
    view_.chosenFiles = {c.picked ? std::optional<fs::path>(dir_.path() / c.picked) : std::nullopt};

    editor_.SaveRequested();

    EXPECT_EQ(view_.readAgain, std::vector<fs::path>{path});
    EXPECT_EQ(view_.asked, std::vector<Message>{{MessageCode::ReloadChangedFileByPicking}});
    EXPECT_TRUE(view_.chosenFiles.empty()) << "the file was not asked for again";
    EXPECT_EQ(ToldCodes(), c.told);
    EXPECT_EQ(Shown().name, c.shown);
    EXPECT_EQ(Shown().serial, c.serial);
    EXPECT_EQ(Dirty(), c.dirty);
    EXPECT_EQ(ReadBytes(path), changed) << "the file as it was given is never written";
    // Only here was anything written. A reload puts nothing in the picked file, and in the two
    // cases that stay dirty there was no item to save into. After the save the picked file is the
    // one the window shows.
    if (c.answer == ChangedFileChoice::SaveOver && !c.dirty) {
      EXPECT_EQ(StoredIn(picked).name, u"CAT");
      EXPECT_EQ(StoredIn(picked).serial, 777);
      EXPECT_EQ(Shown().file, picked);
    }
    view_.readsAgainByPath = true;
  }
}

TEST_F(EditorTest, AChangedFileThatNoLongerHoldsAnItemIsSaidSoAndTheEditsStay) {
  // Both answers begin by reading the file again, and that read finds no record. Neither may clear
  // the boxes then, because the edits exist nowhere else.
  for (const ChangedFileChoice answer : {ChangedFileChoice::Reload, ChangedFileChoice::SaveOver}) {
    SCOPED_TRACE(static_cast<int>(answer));
    const fs::path path = LoadCarrier(EnglishItem());
    EditName(editor_, u"CAT", NameEditKind::Typed);
    editor_.SerialEdited(u"40");
    // The stream is a temporary, closed at the end of this statement, so the new content is in the
    // file before the save looks at it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(600, 'x');
    view_.told.clear();
    view_.changedFileAnswers = {answer};

    editor_.SaveRequested();

    EXPECT_EQ(ToldCodes(), std::vector<MessageCode>{MessageCode::NotAnItemFile});
    EXPECT_TRUE(Shown().itemShown);
    EXPECT_EQ(Shown().name, u"CAT");
    EXPECT_EQ(Shown().serial, u"40");
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(ReadBytes(path), Bytes(600, 'x'));
  }
}

TEST_F(EditorTest, AfterASaveTheScreenShowsWhatTheFileHoldsAndThatIsTheBaseline) {
  struct Case {
    const char* what;
    RecordBuilder record;
    std::function<void(ItemEditor&)> edit;
    std::u16string shown;  // the name on screen after the save
    std::u16string serial;
  };
  const std::vector<Case> cases = {
      {"lower case is stored upper-cased", EnglishItem(),
       [](ItemEditor& e) { EditName(e, u"dogs", NameEditKind::Typed); }, u"DOGS", u"12"},
      {"a 12-letter English name saved as Japanese keeps 9", EnglishItem(),
       [](ItemEditor& e) {
         EditName(e, u"ABCDEFGHIJKL", NameEditKind::Typed);
         e.LanguageChosen(true);
       },
       u"ABCDEFGHI", u"12"},
      {"a hexadecimal serial shows as the number stored", EnglishItem(),
       [](ItemEditor& e) { e.SerialEdited(u"$FF"); }, u"DOG", u"255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = LoadCarrier(c.record);
    c.edit(editor_);
    editor_.SaveRequested();
    // told is not cleared between the cases, so only its last entry belongs to this save.
    EXPECT_EQ(view_.told.back().code, MessageCode::Renamed);
    EXPECT_EQ(Shown().name, c.shown);
    EXPECT_EQ(Shown().name, StoredIn(path).name) << "the screen shows what the file holds";
    EXPECT_EQ(Shown().serial, c.serial);
    EXPECT_FALSE(Dirty());

    // The file's values are the baseline now: Restore brings them back, and
    // typing the values first loaded is a change that still needs saving.
    EditName(editor_, u"DOG", NameEditKind::Typed);
    editor_.SerialEdited(u"12");
    editor_.LanguageChosen(false);
    // The values first loaded would be clean only if the save had stored just those. The first two
    // cases stored another name and the third the serial 255, so all three are dirty here.
    EXPECT_EQ(Dirty(), c.shown != u"DOG" || c.serial != u"12" || Shown().nameLimit != 12);
    // Goes back to what was last saved, DOGS in the first case, and not to the DOG of the first
    // load.
    editor_.RestoreRequested();
    EXPECT_EQ(Shown().name, c.shown);
    EXPECT_FALSE(Dirty());
  }
}

// Share hands on the file as it is on disk, so it waits for the edits to be saved.
TEST_F(EditorTest, ShareIsForAShownItemWithoutUnsavedEdits) {
  // Start draws the empty window; before it the view holds no screen the editor has made.
  editor_.Start(std::nullopt);
  EXPECT_FALSE(Shown().enabled.share) << "no item";
  LoadCarrier(EnglishItem());
  EXPECT_TRUE(Shown().enabled.share);
  EditName(editor_, u"DOGS", NameEditKind::Typed);
  EXPECT_FALSE(Shown().enabled.share) << "unsaved";
  editor_.SaveRequested();
  ASSERT_EQ(view_.told.back(), Message{MessageCode::Renamed});
  EXPECT_TRUE(Shown().enabled.share) << "saved";
}

TEST_F(EditorTest, ASerialOutsideSixteenBitsIsRefusedLikeOneThatIsNotANumber) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes loaded = ReadBytes(path);
  // 65536 and $10000 are one above the largest serial, -1 is one below the smallest. All five can
  // be read as numbers, so they get a message of their own and not the one for text that is no
  // number.
  for (const std::u16string serial : {u"65536", u"70000", u"-1", u"$10000", u"2147483647"}) {
    view_.told.clear();
    editor_.SerialEdited(serial);
    editor_.SaveRequested();
    EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::SerialOutOfRange}});
    EXPECT_EQ(Shown().serial, serial) << "the box keeps what was typed";
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(ReadBytes(path), loaded);
  }
  // Both ends of the range are stored, and $FFFF is 65535 again. It is saved last, so the box must
  // end on the decimal form.
  for (const std::u16string serial : {u"0", u"65535", u"$FFFF"}) {
    view_.told.clear();
    editor_.SerialEdited(serial);
    editor_.SaveRequested();
    EXPECT_EQ(view_.told, std::vector<Message>{{MessageCode::Renamed}});
  }
  EXPECT_EQ(Shown().serial, u"65535");
}

// The rules a window once made for itself, each once: what the window
// forwards, and what the editor makes of it.
TEST_F(EditorTest, TheRulesBehindTheWindowsKeysAndBoxes) {
  struct Case {
    const char* what;
    bool romaji;
    std::function<void(ItemEditor&)> act;
    std::u16string name;                    // shown afterwards ("DOG" loaded)
    std::vector<MessageCode> told;
    // An empty vector means no list came down. A vector with one empty optional means a list came
    // down with no entry selected, as for the # below.
    std::vector<std::optional<int>> lists;  // picker lists dropped down
  };
  // Z is expected to be the last entry of the picker, so its index is the size less one.
  const int entryOfZ = static_cast<int>(PickerEntries().size()) - 1;
  // Typed and pasted text is composed, so ka becomes か. Text from an undo or put in by the window
  // is left alone: composing it would at once take back what the user has just undone. A lone n
  // waits, as it may still begin another kana, and turns into ん only when the keyboard goes to
  // another control.
  const std::vector<Case> cases = {
      {"Ctrl+S with nothing to save does nothing", false, [](ItemEditor& e) { e.SaveShortcutPressed(); }, u"DOG",
       {}, {}},
      {"Ctrl+S with something to save saves", false,
       [](ItemEditor& e) {
         EditName(e, u"DOGS", NameEditKind::Typed);
         e.SaveShortcutPressed();
       },
       u"DOGS", {MessageCode::Renamed}, {}},
      {"typing into the picker places it and opens the list at its entry", false,
       [](ItemEditor& e) { e.PickerTyped(u"Z", 3); }, u"DOGZ", {}, {entryOfZ}},
      {"typing what no entry is opens the list at none", false, [](ItemEditor& e) { e.PickerTyped(u"#", 3); },
       u"DOG#", {}, {std::nullopt}},
      {"typed romaji composes", true, [](ItemEditor& e) { EditName(e, u"DOGka", NameEditKind::Typed, 5); },
       u"DOGか", {}, {}},
      {"pasted romaji composes", true, [](ItemEditor& e) { EditName(e, u"DOGka", NameEditKind::Pasted, 5); },
       u"DOGか", {}, {}},
      {"romaji an undo gives back stays letters", true,
       [](ItemEditor& e) { EditName(e, u"DOGka", NameEditKind::Undo, 5); }, u"DOGka", {}, {}},
      {"romaji the window put in stays letters", true,
       [](ItemEditor& e) { EditName(e, u"DOGka", NameEditKind::Replaced, 5); }, u"DOGka", {}, {}},
      {"a pending n settles when the keyboard goes to another control", true,
       [](ItemEditor& e) {
         EditName(e, u"DOGn", NameEditKind::Typed, 4);
         e.NameLeft(NameLeftFor::AnotherControl);
       },
       u"DOGん", {}, {}},
      {"a pending n waits while a menu or another program has the keyboard", true,
       [](ItemEditor& e) {
         EditName(e, u"DOGn", NameEditKind::Typed, 4);
         e.NameLeft(NameLeftFor::AWhile);
       },
       u"DOGn", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());
    // The cases share one editor and the option outlasts a load, so it is switched only where it
    // differs from what the case needs.
    if (editor_.Current().romajiInput != c.romaji) editor_.RomajiInputToggled(c.romaji);
    view_.told.clear();
    view_.pickerLists.clear();
    c.act(editor_);
    EXPECT_EQ(Shown().name, c.name);
    EXPECT_EQ(ToldCodes(), c.told);
    EXPECT_EQ(view_.pickerLists, c.lists);
  }
}

TEST_F(EditorTest, AnUndoOfRestoresNameBringsBackTheSerialAndLanguageItReplaced) {
  LoadCarrier(EnglishItem());  // "DOG", 12, English
  EditName(editor_, u"CAT", NameEditKind::Typed);
  editor_.SerialEdited(u"40");
  editor_.LanguageChosen(true);
  editor_.RestoreRequested();
  EXPECT_EQ(Shown().name, u"DOG");
  EXPECT_EQ(Shown().nameCaret, 3) << "put in through the box's editing, which its undo takes back";

  // The undo event carries only the name. The editor knows it as the undo of its own Restore and
  // puts back the serial 40 and the Japanese it had replaced.
  EditName(editor_, u"CAT", NameEditKind::Undo, 3);
  EXPECT_EQ(Shown().name, u"CAT");
  EXPECT_EQ(Shown().serial, u"40");
  EXPECT_TRUE(Shown().japanese);
  EXPECT_TRUE(Dirty());

  // Only Restore's own name brings them back: a later edit ends that.
  editor_.RestoreRequested();
  // Any edit after the Restore drops what was kept for the undo. The name still goes back to CAT,
  // but the serial stays at this 7 and the language at the English that Restore brought.
  editor_.SerialEdited(u"7");
  EditName(editor_, u"CAT", NameEditKind::Undo, 3);
  EXPECT_EQ(Shown().serial, u"7");
  EXPECT_FALSE(Shown().japanese);
}

TEST_F(EditorTest, SaveAndRestoreWithoutAnItemDoNothing) {
  editor_.SaveRequested();
  editor_.RestoreRequested();
  EXPECT_TRUE(view_.told.empty());
  // Nothing has been drawn on this view before, so the 0 shows that neither request even redraws.
  EXPECT_EQ(view_.draws, 0);
}

// ---------------------------------------------------------------------------
// Giving up unsaved changes: File > Open, a drop, closing

TEST_F(EditorTest, EveryActionThatGivesUpTheItemAsksAboutUnsavedChangesFirst) {
  enum class Action { Open, Drop, Close };
  struct Answer {
    const char* what;
    std::optional<SaveChoice> choice;  // nothing: the box is closed
    std::u16string name;
    bool failWrite;
    // Whether the action goes ahead. No and a Yes that saves let it; a closed box counts as
    // Cancel. A Yes whose save fails stops it too, since going on would lose the edits.
    bool goesOn;
    std::u16string stored;  // what the shown file holds afterwards
    std::vector<MessageCode> told;
  };
  const std::vector<Answer> answers = {
      {"No", SaveChoice::No, u"CAT", false, true, u"DOG", {}},
      {"Cancel", SaveChoice::Cancel, u"CAT", false, false, u"DOG", {}},
      {"box closed", std::nullopt, u"CAT", false, false, u"DOG", {}},
      {"Yes", SaveChoice::Yes, u"cat", false, true, u"CAT", {MessageCode::Renamed}},
      {"Yes, illegal name", SaveChoice::Yes, u"DÖG", false, false, u"DOG", {MessageCode::IllegalName}},
      {"Yes, write fails", SaveChoice::Yes, u"CAT", true, false, u"DOG", {MessageCode::DiskFull}},
  };
  for (const Action action : {Action::Open, Action::Drop, Action::Close}) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(action == Action::Open ? "open, " : action == Action::Drop ? "drop, " : "close, ") +
                   a.what);
      // New calls, view and editor for each of the 18 pairs, because an action that goes ahead
      // replaces or releases the item, and a failing write budget must not reach the next pair.
      ScriptedCalls calls;
      RecordingView view;
      ItemEditor editor(view, calls, kTestLinks);
      view.editor = &editor;
      const fs::path shown = Carrier(EnglishItem(), "shown.jpg");
      const fs::path next = Carrier(JapaneseItem(), "next.jpg");
      const fs::path further = Carrier(OneByteItem(), "further.jpg");
      const Bytes before = ReadBytes(shown);
      editor.Load(shown);
      EditName(editor, a.name, NameEditKind::Typed);
      // With no answer queued the view behaves as if the box was closed.
      if (a.choice) view.answers.push_back(*a.choice);
      // Queued whatever the action, though only Open takes it. A dialog that came up where none
      // should would thus be seen in folders.
      view.chosenFiles.push_back(next);
      if (a.failWrite) calls.writeBudget = 0;

      bool closed = false;
      switch (action) {
        case Action::Open:
          editor.OpenRequested();
          break;
        case Action::Drop:
          editor.FilesDropped({next, further});
          break;
        case Action::Close:
          closed = editor.CloseRequested();
          break;
      }

      EXPECT_EQ(view.asked, std::vector<Message>{{MessageCode::UnsavedChanges}});
      std::vector<MessageCode> told;
      for (const Message& message : view.told) told.push_back(message.code);
      EXPECT_EQ(told, a.told);
      EXPECT_EQ(StoredIn(shown).name, a.stored);
      // Where the stored name is still DOG the whole file must be untouched, the failed write
      // included; the name alone would not show a stray byte elsewhere.
      if (a.stored == u"DOG") {
        EXPECT_EQ(ReadBytes(shown), before);
      }
      if (action == Action::Close) {
        EXPECT_EQ(closed, a.goesOn);
        // A size of 0 stands for no item held. If the close is refused the item must still be
        // there, with the edits in it.
        EXPECT_EQ(editor.Document().FileSize() == 0, a.goesOn) << "closing releases the item";
        continue;
      }
      // The dialog comes only after the question is settled: a Cancel or a failed save must keep
      // it from showing at all.
      EXPECT_EQ(view.folders.size(), action == Action::Open && a.goesOn ? 1u : 0u);
      EXPECT_EQ(editor.Document().FilePath(), a.goesOn ? next : shown);
      EXPECT_EQ(view.drawn.name, a.goesOn ? kTamagoText : a.name) << "the edits stay when the action stops";
      // The next item arrives clean, while a stopped action leaves the edit unsaved, so dirty is
      // the opposite of going on.
      EXPECT_EQ(view.drawn.dirty, !a.goesOn);
      EXPECT_EQ(view.copies, action == Action::Drop && a.goesOn ? std::vector<fs::path>{further}
                                                                : std::vector<fs::path>{});
    }
  }
}

TEST_F(EditorTest, ACleanItemIsGivenUpWithoutAQuestion) {
  // Three ways of giving up an item in a row, each starting from the unedited one the step before
  // it left on screen.
  LoadCarrier(EnglishItem());
  view_.chosenFiles.push_back(Carrier(JapaneseItem(), "next.jpg"));
  editor_.OpenRequested();
  editor_.FilesDropped({Carrier(OneByteItem(), "dropped.jpg")});
  EXPECT_TRUE(editor_.CloseRequested());
  EXPECT_TRUE(view_.asked.empty());
  EXPECT_TRUE(view_.told.empty());
}

// ---------------------------------------------------------------------------
// Drops and hand-offs

TEST_F(EditorTest, DroppedFilesOpenTheFirstHereAndEachFurtherInANewCopy) {
  LoadCarrier(OneByteItem(), "shown.jpg");
  const std::vector<fs::path> files = {Carrier(JapaneseItem(), "たまご first.jpg"),
                                       Carrier(EnglishItem(), "second with  spaces.jpg"),
                                       Carrier(OneByteItem(), "third 'quoted' it's.txt")};
  editor_.FilesDropped(files);
  EXPECT_EQ(editor_.Document().FilePath(), files[0]);
  EXPECT_EQ(Shown().name, kTamagoText);
  // The names hold Japanese text, double spaces and quotes, so equal paths show that none was
  // split, quoted or reordered on its way to a new copy.
  EXPECT_EQ(view_.copies, std::vector<fs::path>(files.begin() + 1, files.end()));
  EXPECT_TRUE(view_.told.empty());
  EXPECT_EQ(view_.nameFocused, 1) << "typing goes on in the name box, as after File > Open";

  view_.copies.clear();
  // An empty drop has no first file to show, so the item already open has to stay.
  editor_.FilesDropped({});
  EXPECT_EQ(editor_.Document().FilePath(), files[0]);
  EXPECT_TRUE(view_.copies.empty());
}

TEST_F(EditorTest, AFirstDroppedFileThatCannotBeReadEndsTheDropOneWithoutARecordDoesNot) {
  LoadCarrier(EnglishItem());
  const fs::path further = Carrier(JapaneseItem(), "further.jpg");
  editor_.FilesDropped({dir_.path() / "missing.jpg", further});
  // The unreadable first file ends the drop before any copy is started. The item shown before it
  // is given up all the same, which is why the window is empty.
  EXPECT_EQ(ToldCodes(), std::vector<MessageCode>{MessageCode::FileNotFound});
  EXPECT_TRUE(view_.copies.empty());
  ExpectEmpty();
  EXPECT_EQ(view_.nameFocused, 0) << "nothing to type into";

  view_.told.clear();
  // This file can be read and merely holds no record. That is told, and the further file still
  // gets its copy.
  editor_.FilesDropped({dir_.Write("plain.txt", {'h', 'e', 'l', 'l', 'o'}), further});
  EXPECT_EQ(ToldCodes(), std::vector<MessageCode>{MessageCode::NotAnItemFile});
  EXPECT_EQ(view_.copies, std::vector<fs::path>{further});
}

TEST_F(EditorTest, TranslateOpensTheNameAsShownAndSupportItsPage) {
  LoadCarrier(EnglishItem());
  // A # left as it is would run into the one already in the address, so it has to arrive as %23.
  // The letters stay lower case because the name goes out as shown, not as a save would store it.
  EditName(editor_, u"a#b", NameEditKind::Typed);
  editor_.TranslateRequested();
  editor_.SupportRequested();
  EXPECT_EQ(view_.addresses,
            (std::vector<std::string>{"https://translate.example/#ja/en/a%23b", "https://support.example/help"}));

  // Without a support page there is nothing to open.
  RecordingView view;
  ItemEditor editor(view, DefaultFileCalls(), {"https://translate.example/", ""});
  editor.SupportRequested();
  EXPECT_TRUE(view.addresses.empty());
}

// ---------------------------------------------------------------------------
// The picker

TEST_F(EditorTest, APickGoesInAtTheCaretAndTheCaretStays) {
  LoadCarrier(EnglishItem());  // "DOG", limit 12
  struct Step {
    const char* what;
    std::u16string name;  // set first when not empty
    std::u16string picked;
    int caret;
    std::u16string expected;
    bool dirty;
  };
  // The steps build on each other. C at caret 1 of AB replaces the B and gives AC; C at 2, now the
  // end, is appended for ACC; あ at 3 gives ACCあ. Then DOX with G at 2 becomes DOG, the loaded
  // name, and is clean again. The caret stays in front of the character just placed.
  const std::vector<Step> steps = {
      {"replaces the character after the caret", u"AB", u"C", 1, u"AC", true},
      {"the same entry again, the caret moved on", u"", u"C", 2, u"ACC", true},
      {"appends at the end", u"", u"あ", 3, u"ACCあ", true},
      {"a pick that puts the loaded name back is clean", u"DOX", u"G", 2, u"DOG", false},
      {"nothing picked places nothing", u"", u"", 0, u"DOG", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (!s.name.empty()) EditName(editor_, s.name, NameEditKind::Typed);
    editor_.CharacterPicked(s.picked, s.caret);
    EXPECT_EQ(Shown().name, s.expected);
    EXPECT_EQ(Shown().picked, s.picked);
    if (!s.picked.empty()) {
      EXPECT_EQ(view_.drawn.nameCaret, s.caret) << "the window puts the caret back";
    }
    EXPECT_EQ(Dirty(), s.dirty);
  }
  // Once the user types, the caret is theirs again.
  EditName(editor_, u"DOGS", NameEditKind::Typed);
  EXPECT_EQ(Shown().nameCaret, std::nullopt);
}

TEST_F(EditorTest, APickIntoAFullBoxWithTheCaretAtTheEndChangesNothing) {
  LoadCarrier(JapaneseItem());  // limit 9
  EditName(editor_, u"ABCDEFGHJ", NameEditKind::Typed);
  // Caret 9 is behind the last of nine characters: there is none to replace and no room to append.
  // At caret 4 the pick replaces the E, so the length stays 9 and it may go in.
  editor_.CharacterPicked(u"あ", 9);
  EXPECT_EQ(Shown().name, u"ABCDEFGHJ");
  editor_.CharacterPicked(u"あ", 4);
  EXPECT_EQ(Shown().name, u"ABCDあFGHJ");
}

TEST_F(EditorTest, ThePickerIsClearedWheneverTheNameBoxIsRefilled) {
  struct Case {
    const char* what;
    std::function<void()> refill;
    std::u16string name;  // what the name box holds afterwards
  };
  const std::vector<Case> cases = {
      {"Restore", [&] { editor_.RestoreRequested(); }, u"DOG"},
      {"another file opened", [&] { editor_.Load(Carrier(JapaneseItem(), "other.jpg")); }, kTamagoText},
      {"a failed open", [&] { editor_.Load(dir_.Write("plain.txt", Bytes(600, 'x'))); }, u""},
      {"the force option", [&] { editor_.ForceMaxNameLengthToggled(!Shown().forceMaxNameLength); }, u"DOG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());
    // Appends Z and leaves it as the picked entry. The refill then has an entry to clear, and a
    // clearing that was mistaken for a pick would show in the name.
    editor_.CharacterPicked(u"Z", 3);
    ASSERT_EQ(Shown().name, u"DOGZ");

    c.refill();

    EXPECT_EQ(Shown().picked, u"");
    EXPECT_EQ(Shown().name, c.name) << "clearing the picker places nothing";
  }
}

TEST_F(EditorTest, LettersPendingAtTheLimitLeaveTheBoxLimitWhereItWas) {
  LoadCarrier(JapaneseItem());  // limit 9
  editor_.RomajiInputToggled(true);
  EditName(editor_, u"たまごたまごたま", NameEditKind::Typed, 8);
  // The ninth kana typed as three letters: the limit drawn never moves, and
  // always holds what is in the box.
  for (const std::u16string typed : {u"たまごたまごたまt", u"たまごたまごたまts", u"たまごたまごたまつ"}) {
    EditName(editor_, typed, NameEditKind::Typed, static_cast<int>(typed.size()));
    EXPECT_EQ(Shown().name, typed);
    // Romaji input gives the box 3 places beyond the limit of 9, for letters not yet composed.
    // Eight kana with ts behind them make 10 units, which still fit, and the finished つ brings the
    // text to 9.
    EXPECT_EQ(Shown().nameMaxLength, 12);
  }
}

// ---------------------------------------------------------------------------
// A long open

// A record past many buffer fills.
RecordBuilder BigItem() { return JapaneseItem().Prefix(8 * kReadBufferSize); }

// Makes opens run long without waiting: a hook on each read moves the test's clock forward, and
// counting the reads shows where a cancelled one stopped.
class LongOpenTest : public EditorTest {
 protected:
  // Each read of the file takes `readMs` on the test's clock.
  void ReadsTake(std::int64_t readMs) {
    calls_.beforeRead = [this, readMs] {
      now_ += readMs;
      ++reads_;
    };
  }
  // Runs on over all loads of a test, so it is compared with a count saved earlier and not with a
  // fixed number.
  int reads_ = 0;
};

TEST_F(LongOpenTest, ProgressShowsOnlyWhenAnOpenRunsLongWithMoreLeftToRead) {
  struct Case {
    const char* what;
    RecordBuilder record;
    std::int64_t readMs;
    bool shown;
  };
  // Progress needs both a long run and bytes still to come. The small file has slow reads but is
  // done after one, and the fast big file has many reads but is soon over; only the slow big file
  // meets both.
  const std::vector<Case> cases = {
      // Read in one fill: however slow, there is nothing to show progress of.
      {"small file, very slow reads", JapaneseItem().Suffix(100000), 10000, false},
      {"big file, fast reads", BigItem(), 10, false},
      {"big file, slow reads", BigItem(), 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_.progress.clear();
    view_.progressEnds = 0;
    ReadsTake(c.readMs);
    const fs::path path = Carrier(c.record, std::string(c.what) + ".jpg");

    editor_.Load(path);

    EXPECT_EQ(!view_.progress.empty(), c.shown);
    EXPECT_EQ(view_.progressEnds, c.shown ? 1 : 0) << "taken down once the open is over";
    for (const auto& p : view_.progress) {
      EXPECT_EQ(p.file, path);
      EXPECT_GT(p.bytesDone, 0);
      EXPECT_LE(p.bytesDone, p.fileSize);
    }
    EXPECT_TRUE(view_.told.empty());
    EXPECT_EQ(Shown().name, kTamagoText);
  }
}

TEST_F(LongOpenTest, CancelLeavesTheWindowEmptyAsAFailedOpenDoes) {
  LoadCarrier(EnglishItem(), "shown.jpg");
  // Set after the first item is loaded, so only the big file's reads are slow and counted.
  ReadsTake(200);
  const fs::path big = Carrier(BigItem(), "big.jpg");
  const Bytes before = ReadBytes(big);
  int readsAfterCancel = -1;
  // Cancels from inside the first progress report and notes the reads made so far. An equal count
  // afterwards means no further buffer fill was begun.
  view_.duringProgress = [&] {
    view_.cancelProgress = true;
    readsAfterCancel = reads_;
  };
  view_.chosenFiles.push_back(big);

  editor_.OpenRequested();

  EXPECT_EQ(reads_, readsAfterCancel) << "the read stops at the fill after Cancel";
  EXPECT_EQ(view_.progress.size(), 1u);
  EXPECT_EQ(view_.progressEnds, 1);
  EXPECT_TRUE(view_.told.empty()) << "the user asked for it; no box";
  EXPECT_EQ(view_.nameFocused, 0);
  ExpectEmpty();
  EXPECT_EQ(ReadBytes(big), before);
  EXPECT_TRUE(calls_.written.empty());

  // The next open runs as usual.
  view_.cancelProgress = false;
  // Has to go as well, since it would cancel again if the next open came to show progress.
  view_.duringProgress = nullptr;
  editor_.Load(dir_.path() / "shown.jpg");
  EXPECT_EQ(Shown().name, u"DOG");
}

TEST_F(LongOpenTest, NothingThatHappensWhileProgressShowsStartsAnotherOpen) {
  ReadsTake(200);
  const fs::path big = Carrier(BigItem(), "big.jpg");
  const fs::path other = Carrier(EnglishItem(), "other.jpg");
  // Queued so that a dialog coming up during the open would lead on to a real open, which the
  // checks below would see.
  view_.chosenFiles.push_back(other);
  // Events can still reach the editor while progress shows. These three arrive in the middle of
  // Load, with the document half filled, and must return without touching it. Loading() is what
  // says so from outside.
  view_.duringProgress = [&] {
    EXPECT_TRUE(editor_.Loading());
    editor_.OpenRequested();
    editor_.Load(other);
    editor_.FilesDropped({other, other});
  };

  editor_.Load(big);

  EXPECT_GT(view_.progress.size(), 1u);
  EXPECT_FALSE(editor_.Loading());
  EXPECT_EQ(editor_.Document().FilePath(), big);
  EXPECT_EQ(Shown().name, kTamagoText);
  EXPECT_TRUE(view_.folders.empty()) << "no open dialog came up";
  EXPECT_TRUE(view_.asked.empty());
  EXPECT_TRUE(view_.told.empty());
  EXPECT_TRUE(view_.copies.empty());
  // A single open in all: none of the nested requests got as far as a file.
  ASSERT_EQ(calls_.opened.size(), 1u);
  EXPECT_EQ(calls_.opened[0].path, big);
}

TEST_F(LongOpenTest, ClosingDuringALongOpenCancelsItAndThenCloses) {
  ReadsTake(200);
  // One slow read, but the file is done with it, so this load shows no progress and leaves the
  // hook below for the big file.
  LoadCarrier(EnglishItem(), "shown.jpg");
  EditName(editor_, u"CAT", NameEditKind::Typed);  // the load gives these up anyway
  std::optional<bool> closedAtOnce;
  int readsAtClose = -1;
  view_.duringProgress = [&] {
    // Progress may be reported again; only the first report closes, so that readsAtClose keeps the
    // count of that moment.
    if (closedAtOnce) return;
    // Load is still running beneath this call, so the editor refuses for now, cancels the read and
    // asks the view to close once Load is over.
    closedAtOnce = editor_.CloseRequested();
    readsAtClose = reads_;
    EXPECT_EQ(view_.closes, 0);
  };

  editor_.Load(Carrier(BigItem(), "big.jpg"));

  ASSERT_TRUE(closedAtOnce.has_value());
  EXPECT_FALSE(*closedAtOnce) << "not while the document is being filled";
  EXPECT_EQ(reads_, readsAtClose) << "closing stops the read at the next fill";
  EXPECT_EQ(view_.closes, 1) << "closed once the open was over";
  // Load had already given up the unsaved CAT, so the close has nothing left to ask about.
  EXPECT_TRUE(view_.asked.empty());
  ExpectEmpty();
  // The close comes back as a close request, which now goes through.
  EXPECT_TRUE(editor_.CloseRequested());
}

TEST_F(EditorTest, LettersAnUndoGaveBackStayLettersWhenTheBoxIsLeftOrTheNameSaved) {
  const fs::path path = LoadCarrier(JapaneseItem());
  editor_.RomajiInputToggled(true);
  // Each call is one state of the box: emptied, then k, which waits for a vowel, then ka, which
  // composes into one kana.
  EditName(editor_, u"", NameEditKind::Typed, 0);
  EditName(editor_, u"k", NameEditKind::Typed, 1);
  EditName(editor_, u"ka", NameEditKind::Typed, 2);
  ASSERT_EQ(Shown().name, u"\u304B");
  // Ctrl+Z in the box swaps the kana back for the letters.
  EditName(editor_, u"ka", NameEditKind::Undo, 2);
  // Leaving for another control settles what is pending, but letters an undo gave back are not
  // pending, so they stay as the user wanted them.
  editor_.NameLeft(NameLeftFor::AnotherControl);
  EXPECT_EQ(Shown().name, u"ka");
  // An n typed in front of them is pending; on save it settles alone.
  EditName(editor_, u"nka", NameEditKind::Typed, 1);
  ASSERT_EQ(Shown().name, u"nka");
  // The caret stood at 1, right behind the n, so only that letter is pending. The save turns it
  // into ん and leaves ka as letters, which are then stored upper-cased like any others.
  editor_.SaveRequested();
  EXPECT_EQ(StoredIn(path).name, u"\u3093KA");
}

}  // namespace
}  // namespace velmor
