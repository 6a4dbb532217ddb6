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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "char_table.h"
#include "item_document.h"
#include "main_form.h"
#include "path_text.h"
#include "window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// ---------------------------------------------------------------------------
// Start-up and opening

TEST_F(WindowTest, StartsEmptyWhenTheOpenDialogIsCancelledAndFileOpenStillWorks) {
  form_.FormCreate(std::nullopt);

  ASSERT_EQ(dialogs_.dialogs.size(), 1u);
  const auto& dialog = dialogs_.dialogs[0];
  EXPECT_EQ(dialog.title, "Open file");
  EXPECT_EQ(dialog.filters, QStringList({"JPEG images;TXT files (*.jpg *.txt)", "All files (*)"}));
  EXPECT_EQ(dialog.selectedFilter, "JPEG images;TXT files (*.jpg *.txt)");
  EXPECT_EQ(dialog.defaultSuffix, "jpg");
  EXPECT_EQ(dialog.fileMode, QFileDialog::ExistingFile);
  EXPECT_EQ(dialog.acceptMode, QFileDialog::AcceptOpen);
  ExpectEmptyWindow();
  EXPECT_EQ(form_.SerialEdit->text(), "0");
  EXPECT_TRUE(dialogs_.boxes.empty());

  dialogs_.chosenFiles.push_back(FromPath(Carrier(JapaneseItem())));
  form_.Open1->trigger();
  EXPECT_EQ(dialogs_.dialogs.size(), 2u);
  EXPECT_EQ(form_.TntEdit1->text(), kTamagoText);
}

TEST_F(WindowTest, StartsWithTheFileNamedOnTheCommandLineWhateverItsName) {
  for (const std::string name : {"item.jpg", "たまご item with spaces.jpg", "it's \"quoted\" & 100%.txt"}) {
    SCOPED_TRACE(name);
    ScriptedDialogs dialogs;
    RecordingShell shell;
    TForm1 form(dialogs, shell);
    const fs::path path = dir_.Write(name, JapaneseItem().Build());
    form.FormCreate(path);
    EXPECT_TRUE(dialogs.dialogs.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form.TntEdit1->text(), kTamagoText);
    EXPECT_EQ(form.Document().FilePath(), path);
  }
}

TEST_F(WindowTest, AStartupFileThatCannotBeReadIsReportedAndTheWindowOpensEmpty) {
  form_.FormCreate(dir_.path() / "missing.jpg");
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
    EXPECT_EQ(form_.TntEdit1->text(), c.name);
    EXPECT_EQ(form_.TntEdit1->maxLength(), c.limit);
    EXPECT_EQ(form_.SerialEdit->isVisibleTo(&form_), c.serialShown);
    EXPECT_EQ(form_.SerialLabel->isVisibleTo(&form_), c.serialShown);
    if (c.serialShown) {
      EXPECT_EQ(form_.SerialEdit->text(), c.serial);
    }
    EXPECT_EQ(form_.Japanese1->isChecked(), c.japanese);
    EXPECT_EQ(form_.English1->isChecked(), !c.japanese);
    EXPECT_EQ(form_.Japanese1->isEnabled(), c.languageEnabled);
    EXPECT_EQ(form_.English1->isEnabled(), c.languageEnabled);
    for (QWidget* control : {static_cast<QWidget*>(form_.TntEdit1), static_cast<QWidget*>(form_.SerialEdit),
                             static_cast<QWidget*>(form_.TntComboBox1), static_cast<QWidget*>(form_.TranslateBtn)}) {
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
    ReplaceText(form_.TntEdit1, "CAT");  // unsaved, and given up with No
    dialogs_.boxes.clear();
    dialogs_.owners.clear();
    dialogs_.answers = {QMessageBox::No};
    dialogs_.chosenFiles.push_back(FromPath(c.file()));

    form_.Open1->trigger();

    ASSERT_EQ(dialogs_.boxes.size(), 2u);
    ExpectWarningPrompt(dialogs_.boxes[0]);
    ExpectBox(dialogs_.boxes[1], c.text, c.caption, QMessageBox::Critical);
    EXPECT_EQ(dialogs_.owners[1], &form_);
    ExpectEmptyWindow();
  }
  // Still usable afterwards.
  LoadCarrier(JapaneseItem());
  EXPECT_EQ(form_.TntEdit1->text(), kTamagoText);
}

TEST_F(WindowTest, FileOpenAsksAboutUnsavedChangesFirst) {
  const fs::path first = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(first);
  ReplaceText(form_.TntEdit1, "CAT");

  dialogs_.answers = {QMessageBox::Cancel};
  form_.Open1->trigger();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectWarningPrompt(dialogs_.boxes[0]);
  EXPECT_TRUE(dialogs_.dialogs.empty()) << "the dialog must not come up after Cancel";
  EXPECT_EQ(form_.TntEdit1->text(), "CAT");

  dialogs_.answers = {QMessageBox::No};
  dialogs_.chosenFiles.push_back(std::nullopt);
  form_.Open1->trigger();
  EXPECT_EQ(dialogs_.dialogs.size(), 1u);
  EXPECT_EQ(form_.TntEdit1->text(), "CAT") << "cancelling the dialog changes nothing";

  dialogs_.answers = {QMessageBox::No};
  dialogs_.chosenFiles.push_back(FromPath(Carrier(JapaneseItem(), "second.jpg")));
  form_.Open1->trigger();
  EXPECT_EQ(form_.TntEdit1->text(), kTamagoText);
  EXPECT_EQ(ReadBytes(first), before);
}

// ---------------------------------------------------------------------------
// Unsaved changes

TEST_F(WindowTest, RestoreAndSaveFollowWhatDiffersFromTheLoadedValues) {
  struct Case {
    const char* what;
    std::function<void(TForm1&)> edit;
    bool dirty;
  };
  const std::vector<Case> cases = {
      {"a character typed", [](TForm1& f) { f.TntEdit1->end(false); Type(f.TntEdit1, "S"); }, true},
      {"typed and deleted",
       [](TForm1& f) {
         f.TntEdit1->end(false);
         Type(f.TntEdit1, "S");
         QTest::keyClick(f.TntEdit1, Qt::Key_Backspace);
       },
       false},
      {"same letters, other case", [](TForm1& f) { ReplaceText(f.TntEdit1, "dog"); }, true},
      {"serial 12 to 012",
       [](TForm1& f) {
         f.SerialEdit->home(false);
         Type(f.SerialEdit, "0");
       },
       false},
      {"serial in hex", [](TForm1& f) { ReplaceText(f.SerialEdit, "$C"); }, false},
      {"serial 13", [](TForm1& f) { ReplaceText(f.SerialEdit, "13"); }, true},
      {"serial that does not parse", [](TForm1& f) { ReplaceText(f.SerialEdit, "abc"); }, true},
      {"other language", [](TForm1& f) { f.Japanese1->trigger(); }, true},
      {"other language and back",
       [](TForm1& f) {
         f.Japanese1->trigger();
         f.English1->trigger();
       },
       false},
      {"the checked language again", [](TForm1& f) { f.English1->trigger(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());
    ASSERT_FALSE(Dirty());
    c.edit(form_);
    EXPECT_EQ(Dirty(), c.dirty);
    EXPECT_EQ(form_.Japanese1->isChecked(), !form_.English1->isChecked());
  }
}

TEST_F(WindowTest, LanguageSwitchChangesTheLimitButNeverCutsTheName) {
  const fs::path path = LoadCarrier(EnglishItem());
  ReplaceText(form_.TntEdit1, "ABCDEFGHIJKLMN");
  EXPECT_EQ(form_.TntEdit1->text(), "ABCDEFGHIJKL") << "English holds 12";

  form_.Japanese1->trigger();
  EXPECT_EQ(form_.TntEdit1->text(), "ABCDEFGHIJKL") << "the text stays whole on screen";
  form_.TntEdit1->end(false);
  Type(form_.TntEdit1, "M");
  EXPECT_EQ(form_.TntEdit1->text(), "ABCDEFGHIJKL") << "but may not grow";
  form_.TntEdit1->setCursorPosition(3);
  QTest::keyClick(form_.TntEdit1, Qt::Key_Backspace);
  EXPECT_EQ(form_.TntEdit1->text(), "ABDEFGHIJKL");
  EXPECT_EQ(form_.TntEdit1->cursorPosition(), 2) << "the caret stays where the user works";
  Type(form_.TntEdit1, "C");
  EXPECT_EQ(form_.TntEdit1->text(), "ABDEFGHIJKL") << "over the limit, nothing can be added";

  form_.RenameBtn->click();
  EXPECT_EQ(StoredIn(path).name, "ABDEFGHIJ") << "Japanese stores the first 9";
  EXPECT_TRUE(StoredIn(path).japanese);

  ReplaceText(form_.TntEdit1, "ABCDEFGHIJKL");
  EXPECT_EQ(form_.TntEdit1->text(), "ABCDEFGHI") << "back under the limit, the limit holds again";
  form_.English1->trigger();
  form_.TntEdit1->end(false);
  Type(form_.TntEdit1, "JKLM");
  EXPECT_EQ(form_.TntEdit1->text(), "ABCDEFGHIJKL");
}

TEST_F(WindowTest, ForceMaxNameLengthRereadsTheItemAndDropsUnsavedEdits) {
  LoadCarrier(LimitedItem());
  EXPECT_EQ(form_.TntEdit1->maxLength(), 8);
  ReplaceText(form_.TntEdit1, "AB");
  ReplaceText(form_.SerialEdit, "99");
  form_.English1->trigger();
  ASSERT_TRUE(Dirty());

  form_.Forcemaxnamelength1->trigger();
  EXPECT_TRUE(form_.Forcemaxnamelength1->isChecked());
  EXPECT_TRUE(dialogs_.boxes.empty()) << "no question is asked";
  EXPECT_EQ(form_.TntEdit1->text(), kTamagoText);
  EXPECT_EQ(form_.SerialEdit->text(), "5");
  EXPECT_TRUE(form_.Japanese1->isChecked());
  EXPECT_EQ(form_.TntEdit1->maxLength(), 9);
  EXPECT_EQ(form_.Document().MaxNameLen(), 9);
  EXPECT_FALSE(Dirty());

  // Only the language differs: the boxes keep their text, yet the re-read is clean.
  form_.English1->trigger();
  ASSERT_TRUE(Dirty());
  form_.Forcemaxnamelength1->trigger();
  EXPECT_TRUE(form_.Japanese1->isChecked());
  EXPECT_EQ(form_.TntEdit1->maxLength(), 8);
  EXPECT_FALSE(Dirty());
}

TEST_F(WindowTest, ForceMaxNameLengthWithoutAnItemTakesEffectAtTheNextOpen) {
  dialogs_.chosenFiles.push_back(FromPath(dir_.Write("plain.txt", Bytes(600, 'x'))));
  form_.Open1->trigger();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);

  form_.Forcemaxnamelength1->trigger();
  EXPECT_TRUE(form_.Forcemaxnamelength1->isChecked());
  ExpectEmptyWindow();

  LoadCarrier(LimitedItem());
  EXPECT_EQ(form_.TntEdit1->maxLength(), 9);
}

// ---------------------------------------------------------------------------
// Save and Restore

TEST_F(WindowTest, SaveUpperCasesTheNameNormalizesTheSerialAndConfirms) {
  const fs::path path = LoadCarrier(EnglishItem());
  ReplaceText(form_.TntEdit1, "cat dog");
  ReplaceText(form_.SerialEdit, " $FF");
  std::optional<Stored> whenConfirmed;
  QString serialWhenConfirmed;
  dialogs_.whileShown = [&](const MessageBoxSpec&) {
    whenConfirmed = StoredIn(path);
    serialWhenConfirmed = form_.SerialEdit->text();
  };

  QTest::mouseClick(form_.RenameBtn, Qt::LeftButton);

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "Item renamed successfully.", "Information", QMessageBox::Information);
  ASSERT_TRUE(whenConfirmed.has_value());
  EXPECT_EQ(whenConfirmed->name, "CAT DOG") << "the file is written before the confirmation";
  EXPECT_EQ(whenConfirmed->serial, "255");
  EXPECT_FALSE(whenConfirmed->japanese);
  EXPECT_EQ(serialWhenConfirmed, "255");
  EXPECT_EQ(form_.TntEdit1->text(), "cat dog") << "the box keeps the text as typed";
  EXPECT_FALSE(Dirty());
}

TEST_F(WindowTest, SaveRefusesAnIllegalNameAndWritesNothing) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  ReplaceText(form_.TntEdit1, "DÖG");
  ReplaceText(form_.SerialEdit, "$FF");

  form_.RenameBtn->click();

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "Item name contains illegal characters.", "Error", QMessageBox::Critical);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(form_.SerialEdit->text(), "$FF");
  EXPECT_TRUE(Dirty());
}

TEST_F(WindowTest, AFailedWriteIsReportedAndKeepsTheEditsAndTheFile) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  ReplaceText(form_.TntEdit1, "CAT");
  calls_.writeBudget = 0;  // the disk is full: not one byte of the record goes in

  form_.RenameBtn->click();

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "Disk full.", "Velmor v1.5", QMessageBox::Critical);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(testing::FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
  EXPECT_TRUE(Dirty());

  calls_.writeBudget = -1;
  form_.RenameBtn->click();
  EXPECT_EQ(StoredIn(path).name, "CAT");
  EXPECT_FALSE(Dirty());
}

TEST_F(WindowTest, TheLoadedValuesStayTheBaselineAfterASave) {
  const fs::path path = LoadCarrier(EnglishItem());
  form_.TntEdit1->end(false);
  Type(form_.TntEdit1, "S");
  ReplaceText(form_.SerialEdit, "40");
  form_.Japanese1->trigger();
  form_.RenameBtn->click();
  ASSERT_FALSE(Dirty());

  // Typing the loaded name back is clean, though the file holds the saved one.
  form_.English1->trigger();
  ReplaceText(form_.SerialEdit, "12");
  QTest::keyClick(form_.TntEdit1, Qt::Key_Backspace);
  EXPECT_EQ(form_.TntEdit1->text(), "DOG");
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(StoredIn(path).name, "DOGS");

  // Restore brings back the loaded values, not the saved ones.
  ReplaceText(form_.TntEdit1, "ABCDEFGHIJK");
  form_.Japanese1->trigger();
  ReplaceText(form_.SerialEdit, "77");
  form_.RestoreBtn->click();
  EXPECT_EQ(form_.TntEdit1->text(), "DOG");
  EXPECT_EQ(form_.SerialEdit->text(), "12");
  EXPECT_TRUE(form_.English1->isChecked());
  EXPECT_EQ(form_.TntEdit1->maxLength(), 12);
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
    TForm1 form(dialogs, shell, calls);
    const fs::path path = Carrier(EnglishItem(), std::string(c.what) + ".jpg");
    const Bytes before = ReadBytes(path);
    form.Load(path);
    form.show();
    ReplaceText(form.TntEdit1, c.name);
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
    EXPECT_EQ(form.Document().FileSize() == 0, c.closes) << "closing releases the image";
  }
}

TEST_F(WindowTest, ClosingACleanWindowAsksNothing) {
  LoadCarrier(EnglishItem());
  form_.show();
  form_.Exit1->trigger();
  EXPECT_FALSE(form_.isVisible());
  EXPECT_TRUE(dialogs_.boxes.empty());
}

// ---------------------------------------------------------------------------
// The window itself

TEST_F(WindowTest, MenusHaveTheirTextsShortcutsAndKinds) {
  const QList<QAction*> menus = form_.MainMenu1->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Options");
  EXPECT_EQ(form_.File1->actions(), (QList<QAction*>{form_.Open1, form_.Exit1}));
  EXPECT_EQ(form_.Options1->actions(),
            (QList<QAction*>{form_.Japanese1, form_.English1, form_.Forcemaxnamelength1}));

  EXPECT_EQ(form_.Open1->text(), "&Open");
  EXPECT_EQ(form_.Open1->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(form_.Exit1->text(), "E&xit");
  EXPECT_EQ(form_.Exit1->shortcut(), QKeySequence("Alt+F4"));
  EXPECT_EQ(form_.Japanese1->text(), "&Japanese Tamagotchi");
  EXPECT_EQ(form_.English1->text(), "&English Tamagotchi On");
  EXPECT_EQ(form_.Forcemaxnamelength1->text(), "&Force max name length");

  EXPECT_TRUE(form_.Japanese1->isCheckable());
  EXPECT_TRUE(form_.English1->isCheckable());
  EXPECT_EQ(form_.Japanese1->actionGroup(), form_.English1->actionGroup());
  EXPECT_TRUE(form_.Japanese1->actionGroup()->isExclusive());
  EXPECT_TRUE(form_.Forcemaxnamelength1->isCheckable());
  EXPECT_EQ(form_.Forcemaxnamelength1->actionGroup(), nullptr);
  EXPECT_FALSE(form_.Forcemaxnamelength1->isChecked());
  EXPECT_TRUE(form_.Forcemaxnamelength1->isEnabled());

  EXPECT_EQ(form_.windowTitle(), "Velmor v1.5");
  EXPECT_EQ(form_.Label1->text(), "Item name :");
  EXPECT_EQ(form_.Label2->text(), "Character :");
  EXPECT_EQ(form_.SerialLabel->text(), "Serial :");
  EXPECT_EQ(form_.TranslateBtn->text(), "&Google translate");
  EXPECT_EQ(form_.RestoreBtn->text(), "&Restore");
  EXPECT_EQ(form_.RenameBtn->text(), "&Save");
}

TEST_F(WindowTest, KeyboardShortcutsReachTheMenu) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  LoadCarrier(EnglishItem());
  form_.TntEdit1->setFocus();
  ReplaceText(form_.TntEdit1, "CAT");

  dialogs_.answers = {QMessageBox::Cancel};
  QTest::keyClick(form_.TntEdit1, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectWarningPrompt(dialogs_.boxes[0]);

  dialogs_.answers = {QMessageBox::Cancel};
  QTest::keyClick(form_.TntEdit1, Qt::Key_F4, Qt::AltModifier);
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  ExpectWarningPrompt(dialogs_.boxes[1]);
  EXPECT_TRUE(form_.isVisible());

  // A mnemonic presses its button visibly first, so the click comes a moment later.
  QTest::keyClick(form_.TntEdit1, Qt::Key_S, Qt::AltModifier);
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
    TForm1 form(dialogs, shell);
    form.Load(Carrier(JapaneseItem()));
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
    EXPECT_EQ(form.size(), form.minimumSize());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    for (QWidget* widget : std::vector<QWidget*>{form.Label1, form.Label2, form.SerialLabel, form.TranslateBtn,
                                                 form.RestoreBtn, form.RenameBtn, form.TntComboBox1}) {
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->objectName().toStdString();
      EXPECT_GE(widget->height(), widget->sizeHint().height()) << widget->objectName().toStdString();
    }
    // A full name in the widest characters fits the name box.
    QChar widest = 'W';
    const QFontMetrics metrics = form.TntEdit1->fontMetrics();
    for (char16_t code : CharTable) {
      if (metrics.horizontalAdvance(QChar(code)) > metrics.horizontalAdvance(widest)) widest = QChar(code);
    }
    EXPECT_LT(metrics.horizontalAdvance(QString(12, widest)), form.TntEdit1->contentsRect().width());

    // Three rows, each in its own order, labels in one column.
    const auto left = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).x(); };
    const auto middle = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, w->height() / 2)).y(); };
    EXPECT_LT(left(form.Label1), left(form.TntEdit1));
    EXPECT_LT(left(form.TntEdit1) + form.TntEdit1->width(), left(form.TranslateBtn));
    EXPECT_LT(left(form.TntComboBox1) + form.TntComboBox1->width(), left(form.RestoreBtn));
    EXPECT_LT(left(form.RestoreBtn) + form.RestoreBtn->width(), left(form.RenameBtn) + 1);
    EXPECT_EQ(left(form.Label1), left(form.Label2));
    EXPECT_EQ(left(form.TntEdit1), left(form.TntComboBox1));
    EXPECT_EQ(left(form.TntEdit1), left(form.SerialEdit));
    EXPECT_LE(left(form.SerialLabel) + form.SerialLabel->width(), left(form.SerialEdit));
    EXPECT_GT(left(form.SerialLabel), left(form.Label1)) << "the serial label sits against its box";
    EXPECT_LT(middle(form.TntEdit1), middle(form.TntComboBox1));
    EXPECT_LT(middle(form.TntComboBox1), middle(form.SerialEdit));
    EXPECT_EQ(middle(form.Label1), middle(form.TntEdit1));
    EXPECT_EQ(middle(form.Label2), middle(form.TntComboBox1));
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
  const std::vector<QWidget*> expected = {form_.TntEdit1,  form_.TranslateBtn, form_.TntComboBox1,
                                          form_.RestoreBtn, form_.RenameBtn,   form_.SerialEdit};
  std::vector<QWidget*> seen;
  QWidget* widget = form_.TntEdit1;
  do {
    if (std::find(expected.begin(), expected.end(), widget) != expected.end()) seen.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != form_.TntEdit1 && seen.size() < 20);
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace velmor
