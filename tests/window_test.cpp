// Tests of the main window, driving its real widgets: text typed into the
// boxes, buttons clicked, menu actions triggered, the close request sent. Boxes
// and the open dialog are answered through ScriptedDialogs.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "char_table.h"
#include "item_document.h"
#include "main_window.h"
#include "path_text.h"
#include "window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// ---------------------------------------------------------------------------
// Start-up and opening

TEST_F(WindowTest, StartsEmptyWhenTheOpenDialogIsCancelledAndFileOpenStillWorks) {
  form_.start(std::nullopt);

  ASSERT_EQ(dialogs_.dialogs.size(), 1u);
  const auto& dialog = dialogs_.dialogs[0];
  EXPECT_EQ(dialog.title, "Open file");
  EXPECT_EQ(dialog.filters, QStringList({"JPEG images;TXT files (*.jpg *.txt)", "All files (*)"}));
  EXPECT_EQ(dialog.selectedFilter, "JPEG images;TXT files (*.jpg *.txt)");
  EXPECT_EQ(dialog.defaultSuffix, "jpg");
  EXPECT_EQ(dialog.fileMode, QFileDialog::ExistingFile);
  EXPECT_EQ(dialog.acceptMode, QFileDialog::AcceptOpen);
  ExpectEmptyWindow();
  EXPECT_EQ(form_.serialEdit->text(), "0");
  EXPECT_TRUE(dialogs_.boxes.empty());

  dialogs_.chosenFiles.push_back(FromPath(Carrier(JapaneseItem())));
  form_.openAction->trigger();
  EXPECT_EQ(dialogs_.dialogs.size(), 2u);
  EXPECT_EQ(form_.nameEdit->text(), kTamagoText);
}

TEST_F(WindowTest, StartsWithTheFileNamedOnTheCommandLineWhateverItsName) {
  for (const std::string name : {"item.jpg", "たまご item with spaces.jpg", "it's \"quoted\" & 100%.txt"}) {
    SCOPED_TRACE(name);
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MainWindow form(dialogs, shell);
    const fs::path path = dir_.Write(name, JapaneseItem().Build());
    form.start(path);
    EXPECT_TRUE(dialogs.dialogs.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form.nameEdit->text(), kTamagoText);
    EXPECT_EQ(form.document().FilePath(), path);
  }
}

TEST_F(WindowTest, AStartupFileThatCannotBeReadIsReportedAndTheWindowOpensEmpty) {
  form_.start(dir_.path() / "missing.jpg");
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "File not found.", "Velmor v1.5", QMessageBox::Critical);
  EXPECT_TRUE(dialogs_.dialogs.empty());
  ExpectEmptyWindow();
}

TEST_F(WindowTest, ShowsEachKindOfItem) {
  struct Case {
    const char* what;
    RecordBuilder record;
    QString name;
    bool serialShown;
    QString serial;
    bool japanese;
    bool languageEnabled;
    int limit;
  };
  const std::vector<Case> cases = {
      {"two-byte Japanese", JapaneseItem(), kTamagoText, true, "12", true, true, 9},
      {"two-byte English", EnglishItem(), "DOG", true, "12", false, true, 12},
      {"one-byte", OneByteItem(), "CAT", true, "7", true, false, 9},
      {"two-byte, language fixed", FixedLanguageItem(), kTamagoText, true, "3", true, false, 9},
      {"short header", ShortHeaderItem(), kTamagoText, false, "", true, true, 9},
      {"limited type", LimitedItem(), kTamagoText, true, "5", true, true, 8},
      // A standard item after a short-header one shows the serial row again.
      {"standard again", JapaneseItem(), kTamagoText, true, "12", true, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(c.record);
    EXPECT_TRUE(dialogs_.boxes.empty());
    EXPECT_EQ(form_.nameEdit->text(), c.name);
    EXPECT_EQ(form_.nameEdit->maxLength(), c.limit);
    EXPECT_EQ(form_.serialEdit->isVisibleTo(&form_), c.serialShown);
    EXPECT_EQ(form_.serialLabel->isVisibleTo(&form_), c.serialShown);
    if (c.serialShown) {
      EXPECT_EQ(form_.serialEdit->text(), c.serial);
    }
    EXPECT_EQ(form_.japaneseAction->isChecked(), c.japanese);
    EXPECT_EQ(form_.englishAction->isChecked(), !c.japanese);
    EXPECT_EQ(form_.japaneseAction->isEnabled(), c.languageEnabled);
    EXPECT_EQ(form_.englishAction->isEnabled(), c.languageEnabled);
    for (QWidget* control :
         {static_cast<QWidget*>(form_.nameEdit), static_cast<QWidget*>(form_.serialEdit),
          static_cast<QWidget*>(form_.characterPicker), static_cast<QWidget*>(form_.translateButton)}) {
      EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_FALSE(Dirty());
  }
}

TEST_F(WindowTest, AFailedOpenLeavesTheWindowEmptyAndTheProgramRunning) {
  struct Case {
    const char* what;
    std::function<fs::path()> file;
    QString text;
    QString caption;
  };
  const std::vector<Case> cases = {
      {"no record", [&] { return dir_.Write("plain.txt", Bytes(600, 'x')); }, "File is not a Tamago file.", "Error"},
      {"missing", [&] { return dir_.path() / "missing.jpg"; }, "File not found.", "Velmor v1.5"},
      {"a folder", [&] { return dir_.path(); }, "File access denied.", "Velmor v1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());
    ReplaceText(form_.nameEdit, "CAT");  // unsaved, and given up with No
    dialogs_.boxes.clear();
    dialogs_.owners.clear();
    dialogs_.answers = {QMessageBox::No};
    dialogs_.chosenFiles.push_back(FromPath(c.file()));

    form_.openAction->trigger();

    ASSERT_EQ(dialogs_.boxes.size(), 2u);
    ExpectWarningPrompt(dialogs_.boxes[0]);
    ExpectBox(dialogs_.boxes[1], c.text, c.caption, QMessageBox::Critical);
    EXPECT_EQ(dialogs_.owners[1], &form_);
    ExpectEmptyWindow();
  }
  // Still usable afterwards.
  LoadCarrier(JapaneseItem());
  EXPECT_EQ(form_.nameEdit->text(), kTamagoText);
}

TEST_F(WindowTest, FileOpenAsksAboutUnsavedChangesFirst) {
  const fs::path first = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(first);
  ReplaceText(form_.nameEdit, "CAT");

  dialogs_.answers = {QMessageBox::Cancel};
  form_.openAction->trigger();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectWarningPrompt(dialogs_.boxes[0]);
  EXPECT_TRUE(dialogs_.dialogs.empty()) << "the dialog must not come up after Cancel";
  EXPECT_EQ(form_.nameEdit->text(), "CAT");

  dialogs_.answers = {QMessageBox::No};
  dialogs_.chosenFiles.push_back(std::nullopt);
  form_.openAction->trigger();
  EXPECT_EQ(dialogs_.dialogs.size(), 1u);
  EXPECT_EQ(form_.nameEdit->text(), "CAT") << "cancelling the dialog changes nothing";

  dialogs_.answers = {QMessageBox::No};
  dialogs_.chosenFiles.push_back(FromPath(Carrier(JapaneseItem(), "second.jpg")));
  form_.openAction->trigger();
  EXPECT_EQ(form_.nameEdit->text(), kTamagoText);
  EXPECT_EQ(ReadBytes(first), before);
}

// ---------------------------------------------------------------------------
// Unsaved changes

TEST_F(WindowTest, RestoreAndSaveFollowWhatDiffersFromTheLoadedValues) {
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> edit;
    bool dirty;
  };
  const std::vector<Case> cases = {
      {"a character typed",
       [](MainWindow& f) {
         f.nameEdit->end(false);
         Type(f.nameEdit, "S");
       },
       true},
      {"typed and deleted",
       [](MainWindow& f) {
         f.nameEdit->end(false);
         Type(f.nameEdit, "S");
         QTest::keyClick(f.nameEdit, Qt::Key_Backspace);
       },
       false},
      {"same letters, other case", [](MainWindow& f) { ReplaceText(f.nameEdit, "dog"); }, true},
      {"serial 12 to 012",
       [](MainWindow& f) {
         f.serialEdit->home(false);
         Type(f.serialEdit, "0");
       },
       false},
      {"serial in hex", [](MainWindow& f) { ReplaceText(f.serialEdit, "$C"); }, false},
      {"serial 13", [](MainWindow& f) { ReplaceText(f.serialEdit, "13"); }, true},
      {"serial that does not parse", [](MainWindow& f) { ReplaceText(f.serialEdit, "abc"); }, true},
      {"other language", [](MainWindow& f) { f.japaneseAction->trigger(); }, true},
      {"other language and back",
       [](MainWindow& f) {
         f.japaneseAction->trigger();
         f.englishAction->trigger();
       },
       false},
      {"the checked language again", [](MainWindow& f) { f.englishAction->trigger(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());
    ASSERT_FALSE(Dirty());
    c.edit(form_);
    EXPECT_EQ(Dirty(), c.dirty);
    EXPECT_EQ(form_.japaneseAction->isChecked(), !form_.englishAction->isChecked());
  }
}

TEST_F(WindowTest, LanguageSwitchChangesTheLimitButNeverCutsTheName) {
  const fs::path path = LoadCarrier(EnglishItem());
  ReplaceText(form_.nameEdit, "ABCDEFGHIJKLMN");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL") << "English holds 12";

  form_.japaneseAction->trigger();
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL") << "the text stays whole on screen";
  form_.nameEdit->end(false);
  Type(form_.nameEdit, "M");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL") << "but may not grow";
  form_.nameEdit->setCursorPosition(3);
  QTest::keyClick(form_.nameEdit, Qt::Key_Backspace);
  EXPECT_EQ(form_.nameEdit->text(), "ABDEFGHIJKL");
  EXPECT_EQ(form_.nameEdit->cursorPosition(), 2) << "the caret stays where the user works";
  Type(form_.nameEdit, "C");
  EXPECT_EQ(form_.nameEdit->text(), "ABDEFGHIJKL") << "over the limit, nothing can be added";

  form_.saveButton->click();
  EXPECT_EQ(StoredIn(path).name, "ABDEFGHIJ") << "Japanese stores the first 9";
  EXPECT_TRUE(StoredIn(path).japanese);

  ReplaceText(form_.nameEdit, "ABCDEFGHIJKL");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHI") << "back under the limit, the limit holds again";
  form_.englishAction->trigger();
  form_.nameEdit->end(false);
  Type(form_.nameEdit, "JKLM");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL");
}

TEST_F(WindowTest, ForceMaxNameLengthRereadsTheItemAndDropsUnsavedEdits) {
  LoadCarrier(LimitedItem());
  EXPECT_EQ(form_.nameEdit->maxLength(), 8);
  ReplaceText(form_.nameEdit, "AB");
  ReplaceText(form_.serialEdit, "99");
  form_.englishAction->trigger();
  ASSERT_TRUE(Dirty());

  form_.forceMaxNameLengthAction->trigger();
  EXPECT_TRUE(form_.forceMaxNameLengthAction->isChecked());
  EXPECT_TRUE(dialogs_.boxes.empty()) << "no question is asked";
  EXPECT_EQ(form_.nameEdit->text(), kTamagoText);
  EXPECT_EQ(form_.serialEdit->text(), "5");
  EXPECT_TRUE(form_.japaneseAction->isChecked());
  EXPECT_EQ(form_.nameEdit->maxLength(), 9);
  EXPECT_EQ(form_.document().MaxNameLen(), 9);
  EXPECT_FALSE(Dirty());

  // Only the language differs: the boxes keep their text, yet the re-read is clean.
  form_.englishAction->trigger();
  ASSERT_TRUE(Dirty());
  form_.forceMaxNameLengthAction->trigger();
  EXPECT_TRUE(form_.japaneseAction->isChecked());
  EXPECT_EQ(form_.nameEdit->maxLength(), 8);
  EXPECT_FALSE(Dirty());
}

TEST_F(WindowTest, ForceMaxNameLengthWithoutAnItemTakesEffectAtTheNextOpen) {
  dialogs_.chosenFiles.push_back(FromPath(dir_.Write("plain.txt", Bytes(600, 'x'))));
  form_.openAction->trigger();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);

  form_.forceMaxNameLengthAction->trigger();
  EXPECT_TRUE(form_.forceMaxNameLengthAction->isChecked());
  ExpectEmptyWindow();

  LoadCarrier(LimitedItem());
  EXPECT_EQ(form_.nameEdit->maxLength(), 9);
}

// ---------------------------------------------------------------------------
// Save and Restore

TEST_F(WindowTest, SaveUpperCasesTheNameNormalizesTheSerialAndConfirms) {
  const fs::path path = LoadCarrier(EnglishItem());
  ReplaceText(form_.nameEdit, "cat dog");
  ReplaceText(form_.serialEdit, " $FF");
  std::optional<Stored> whenConfirmed;
  QString serialWhenConfirmed;
  dialogs_.whileShown = [&](const MessageBoxSpec&) {
    whenConfirmed = StoredIn(path);
    serialWhenConfirmed = form_.serialEdit->text();
  };

  QTest::mouseClick(form_.saveButton, Qt::LeftButton);

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "Item renamed successfully.", "Information", QMessageBox::Information);
  ASSERT_TRUE(whenConfirmed.has_value());
  EXPECT_EQ(whenConfirmed->name, "CAT DOG") << "the file is written before the confirmation";
  EXPECT_EQ(whenConfirmed->serial, "255");
  EXPECT_FALSE(whenConfirmed->japanese);
  EXPECT_EQ(serialWhenConfirmed, "255");
  EXPECT_EQ(form_.nameEdit->text(), "cat dog") << "the box keeps the text as typed";
  EXPECT_FALSE(Dirty());
}

TEST_F(WindowTest, SaveRefusesAnIllegalNameAndWritesNothing) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  ReplaceText(form_.nameEdit, "DÖG");
  ReplaceText(form_.serialEdit, "$FF");

  form_.saveButton->click();

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "Item name contains illegal characters.", "Error", QMessageBox::Critical);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(form_.serialEdit->text(), "$FF");
  EXPECT_TRUE(Dirty());
}

TEST_F(WindowTest, AFailedWriteIsReportedAndKeepsTheEditsAndTheFile) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  ReplaceText(form_.nameEdit, "CAT");
  calls_.writeBudget = 0;  // the disk is full: not one byte of the record goes in

  form_.saveButton->click();

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "Disk full.", "Velmor v1.5", QMessageBox::Critical);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(testing::FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
  EXPECT_TRUE(Dirty());

  calls_.writeBudget = -1;
  form_.saveButton->click();
  EXPECT_EQ(StoredIn(path).name, "CAT");
  EXPECT_FALSE(Dirty());
}

TEST_F(WindowTest, AFileChangedSinceItWasOpenedIsRefusedAndLeftAsItIs) {
  // Another program renames the item: what a second copy of Velmor would do.
  const auto renameElsewhere = [](const fs::path& path) {
    ItemDocument other;
    ASSERT_EQ(other.Open(path), OpenResult::Opened);
    ASSERT_EQ(other.Save(u"BIRD", "12", true).result, SaveResult::Saved);
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> betweenLoadAndSave;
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
    ReplaceText(form_.nameEdit, "cat");
    ReplaceText(form_.serialEdit, "40");
    form_.japaneseAction->trigger();
    const Bytes loaded = ReadBytes(path);
    Bytes changed = loaded;
    if (c.betweenLoadAndSave) {
      c.betweenLoadAndSave(path);
      changed = ReadBytes(path);
    }
    calls_.beforeOpen = [&](OpenFor purpose) {
      if (purpose != OpenFor::Patching || !c.asTheSaveOpensIt) return;
      c.asTheSaveOpensIt(path);
      changed = ReadBytes(path);
    };
    dialogs_.boxes.clear();
    calls_.written.clear();

    form_.saveButton->click();

    calls_.beforeOpen = nullptr;
    ASSERT_NE(changed, loaded) << "the file was not changed";
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    ExpectBox(dialogs_.boxes[0], "The file has changed since it was opened.", "Velmor v1.5", QMessageBox::Critical);
    EXPECT_TRUE(calls_.written.empty());
    EXPECT_EQ(ReadBytes(path), changed) << "the other program's change stays, byte for byte";
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(form_.nameEdit->text(), "cat");
    EXPECT_EQ(form_.serialEdit->text(), "40");
    EXPECT_TRUE(form_.japaneseAction->isChecked());
    EXPECT_EQ(form_.document().OrigName(), u"DOG") << "the baseline is still what was read";
  }
}

TEST_F(WindowTest, TheLoadedValuesStayTheBaselineAfterASave) {
  const fs::path path = LoadCarrier(EnglishItem());
  form_.nameEdit->end(false);
  Type(form_.nameEdit, "S");
  ReplaceText(form_.serialEdit, "40");
  form_.japaneseAction->trigger();
  form_.saveButton->click();
  ASSERT_FALSE(Dirty());

  // Typing the loaded name back is clean, though the file holds the saved one.
  form_.englishAction->trigger();
  ReplaceText(form_.serialEdit, "12");
  QTest::keyClick(form_.nameEdit, Qt::Key_Backspace);
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(StoredIn(path).name, "DOGS");

  // Restore brings back the loaded values, not the saved ones.
  ReplaceText(form_.nameEdit, "ABCDEFGHIJK");
  form_.japaneseAction->trigger();
  ReplaceText(form_.serialEdit, "77");
  form_.restoreButton->click();
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
  EXPECT_EQ(form_.serialEdit->text(), "12");
  EXPECT_TRUE(form_.englishAction->isChecked());
  EXPECT_EQ(form_.nameEdit->maxLength(), 12);
  EXPECT_FALSE(Dirty());
}

// ---------------------------------------------------------------------------
// Closing

TEST_F(WindowTest, ClosingAsksAboutUnsavedChanges) {
  struct Case {
    const char* what;
    QString name;
    std::deque<QMessageBox::StandardButton> answers;
    bool failWrite;
    bool closes;
    QString stored;  // the name the file holds afterwards
    QString secondBox;
  };
  const std::vector<Case> cases = {
      {"No", "CAT", {QMessageBox::No}, false, true, "DOG", ""},
      {"Cancel", "CAT", {QMessageBox::Cancel}, false, false, "DOG", ""},
      {"box closed", "CAT", {QMessageBox::NoButton}, false, false, "DOG", ""},
      {"Yes", "CAT", {QMessageBox::Yes}, false, true, "CAT", "Item renamed successfully."},
      {"Yes, illegal name", "DÖG", {QMessageBox::Yes}, false, false, "DOG", "Item name contains illegal characters."},
      {"Yes, write fails", "CAT", {QMessageBox::Yes}, true, false, "DOG", "Disk full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedCalls calls;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MainWindow form(dialogs, shell, calls);
    const fs::path path = Carrier(EnglishItem(), std::string(c.what) + ".jpg");
    const Bytes before = ReadBytes(path);
    form.load(path);
    form.show();
    ReplaceText(form.nameEdit, c.name);
    dialogs.answers = c.answers;
    if (c.failWrite) calls.writeBudget = 0;

    const bool closed = form.close();

    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(form.isVisible(), !c.closes);
    ASSERT_EQ(dialogs.boxes.size(), c.secondBox.isEmpty() ? 1u : 2u);
    ExpectWarningPrompt(dialogs.boxes[0]);
    if (!c.secondBox.isEmpty()) {
      EXPECT_EQ(dialogs.boxes[1].text, c.secondBox);
    }
    EXPECT_EQ(StoredIn(path).name, c.stored);
    if (c.stored == "DOG") {
      EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_EQ(form.document().FileSize() == 0, c.closes) << "closing releases the image";
  }
}

TEST_F(WindowTest, ClosingACleanWindowAsksNothing) {
  LoadCarrier(EnglishItem());
  form_.show();
  form_.exitAction->trigger();
  EXPECT_FALSE(form_.isVisible());
  EXPECT_TRUE(dialogs_.boxes.empty());
}

// ---------------------------------------------------------------------------
// The window itself

TEST_F(WindowTest, MenusHaveTheirTextsShortcutsAndKinds) {
  const QList<QAction*> menus = form_.menuBar->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Options");
  EXPECT_EQ(form_.fileMenu->actions(), (QList<QAction*>{form_.openAction, form_.exitAction}));
  EXPECT_EQ(form_.optionsMenu->actions(),
            (QList<QAction*>{form_.japaneseAction, form_.englishAction, form_.forceMaxNameLengthAction}));

  EXPECT_EQ(form_.openAction->text(), "&Open");
  EXPECT_EQ(form_.openAction->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(form_.exitAction->text(), "E&xit");
  EXPECT_EQ(form_.exitAction->shortcut(), QKeySequence("Alt+F4"));
  EXPECT_EQ(form_.japaneseAction->text(), "&Japanese Tamagotchi");
  EXPECT_EQ(form_.englishAction->text(), "&English Tamagotchi On");
  EXPECT_EQ(form_.forceMaxNameLengthAction->text(), "&Force max name length");

  EXPECT_TRUE(form_.japaneseAction->isCheckable());
  EXPECT_TRUE(form_.englishAction->isCheckable());
  EXPECT_EQ(form_.japaneseAction->actionGroup(), form_.englishAction->actionGroup());
  EXPECT_TRUE(form_.japaneseAction->actionGroup()->isExclusive());
  EXPECT_TRUE(form_.forceMaxNameLengthAction->isCheckable());
  EXPECT_EQ(form_.forceMaxNameLengthAction->actionGroup(), nullptr);
  EXPECT_FALSE(form_.forceMaxNameLengthAction->isChecked());
  EXPECT_TRUE(form_.forceMaxNameLengthAction->isEnabled());

  EXPECT_EQ(form_.windowTitle(), "Velmor v1.5");
  EXPECT_EQ(form_.nameLabel->text(), "Item name :");
  EXPECT_EQ(form_.characterLabel->text(), "Character :");
  EXPECT_EQ(form_.serialLabel->text(), "Serial :");
  EXPECT_EQ(form_.translateButton->text(), "&Google translate");
  EXPECT_EQ(form_.restoreButton->text(), "&Restore");
  EXPECT_EQ(form_.saveButton->text(), "&Save");
}

TEST_F(WindowTest, KeyboardShortcutsReachTheMenu) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  LoadCarrier(EnglishItem());
  form_.nameEdit->setFocus();
  ReplaceText(form_.nameEdit, "CAT");

  dialogs_.answers = {QMessageBox::Cancel};
  QTest::keyClick(form_.nameEdit, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectWarningPrompt(dialogs_.boxes[0]);

  dialogs_.answers = {QMessageBox::Cancel};
  QTest::keyClick(form_.nameEdit, Qt::Key_F4, Qt::AltModifier);
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  ExpectWarningPrompt(dialogs_.boxes[1]);
  EXPECT_TRUE(form_.isVisible());

  // A mnemonic presses its button visibly first, so the click comes a moment later.
  QTest::keyClick(form_.nameEdit, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs_.boxes.size() == 3; }, 5000));
  ASSERT_EQ(dialogs_.boxes.size(), 3u);
  EXPECT_EQ(dialogs_.boxes[2].text, "Item renamed successfully.");
}

TEST_F(WindowTest, TheWindowIsFixedToALayoutThatClipsNothing) {
  // A large desktop font must not clip any text.
  const QFont original = QApplication::font();
  QFont large = original;
  large.setPointSize(22);
  QApplication::setFont(large);
  {
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MainWindow form(dialogs, shell);
    form.load(Carrier(JapaneseItem()));
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
    EXPECT_EQ(form.size(), form.minimumSize());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    for (QWidget* widget :
         std::vector<QWidget*>{form.nameLabel, form.characterLabel, form.serialLabel, form.translateButton,
                               form.restoreButton, form.saveButton, form.characterPicker}) {
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->objectName().toStdString();
      EXPECT_GE(widget->height(), widget->sizeHint().height()) << widget->objectName().toStdString();
    }
    // A full name in the widest characters fits the name box.
    QChar widest = 'W';
    const QFontMetrics metrics = form.nameEdit->fontMetrics();
    for (char16_t code : CharTable) {
      if (metrics.horizontalAdvance(QChar(code)) > metrics.horizontalAdvance(widest)) widest = QChar(code);
    }
    EXPECT_LT(metrics.horizontalAdvance(QString(12, widest)), form.nameEdit->contentsRect().width());

    // Three rows, each in its own order, labels in one column.
    const auto left = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).x(); };
    const auto middle = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, w->height() / 2)).y(); };
    EXPECT_LT(left(form.nameLabel), left(form.nameEdit));
    EXPECT_LT(left(form.nameEdit) + form.nameEdit->width(), left(form.translateButton));
    EXPECT_LT(left(form.characterPicker) + form.characterPicker->width(), left(form.restoreButton));
    EXPECT_LT(left(form.restoreButton) + form.restoreButton->width(), left(form.saveButton) + 1);
    EXPECT_EQ(left(form.nameLabel), left(form.characterLabel));
    EXPECT_EQ(left(form.nameEdit), left(form.characterPicker));
    EXPECT_EQ(left(form.nameEdit), left(form.serialEdit));
    EXPECT_LE(left(form.serialLabel) + form.serialLabel->width(), left(form.serialEdit));
    EXPECT_GT(left(form.serialLabel), left(form.nameLabel)) << "the serial label sits against its box";
    EXPECT_LT(middle(form.nameEdit), middle(form.characterPicker));
    EXPECT_LT(middle(form.characterPicker), middle(form.serialEdit));
    EXPECT_EQ(middle(form.nameLabel), middle(form.nameEdit));
    EXPECT_EQ(middle(form.characterLabel), middle(form.characterPicker));
  }
  QApplication::setFont(original);
}

TEST_F(WindowTest, TheWindowCarriesTheProgramIconAtSmallAndLargeSizes) {
  const QIcon icon = form_.windowIcon();
  ASSERT_FALSE(icon.isNull()) << "the artwork did not load";
  for (const int size : {16, 32, 256}) {
    const QImage image = icon.pixmap(size, size).toImage();
    ASSERT_EQ(image.size(), QSize(size, size)) << size;
    // The egg leaves the corners clear and fills the middle.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
  }
}

TEST_F(WindowTest, TabOrderRunsThroughTheRowsInOrder) {
  const std::vector<QWidget*> expected = {form_.nameEdit,      form_.translateButton, form_.characterPicker,
                                          form_.restoreButton, form_.saveButton,      form_.serialEdit};
  std::vector<QWidget*> seen;
  QWidget* widget = form_.nameEdit;
  do {
    if (std::find(expected.begin(), expected.end(), widget) != expected.end()) seen.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != form_.nameEdit && seen.size() < 20);
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace velmor
