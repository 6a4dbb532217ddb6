// Tests of the Qt window as a view of the editor, driving its real widgets:
// that what the user does reaches the editor, that each Screen and Message is
// drawn as it should be, and the window's own layout, menus, shortcuts and
// focus. What the window does is the editor's, tested in item_editor_test.cpp.
// Boxes and the open dialog are answered through ScriptedDialogs.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QProxyStyle>
#include <QTest>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "item/char_table.h"
#include "qt/announced_message.h"
#include "qt/elided_label.h"
#include "qt/file_chooser_dialog.h"
#include "item/item_document.h"
#include "qt/main_window.h"
#include "i18n/message.h"
#include "qt/message_texts.h"
#include "qt/path_text.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// ---------------------------------------------------------------------------
// Start-up and opening

TEST_F(WindowTest, TheOpenDialogIsPreparedAsBeforeAndACancelledStartLeavesTheWindowEmpty) {
  // Without a path Start goes straight to the open dialog. No file is queued in chosenFiles, so
  // the dialog comes back without a choice, and the checks below see the window as that leaves it.
  form_.Start(std::nullopt);

  ASSERT_EQ(dialogs_.dialogs.size(), 1u);
  const auto& dialog = dialogs_.dialogs[0];
  EXPECT_EQ(dialog.title, "Open file");
  EXPECT_EQ(dialog.filters, QStringList({"JPEG images;TXT files (*.jpg *.jpeg *.txt)", "All files (*)"}));
  EXPECT_EQ(dialog.selectedFilter, "JPEG images;TXT files (*.jpg *.jpeg *.txt)");
  EXPECT_EQ(dialog.defaultSuffix, "jpg");
  EXPECT_EQ(dialog.fileMode, QFileDialog::ExistingFile);
  EXPECT_EQ(dialog.acceptMode, QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog.folder, QDir::homePath()) << "no file shown yet";
  EXPECT_EQ(dialog.owner, &form_);
  ExpectEmptyWindow();
  EXPECT_EQ(form_.serialEdit->text(), "0");
  EXPECT_TRUE(dialogs_.boxes.empty());

  // The same window is used again: a cancelled start must leave Open working, so the second dialog
  // is counted as well as the name it brings in.
  dialogs_.chosenFiles.push_back(Carrier(JapaneseItem()));
  form_.openAction->trigger();
  EXPECT_EQ(dialogs_.dialogs.size(), 2u);
  EXPECT_EQ(form_.nameEdit->text(), kTamagoName);
}

TEST_F(WindowTest, ANameThatIsNotUtf8OpensAtStartUpAndFromTheOpenDialog) {
  // A name is bytes on POSIX: this one is Latin-1, as an old disk may hold.
  const fs::path atStart = Carrier(JapaneseItem(), "caf\xe9.jpg");
  // 0xF1 would lead a four-byte sequence in UTF-8, but a plain "o" follows it, so the name cannot
  // be decoded. The file given at start-up has the same trouble with 0xE9 before a full stop.
  const fs::path chosen = Carrier(EnglishItem(), "ni\xf1o.jpg");
  form_.Start(atStart);
  // The path is compared as bytes. The title cannot stand in for it: once the byte is drawn as a
  // replacement character, the real name can no longer be got back from the text.
  EXPECT_EQ(form_.Document().FilePath(), atStart);
  EXPECT_EQ(form_.nameEdit->text(), kTamagoName);
  // The byte that is no character shows as the replacement character.
  EXPECT_EQ(form_.windowTitle(), QString::fromUtf8("caf\xef\xbf\xbd.jpg - Velmor v1.5"));

  dialogs_.chosenFiles.push_back(chosen);
  form_.openAction->trigger();
  EXPECT_EQ(form_.Document().FilePath(), chosen);
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(WindowTest, EachOpenHasAFreshDialogInTheShownFilesFolderAndTheNameBoxGetsTheFocusBack) {
  form_.show();
  form_.activateWindow();
  // Focus is only given out in an active window, so the focus check further down means nothing
  // until the window system has made this one active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  fs::create_directory(dir_.path() / "pets");
  const fs::path first = LoadCarrier(JapaneseItem(), "pets/first.jpg");
  // The focus is moved off the name box first; otherwise the check after the open would pass even
  // if nothing had put it back.
  form_.translateButton->setFocus();

  // Written without being loaded, so that only the dialog's answer can bring this file into the
  // window.
  const fs::path second = dir_.Write("second.jpg", EnglishItem().Build());
  // Answers are used in order, one for each open: the first picks the file, the second, an empty
  // one, cancels.
  dialogs_.chosenFiles = {second, std::nullopt};
  form_.openAction->trigger();
  ASSERT_EQ(dialogs_.dialogs.size(), 1u);
  EXPECT_EQ(dialogs_.dialogs[0].folder, FromPath(first.parent_path()));
  EXPECT_TRUE(dialogs_.lastDialog.isNull()) << "the dialog outlived the open";
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
  EXPECT_EQ(QApplication::focusWidget(), form_.nameEdit);

  form_.openAction->trigger();
  ASSERT_EQ(dialogs_.dialogs.size(), 2u);
  // The folder follows the file now shown. The second file lies in the test folder itself, so the
  // dialog no longer starts in "pets", and cancelling it still destroys the dialog.
  EXPECT_EQ(dialogs_.dialogs[1].folder, FromPath(dir_.path()));
  EXPECT_TRUE(dialogs_.lastDialog.isNull());
}

// Where the desktop has no open dialog of its own (here, and under Xvfb with
// a bare window manager) Qt's would not list this name; the window's lists it.
TEST_F(WindowTest, WithoutADesktopDialogTheWindowsOwnOpensANameThatIsNotUtf8ByKeyboard) {
  // This asks the real dialogs class about the platform the tests run on. The window itself is
  // given the scripted dialogs, so its answer has to be set separately on the next line.
  EXPECT_FALSE(QtUserDialogs().DesktopHasOpenDialog()) << "the offscreen platform has no desktop dialog";
  dialogs_.desktopOpenDialog = false;
  fs::create_directories(dir_.path() / "a" / "pets");
  LoadCarrier(EnglishItem(), "a/item.jpg");
  const fs::path cafe = Carrier(JapaneseItem(), "a/pets/caf\xe9.jpg");
  // Gives the entries in row order, so the checks below cover sorting as well as content: folders
  // come before files.
  const auto shown = [](const FileChooserDialog& dialog) {
    QStringList names;
    for (int row = 0; row < dialog.entryList->count(); ++row) names << dialog.entryList->item(row)->text();
    return names;
  };
  // Runs while the chooser is open, from inside the trigger further down. It must be set before
  // that call, and the locals it captures by reference live until the trigger has returned.
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Open file");
    EXPECT_EQ(dialog.entryList->accessibleName(), "Files");
    EXPECT_EQ(dialog.upButton->accessibleName(), "Parent folder");
    EXPECT_EQ(dialog.nameBox->accessibleName(), "File name");
    EXPECT_EQ(dialog.typeBox->accessibleName(), "Files of type");
    EXPECT_EQ(dialog.typeBox->currentText(), "JPEG images;TXT files (*.jpg *.jpeg *.txt)");
    EXPECT_EQ(dialog.folderLabel->FullText(), FromPath(dir_.path() / "a"));
    // Screen readers hear the folder's path as labelled "Folder :", and its
    // whole path as its name.
    QString folderCaption;
    // If the label is not tied to the folder's path, the loop finds no relation, the caption stays
    // empty and the check after it fails.
    for (const auto& [label, relation] :
         QAccessible::queryAccessibleInterface(dialog.folderLabel)->relations(QAccessible::Label)) {
      folderCaption = label->text(QAccessible::Name);
    }
    EXPECT_EQ(folderCaption, "Folder :");
    EXPECT_EQ(dialog.folderLabel->accessibleName(), FromPath(dir_.path() / "a"));
    EXPECT_EQ(shown(dialog), QStringList({"pets", "item.jpg"}));
    EXPECT_EQ(dialog.entryList->currentRow(), 1) << "the open file";
    EXPECT_EQ(dialog.entryList->item(0)->data(Qt::AccessibleDescriptionRole), "Folder") << "what the icon shows, said";
    // A file carries no description at all, rather than an empty one, so that only folders are
    // announced as something special.
    EXPECT_FALSE(dialog.entryList->item(1)->data(Qt::AccessibleDescriptionRole).isValid());
    QWidget* list = dialog.entryList;
    // The list starts on the open file in row 1; Home moves to "pets" in row 0, so that Return
    // enters the folder instead of choosing the file.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);  // into pets
    EXPECT_EQ(shown(dialog), QStringList({QString::fromUtf8("caf\xef\xbf\xbd.jpg")}));
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(dialog.entryList->currentItem()->text(), "pets") << "back up, on the folder left";
    // Alt+Up goes to the parent as Backspace does. From "a" it reaches the test folder, and the
    // row chosen there is again the folder just left.
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(dialog.folderLabel->FullText(), FromPath(dir_.path()));
    EXPECT_EQ(dialog.entryList->currentItem()->text(), "a");
    // Three Returns walk the whole way down: the first enters "a", the second "pets" inside it,
    // and the third picks the only file there, which closes the dialog.
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Return);  // the file
    EXPECT_FALSE(dialog.isVisible());
  };
  form_.openAction->trigger();
  ASSERT_EQ(dialogs_.choosers.size(), 1u);
  EXPECT_EQ(dialogs_.choosers[0].owner, &form_);
  EXPECT_TRUE(dialogs_.dialogs.empty()) << "Qt's dialog was not asked";
  EXPECT_EQ(form_.Document().FilePath(), cafe);
  EXPECT_EQ(form_.nameEdit->text(), kTamagoName);
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(WindowTest, TheWindowsOwnOpenDialogOpensATypedNameAndEnterInItsNameBoxPressesNothingElse) {
  dialogs_.desktopOpenDialog = false;
  fs::create_directory(dir_.path() / "pets");
  LoadCarrier(EnglishItem(), "item.jpg");
  const fs::path typed = Carrier(JapaneseItem(), "pets/new.jpg");
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    // A name typed into the box is tried as a folder of the one shown. Had Return also pressed the
    // dialog's default button, the dialog would not still be standing in "pets" with an empty box.
    Type(dialog.nameBox, "pets");
    QTest::keyClick(dialog.nameBox, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "a folder is entered, not opened";
    EXPECT_EQ(dialog.folderLabel->FullText(), FromPath(dir_.path() / "pets"));
    EXPECT_TRUE(dialog.nameBox->text().isEmpty());
    // The folder holds "new.jpg" and only "new" is typed, so the path the window ends up with
    // proves that the suffix was added.
    Type(dialog.nameBox, "new");  // the default extension
    QTest::keyClick(dialog.nameBox, Qt::Key_Return);
  };
  form_.openAction->trigger();
  EXPECT_EQ(form_.Document().FilePath(), typed);
  EXPECT_EQ(form_.nameEdit->text(), kTamagoName);
}

TEST_F(WindowTest, TheWindowsOwnOpenDialogSaysWhenAFolderCannotBeReadAndEscapeLeavesTheWindowAsItWas) {
  dialogs_.desktopOpenDialog = false;
  fs::create_directory(dir_.path() / "gone");
  const fs::path file = LoadCarrier(EnglishItem(), "gone/item.jpg");
  // Deleted only after the file was opened: the window still holds a path in this folder, so the
  // chooser starts in a folder that no longer exists.
  fs::remove_all(dir_.path() / "gone");
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    EXPECT_EQ(dialog.entryList->count(), 0);
    EXPECT_FALSE(dialog.messageLabel->isHidden());
    EXPECT_EQ(dialog.messageLabel->text(), "This folder cannot be read.");
    QTest::keyClick(dialog.upButton, Qt::Key_Return);  // Enter on a button presses that one, not Open
    // Moving to a folder that can be read must take the message away again, or it would stand
    // beside a good list.
    EXPECT_TRUE(dialog.messageLabel->isHidden());
    EXPECT_EQ(dialog.folderLabel->FullText(), FromPath(dir_.path()));
    QTest::keyClick(dialog.entryList, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  };
  form_.openAction->trigger();
  ASSERT_EQ(dialogs_.choosers.size(), 1u);
  // Escape gives no path back, so the window keeps both its document and its text, even though the
  // file behind them is gone from the disk.
  EXPECT_EQ(form_.Document().FilePath(), file);
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
}

TEST_F(WindowTest, DrawsWhatTheScreenHolds) {
  // Which item shows what is the editor's rule (its ShowsEachKindOfItem);
  // here each way a Screen can set the controls is drawn as given. The name
  // and serial stay the editor's, so the boxes send back no edit.
  LoadCarrier(JapaneseItem());
  // A copy, not a reference: Current() follows the editor, and every case has to start from the
  // same values as they were right after loading.
  const Screen loaded = form_.Editor().Current();
  struct Case {
    const char* what;
    bool serialShown;
    bool japanese;
    bool languageEnabled;
    int maxLength;
    bool controlsEnabled;
  };
  const std::vector<Case> cases = {
      {"serial shown, Japanese, language selectable", true, true, true, 9, true},
      {"serial hidden, English", false, false, true, 12, true},
      {"serial shown again, language fixed", true, true, false, 8, true},
      {"nothing can be used", true, true, false, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes a fresh copy, so a setting made by one case cannot leak into the next and
    // hide a control that was not redrawn.
    Screen screen = loaded;
    screen.serialShown = c.serialShown;
    screen.japanese = c.japanese;
    screen.nameMaxLength = c.maxLength;
    screen.enabled.language = c.languageEnabled;
    // These four flags move together here. Save and Restore have their own state, which the cases
    // leave alone, and so they are missing from the loop of checks at the end.
    screen.enabled.name = screen.enabled.serial = screen.enabled.picker = screen.enabled.translate =
        c.controlsEnabled;
    form_.View().Show(screen);
    EXPECT_EQ(form_.nameEdit->text(), kTamagoName);
    EXPECT_EQ(form_.nameEdit->maxLength(), 32767) << "the box has no limit of its own: the editor holds edits to it";
    // The window is never shown in this test, so isVisible() would be false for every control.
    // isVisibleTo() asks whether the box would appear if the window did.
    EXPECT_EQ(form_.serialEdit->isVisibleTo(&form_), c.serialShown);
    EXPECT_EQ(form_.serialLabel->isVisibleTo(&form_), c.serialShown);
    EXPECT_EQ(form_.serialEdit->text(), QString::fromStdU16String(loaded.serial));
    EXPECT_EQ(form_.japaneseAction->isChecked(), c.japanese);
    EXPECT_EQ(form_.englishAction->isChecked(), !c.japanese);
    EXPECT_EQ(form_.japaneseAction->isEnabled(), c.languageEnabled);
    EXPECT_EQ(form_.englishAction->isEnabled(), c.languageEnabled);
    for (QWidget* control :
         {static_cast<QWidget*>(form_.nameEdit), static_cast<QWidget*>(form_.serialEdit),
          static_cast<QWidget*>(form_.characterPicker), static_cast<QWidget*>(form_.translateButton)}) {
      EXPECT_EQ(control->isEnabled(), c.controlsEnabled) << control->objectName().toStdString();
    }
  }
}

TEST_F(WindowTest, WhatTheUserDoesReachesTheEditor) {
  const fs::path path = LoadCarrier(EnglishItem());
  // Held by reference on purpose: the checks below read the editor's state after each action
  // without fetching it again.
  const Screen& screen = form_.Editor().Current();

  // Moves the caret to the end without selecting anything, so the typed S is added to DOG instead
  // of replacing it.
  form_.nameEdit->end(false);
  Type(form_.nameEdit, "S");
  EXPECT_EQ(screen.name, u"DOGS");
  EXPECT_TRUE(Dirty());
  QTest::keyClick(form_.nameEdit, Qt::Key_Backspace);
  // Unsaved changes are judged by comparison with what was loaded, not by whether a key was
  // pressed: DOGS taken back to DOG counts as unchanged, and Save and Restore go grey again.
  EXPECT_FALSE(Dirty());

  ReplaceText(form_.serialEdit, "$FF");
  // The editor keeps the serial as the text typed; "$FF" is not turned into a number while it is
  // being edited.
  EXPECT_EQ(screen.serial, u"$FF");
  form_.japaneseAction->trigger();
  EXPECT_TRUE(screen.japanese);
  // One click has to undo two different edits, the serial and the language, which is why both were
  // changed before it.
  form_.restoreButton->click();
  EXPECT_EQ(form_.serialEdit->text(), "12");
  EXPECT_TRUE(form_.englishAction->isChecked());
  EXPECT_FALSE(Dirty());

  ReplaceText(form_.nameEdit, "cat");
  form_.saveButton->click();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  // Typed in small letters, stored in capitals. Reading the file back shows what was really
  // written, which the box alone could not.
  EXPECT_EQ(StoredIn(path).name, u"CAT");

  form_.forceMaxNameLengthAction->trigger();
  EXPECT_TRUE(screen.forceMaxNameLength);
  EXPECT_EQ(form_.nameEdit->text(), "CAT") << "read again from the saved record";
  form_.translateButton->click();
  ASSERT_EQ(shell_.addresses.size(), 1u);
  EXPECT_EQ(shell_.addresses[0].toString(), "https://translate.google.com/#ja/en/CAT");
}

TEST_F(WindowTest, TheSerialBoxTakesOnlyWhatCanMakeASerialAndSaveSaysWhenItIsNone) {
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  // The box filters single characters and does not judge the whole: everything it lets through
  // here could occur in some serial, yet the result is not a number. That is found out only on
  // saving.
  ReplaceText(form_.serialEdit, QString::fromUtf8(" -$aF9xX+ g.,Z\xef\xbc\x91"));
  EXPECT_EQ(form_.serialEdit->text(), " -$aF9xX+ 1") << "the letter, the stops and Z are dropped, the full-width 1 is a 1";

  form_.saveButton->click();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].text, "Serial must be a number: decimal, or hexadecimal after $, x or 0x.");
  // A refused serial stops the save before anything is written, so the file stays the same byte
  // for byte, and the text stays in the box to be corrected.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(form_.serialEdit->text(), " -$aF9xX+ 1");

  // Emptying the box makes the item differ from the file, so Save is enabled, but an empty text is
  // no number either and ends in the same message.
  ReplaceText(form_.serialEdit, "");
  EXPECT_TRUE(form_.saveButton->isEnabled()) << "an empty serial is an edit too";
  form_.saveButton->click();
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_EQ(dialogs_.boxes[1].text, dialogs_.boxes[0].text);
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(WindowTest, ToolTipsSayWhatScreenReadersSayWithTheKeysThatReachTheControl) {
  const std::vector<std::pair<QWidget*, QString>> cases = {
      {form_.saveButton, "Writes the name, serial and language into the file (Alt+S, Ctrl+S)"},
      {form_.restoreButton, "Brings back the name, serial and language read from the file (Alt+R)"},
      {form_.translateButton, "Opens a Japanese-to-English translation of the name in your web browser (Alt+G)"},
      {form_.characterPicker, "Puts the chosen character into the name, just after the caret"},
      {form_.nameEdit, "The item's name, as the toy shows it"},
      {form_.serialEdit, "The item's serial: decimal, or hexadecimal after $, x or 0x"},
  };
  for (const auto& [control, tip] : cases) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->toolTip(), tip);
    // The tip must begin with the very text screen readers get; the keys may only follow it, in
    // brackets. Changing one text without the other fails here.
    EXPECT_TRUE(tip.startsWith(control->accessibleDescription()));
  }
}

TEST_F(WindowTest, TheChangedFileQuestionIsOneBoxWithItsAnswersOnQtsButtons) {
  // Two answers for three questions: the third finds the list empty and falls back to the box's
  // Escape button. The editor's choices travel on Qt's standard buttons, Discard for Reload and
  // Save for SaveOver.
  dialogs_.answers = {QMessageBox::Discard, QMessageBox::Save};
  EXPECT_EQ(form_.View().AskChangedFile({MessageCode::ReloadChangedFile}), ChangedFileChoice::Reload);
  EXPECT_EQ(form_.View().AskChangedFile({MessageCode::ReloadChangedFile}), ChangedFileChoice::SaveOver);
  EXPECT_EQ(form_.View().AskChangedFile({MessageCode::ReloadChangedFile}), ChangedFileChoice::Cancel)
      << "a box closed otherwise gives its Escape answer";
  ASSERT_EQ(dialogs_.boxes.size(), 3u);
  const MessageBoxContent& box = dialogs_.boxes[0];
  EXPECT_EQ(box.text, "The file has changed since it was opened.");
  EXPECT_TRUE(box.informativeText.startsWith("Reload reads it again")) << box.informativeText.toStdString();
  EXPECT_EQ(box.caption, "Velmor v1.5");
  EXPECT_EQ(box.buttons, QMessageBox::Discard | QMessageBox::Save | QMessageBox::Cancel);
  // The message table's default and Escape answer (Cancel), on Qt's Cancel.
  EXPECT_EQ(box.defaultButton, QMessageBox::Cancel);
  EXPECT_EQ(box.escapeButton, QMessageBox::Cancel);
  // Only the two buttons whose standard text would mislead are renamed. Cancel is not in the list
  // and keeps Qt's own text.
  const QList<QPair<QMessageBox::StandardButton, QString>> texts = {{QMessageBox::Discard, "&Reload"},
                                                                     {QMessageBox::Save, "&Save over it"}};
  EXPECT_EQ(box.buttonTexts, texts);
}

TEST_F(WindowTest, TheTitleNamesTheOpenFileAndMarksUnsavedChanges) {
  // What the title bar shows: Qt puts "*" for "[*]" while the window is modified.
  const auto drawnTitle = [this] {
    QString title = form_.windowTitle();
    const QString mark = form_.isWindowModified() ? QStringLiteral("*") : QString();
    // The order matters. Qt reads "[*][*]" as a literal "[*]", so the pair is set aside first,
    // then the single placeholder is replaced, then the literal is put back. With changes,
    // "sample[*][*].jpg[*]" becomes "sample[*].jpg*"; replacing single ones first would put marks
    // into the file's name.
    return title.replace(QStringLiteral("[*][*]"), QStringLiteral("\x01")).replace(QStringLiteral("[*]"), mark)
        .replace(QStringLiteral("\x01"), QStringLiteral("[*]"));
  };
  EXPECT_EQ(drawnTitle(), "Velmor v1.5");

  // The file name contains Qt's own placeholder. Unless the window doubles it, the mark would be
  // drawn inside the name or the text would vanish from it.
  const fs::path path = LoadCarrier(EnglishItem(), "sample[*].jpg");
  EXPECT_EQ(form_.windowFilePath(), FromPath(path));
  EXPECT_EQ(drawnTitle(), "sample[*].jpg - Velmor v1.5");
  ReplaceText(form_.nameEdit, "CAT");
  EXPECT_EQ(drawnTitle(), "sample[*].jpg* - Velmor v1.5");
  form_.saveButton->click();
  EXPECT_EQ(drawnTitle(), "sample[*].jpg - Velmor v1.5");

  form_.Load(dir_.path() / "missing.jpg");
  EXPECT_EQ(drawnTitle(), "Velmor v1.5") << "an empty window names no file";
  EXPECT_TRUE(form_.windowFilePath().isEmpty());
  // The first box came from the successful save, the second from the missing file, which is why
  // the caption is read from the second.
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_EQ(dialogs_.boxes[1].caption, "Velmor v1.5") << "boxes keep the program's name alone";
}

TEST_F(WindowTest, DrawingANewNameNeverCutsItAndSendsNoEditBack) {
  LoadCarrier(EnglishItem());
  // Twelve letters just fit the English limit, so switching to Japanese afterwards leaves the box
  // three over its new limit without any typing.
  ReplaceText(form_.nameEdit, "ABCDEFGHIJKL");
  form_.japaneseAction->trigger();  // the box holds 12 over a limit of 9
  ASSERT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL");

  // Restore puts a shorter name in; a new item puts a longer one in than the
  // limit allowed a moment ago.
  form_.restoreButton->click();
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
  EXPECT_FALSE(Dirty());
  LoadCarrier(JapaneseItem(), "japanese.jpg");
  ReplaceText(form_.nameEdit, "AB");
  Screen longer = form_.Editor().Current();
  longer.name = u"ABCDEFGHIJKL";
  longer.nameMaxLength = 12;
  longer.nameCaret = 3;
  // Given straight to the view, past the editor, so the box has to go from "AB" to twelve letters
  // although the loaded item allows nine.
  form_.View().Show(longer);
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL");
  EXPECT_EQ(form_.nameEdit->cursorPosition(), 3);
  // The editor was not told of this screen, so its name can only have come back from the box. A
  // cut at nine would show up here as ABCDEFGHI.
  EXPECT_EQ(form_.Editor().Current().name, u"ABCDEFGHIJKL") << "the box's echo is the text just drawn";
}

// ---------------------------------------------------------------------------
// Romaji: the reading line, romaji input and F6/F7

// A Japanese item with the name box emptied and romaji input on.
class RomajiWindowTest : public WindowTest {
 protected:
  // The box is emptied before the option goes on, so each test starts without pending letters. The
  // action is a toggle that starts off; a failed assertion here keeps the test's body from
  // running.
  void SetUp() override {
    LoadCarrier(JapaneseItem());
    ReplaceText(form_.nameEdit, "");
    form_.romajiInputAction->trigger();
    ASSERT_TRUE(form_.Editor().Current().romajiInput);
  }
  QString Box() const { return form_.nameEdit->text(); }
  // The whole reading, not the text drawn: the label may shorten what it shows to fit its room.
  QString Reading() const { return form_.readingText->FullText(); }
};

TEST_F(RomajiWindowTest, TypedRomajiBecomesKanaAndTheReadingFollowsTheBox) {
  // Letters that make no kana yet show as typed.
  const std::vector<std::pair<const char*, QString>> steps = {
      {"t", "t"}, {"a", "た"}, {"mag", "たまg"}, {"o", "たまご"}, {"tch", "たまごっch"}, {"i", "たまごっち"},
  };
  // The steps build on each other in one box. After "mag" the m and a have become ま while g waits
  // for a vowel; "tch" gives っ at once and leaves "ch" waiting for its i.
  for (const auto& [typed, box] : steps) {
    QTest::keyClicks(form_.nameEdit, typed);
    EXPECT_EQ(Box(), box) << "after " << typed;
    // The caret has to be set after every composition: "mag" then "o" shrinks four characters to
    // three, and a caret kept by count would be off.
    EXPECT_EQ(form_.nameEdit->cursorPosition(), box.size()) << "after " << typed;
  }
  EXPECT_EQ(Reading(), "tamagotchi");
  EXPECT_EQ(form_.Editor().Current().name, u"たまごっち");

  QTest::keyClick(form_.nameEdit, Qt::Key_F7);
  EXPECT_EQ(Box(), "タマゴッチ");
  // The reading depends on the sound alone, so turning hiragana into katakana and back must leave
  // it as it was.
  EXPECT_EQ(Reading(), "tamagotchi");
  QTest::keyClick(form_.nameEdit, Qt::Key_F6);
  EXPECT_EQ(Box(), "たまごっち");

  // Only the selection turns, and the caret goes to its end.
  form_.nameEdit->setSelection(1, 2);
  // The selection covers positions 1 and 2, so ま and ご become マ and ゴ while た and っち stay. Its
  // end, 1 + 2, is where the caret is expected.
  QTest::keyClick(form_.nameEdit, Qt::Key_F7);
  EXPECT_EQ(Box(), "たマゴっち");
  EXPECT_EQ(form_.nameEdit->cursorPosition(), 3);
  EXPECT_EQ(Reading(), "tamagotchi");
  EXPECT_TRUE(Dirty());
}

TEST_F(RomajiWindowTest, ComposingInsideTheNameChangesOnlyWhatWasTyped) {
  ReplaceText(form_.nameEdit, "ABC");
  // Each case carries on from the text the one before it left, so the rows cannot be reordered or
  // dropped on their own.
  const std::vector<std::tuple<int, const char*, QString, int>> cases = {
      // caret, typed, box, caret after
      {1, "ka", "AかBC", 2},
      {2, "xtsu", "AかっBC", 3},   // four letters make one kana
      {3, "kyo", "AかっきょBC", 5},  // three make two
      {0, "n1", "ん1AかっきょBC", 2},  // a digit settles a pending n
  };
  for (const auto& [caret, typed, box, caretAfter] : cases) {
    SCOPED_TRACE(typed);
    form_.nameEdit->setCursorPosition(caret);
    QTest::keyClicks(form_.nameEdit, typed);
    EXPECT_EQ(Box(), box);
    // The caret moves by the kana made, not by the letters typed: "kyo" at 3 makes two characters
    // and ends at 5, "xtsu" at 2 makes one and ends at 3.
    EXPECT_EQ(form_.nameEdit->cursorPosition(), caretAfter);
    EXPECT_EQ(QString::fromStdU16String(form_.Editor().Current().name), box);
  }
}

TEST_F(RomajiWindowTest, CtrlZTakesACompositionBackToItsLettersAndRedoComposesAgain) {
  QTest::keyClicks(form_.nameEdit, "neko");
  ASSERT_EQ(Box(), "ねこ");
  // One undo takes back only the last composition: こ returns to "ko" and ね stays. If the letters
  // were composed again on coming back, undo would seem to do nothing.
  QTest::keyClick(form_.nameEdit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Box(), "ねko");
  EXPECT_EQ(form_.Editor().Current().name, u"ねko") << "the letters given back stay letters";
  EXPECT_EQ(Reading(), "neko");
  QTest::keyClick(form_.nameEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Box(), "ねこ");
  EXPECT_EQ(form_.Editor().Current().name, u"ねこ");
}

TEST_F(RomajiWindowTest, AtTheLimitAKanaMoreIsRefusedAndCtrlZGoesPastIt) {
  ReplaceText(form_.nameEdit, "たまごたまごたま");  // 8 of 9
  form_.nameEdit->setCursorPosition(3);
  // The ninth kana takes three letters, which the box has room for meanwhile.
  QTest::keyClicks(form_.nameEdit, "ts");
  // Ten characters against a limit of nine: the letters may stand because together they can still
  // become the one kana there is room for.
  EXPECT_EQ(Box(), "たまごtsたまごたま");
  QTest::keyClick(form_.nameEdit, Qt::Key_U);
  // The u completes つ, which brings the name to exactly nine, and the caret ends after it in the
  // middle of the name.
  EXPECT_EQ(Box(), "たまごつたまごたま");
  EXPECT_EQ(form_.nameEdit->cursorPosition(), 4);
  // A tenth, even as its first letter, does not go in; the box stays as it was.
  QTest::keyClick(form_.nameEdit, Qt::Key_K);
  EXPECT_EQ(Box(), "たまごつたまごたま");
  EXPECT_EQ(form_.nameEdit->cursorPosition(), 4);
  EXPECT_EQ(form_.Editor().Current().name, u"たまごつたまごたま");
  // Nor does it come back as a redo.
  QTest::keyClick(form_.nameEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Box(), "たまごつたまごたま");
  EXPECT_EQ(form_.Editor().Current().name, u"たまごつたまごたま");
  // Ctrl+Z takes back the last kana that did go in, not the refused letter.
  QTest::keyClick(form_.nameEdit, Qt::Key_Z, Qt::ControlModifier);
  // Undo turns つ back into its three letters, eleven characters in all. Taking a step back is
  // allowed beyond the limit that holds for typing; otherwise the last kana could not be undone.
  EXPECT_EQ(Box(), "たまごtsuたまごたま");
}

TEST_F(RomajiWindowTest, ALetterRefusedAfterAPendingOneLeavesItAndCtrlZTakesItBack) {
  // Typed as romaji, not put in as kana, so the box has a real undo history in front of the two
  // letters that follow.
  QTest::keyClicks(form_.nameEdit, "tamagotamagotama");
  ASSERT_EQ(Box(), "たまごたまごたま");  // 8 of 9
  // "kk" would make っ and a pending k: ten against a limit of nine. The box
  // groups both letters into one undo step, yet only the second goes.
  QTest::keyClicks(form_.nameEdit, "kk");
  // The first k could still become the ninth kana and stays; the second is refused by itself and
  // does not take the first one with it.
  EXPECT_EQ(Box(), "たまごたまごたまk");
  EXPECT_EQ(form_.Editor().Current().name, u"たまごたまごたまk");
  QTest::keyClick(form_.nameEdit, Qt::Key_Z, Qt::ControlModifier);
  // The single undo removes the k that went in and nothing more: the eight kana before it must
  // survive.
  EXPECT_EQ(Box(), "たまごたまごたま");
  EXPECT_EQ(form_.Editor().Current().name, u"たまごたまごたま");
}

TEST_F(RomajiWindowTest, WithTheOptionOffLettersStayAsTyped) {
  // SetUp turned the option on, so triggering the action once more turns it off.
  form_.romajiInputAction->trigger();
  ASSERT_FALSE(form_.romajiInputAction->isChecked());
  QTest::keyClicks(form_.nameEdit, "tamago");
  EXPECT_EQ(Box(), "tamago");
  QTest::keyClick(form_.nameEdit, Qt::Key_F7);
  EXPECT_EQ(Box(), "tamago") << "F7 turns kana, not letters";
  EXPECT_EQ(Reading(), "tamago");
}

TEST_F(RomajiWindowTest, APendingNSettlesWhenTheNameBoxLosesTheFocus) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  form_.nameEdit->setFocus();
  QTest::keyClicks(form_.nameEdit, "kin");
  // A final n is undecided, as "na" or "ni" may still follow, so it stays a letter while typing
  // goes on.
  ASSERT_EQ(Box(), "きn");
  // Leaving the box means that no vowel can follow any more, so the n becomes ん both on screen and
  // in the editor.
  form_.serialEdit->setFocus();
  EXPECT_EQ(Box(), "きん");
  EXPECT_EQ(form_.Editor().Current().name, u"きん");
}

TEST_F(RomajiWindowTest, F6AndF7WorkOnlyInTheNameBox) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  QTest::keyClicks(form_.nameEdit, "neko");
  for (QWidget* other : std::vector<QWidget*>{form_.serialEdit, form_.characterPicker, form_.saveButton}) {
    SCOPED_TRACE(other->objectName().toStdString());
    other->setFocus();
    // The key is sent to the control that has the focus, as a user's would be. A shortcut working
    // in the whole window would turn the name here.
    QTest::keyClick(other, Qt::Key_F7);
    EXPECT_EQ(Box(), "ねこ");
  }
  form_.nameEdit->setFocus();
  // The counterpart to the loop: the same key on the same text does work in the name box, so the
  // unchanged names above are not due to a dead key.
  QTest::keyClick(form_.nameEdit, Qt::Key_F7);
  EXPECT_EQ(Box(), "ネコ");
}

TEST_F(WindowTest, TheReadingLineNeverWidensTheWindowOrTakesTheFocus) {
  LoadCarrier(JapaneseItem());
  form_.show();
  // Lets the layout settle first; a size taken earlier might change by itself and blur the
  // comparison below.
  QApplication::processEvents();
  EXPECT_EQ(form_.readingText->FullText(), "tamago");
  EXPECT_EQ(form_.readingText->text(), "tamago");
  const QSize size = form_.size();

  // The longest reading nine kana make, and more.
  Screen screen = form_.Editor().Current();
  // Sixty letters, put into the screen directly so that the length does not depend on what a name
  // could produce.
  screen.reading = std::u16string(60, u'x');
  form_.View().Show(screen);
  QApplication::processEvents();
  EXPECT_EQ(form_.size(), size);
  EXPECT_EQ(form_.readingText->FullText(), QString(60, 'x'));
  // The drawn text ends in an ellipsis while FullText() keeps all sixty letters, so shortening
  // affects only the picture, not what is stored.
  EXPECT_TRUE(form_.readingText->text().endsWith(QChar(0x2026))) << form_.readingText->text().toStdString();
  EXPECT_EQ(form_.readingText->toolTip(), QString(60, 'x')) << "the whole reading on hover";
  EXPECT_TRUE(form_.rect().contains(form_.readingText->geometry()));

  EXPECT_EQ(form_.readingText->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(form_.readingLabel->focusPolicy(), Qt::NoFocus);
  // Gives a widget's vertical centre in the window's coordinates, so that controls of different
  // heights and parents can be compared by row.
  const auto middle = [&](QWidget* w) { return w->mapTo(&form_, QPoint(0, w->height() / 2)).y(); };
  EXPECT_NEAR(middle(form_.readingLabel), middle(form_.serialEdit), 1) << "on the serial row";
  EXPECT_GT(form_.readingLabel->mapTo(&form_, QPoint(0, 0)).x(),
            form_.serialEdit->mapTo(&form_, QPoint(form_.serialEdit->width(), 0)).x());

  // No item, no reading.
  form_.Editor().Load(dir_.path() / "missing.jpg");
  EXPECT_TRUE(form_.readingText->text().isEmpty());
}

TEST_F(WindowTest, WithTheSupportPictureShownTheReadingSitsJustAboveIt) {
  ScriptedDialogs dialogs;
  RecordingShell shell;
  const LinkAddresses links{"https://example.org/translate/", "https://example.org/support"};
  // The fixture's own window has no support address and so shows no picture; this test needs a
  // second window with one.
  MainWindow form(dialogs, shell, DefaultFileCalls(), links);
  form.Load(Carrier(JapaneseItem()));
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.supportPicture->isVisible());
  // Both rectangles are taken in the window's coordinates, since geometry() alone would be
  // relative to each widget's own parent.
  const QRect reading(form.readingText->mapTo(&form, QPoint(0, 0)), form.readingText->size());
  const QRect picture(form.supportPicture->mapTo(&form, QPoint(0, 0)), form.supportPicture->size());
  EXPECT_LE(reading.bottom(), picture.top());
  // The two overlap from left to right, so only the vertical distance checked above keeps the text
  // off the picture.
  EXPECT_GT(reading.right(), picture.left()) << "the reading spans the room above the picture";
  EXPECT_EQ(form.readingText->text(), "tamago");
  for (const QRect& part : {reading, picture}) EXPECT_TRUE(form.rect().contains(part));
  EXPECT_EQ(form.size(), form.minimumSize());
}

TEST_F(WindowTest, EachMessageIsShownInItsBox) {
  struct Case {
    Message message;
    QString text;
    QString caption;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {{MessageCode::NotAnItemFile}, "File is not a Tamago file.", "Error", QMessageBox::Critical},
      {{MessageCode::IllegalName}, "Item name contains illegal characters.", "Error", QMessageBox::Critical},
      {{MessageCode::Renamed}, "Item renamed successfully.", "Information", QMessageBox::Information},
      {{MessageCode::FileNotFound}, "File not found.", "Velmor v1.5", QMessageBox::Critical},
      {{MessageCode::FileChanged}, "The file has changed since it was opened.", "Velmor v1.5", QMessageBox::Critical},
      {{MessageCode::IoError, 28}, "I/O error 28.", "Velmor v1.5", QMessageBox::Critical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // Emptied for each case, so that index 0 is the box this message made and not one left over.
    dialogs_.boxes.clear();
    dialogs_.owners.clear();
    // The message goes straight to the view, so a text, caption or icon can be checked without
    // bringing about the real failure. The number given with IoError, 28, has to reappear in the
    // text.
    form_.View().Tell(c.message);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    ExpectBox(dialogs_.boxes[0], c.text, c.caption, c.icon);
    EXPECT_EQ(dialogs_.owners[0], &form_);
  }

  // The question, and each way of answering it.
  const std::pair<QMessageBox::StandardButton, SaveChoice> answers[] = {
      {QMessageBox::Yes, SaveChoice::Yes},
      {QMessageBox::No, SaveChoice::No},
      {QMessageBox::Cancel, SaveChoice::Cancel},
      {QMessageBox::NoButton, SaveChoice::Cancel},
  };
  for (const auto& [button, choice] : answers) {
    dialogs_.boxes.clear();
    dialogs_.answers = {button};
    // Only a plain Yes or No lets the work go on. NoButton, a box closed without an answer, counts
    // as Cancel, so unsaved text is never given up by accident.
    EXPECT_EQ(form_.View().AskSaveChanges({MessageCode::UnsavedChanges}), choice);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    ExpectWarningPrompt(dialogs_.boxes[0]);
  }
}

TEST_F(WindowTest, LanguageSwitchChangesTheLimitButNeverCutsTheName) {
  const fs::path path = LoadCarrier(EnglishItem());
  // Fourteen letters are typed one by one; the last two, M and N, are refused at twelve.
  ReplaceText(form_.nameEdit, "ABCDEFGHIJKLMN");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL") << "English holds 12";

  form_.japaneseAction->trigger();
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL") << "the text stays whole on screen";
  form_.nameEdit->end(false);
  Type(form_.nameEdit, "M");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL") << "but may not grow";
  // With the caret at 3, Backspace takes the C and leaves eleven letters with the caret at 2. That
  // is still over nine, so the C cannot be typed back in.
  form_.nameEdit->setCursorPosition(3);
  QTest::keyClick(form_.nameEdit, Qt::Key_Backspace);
  EXPECT_EQ(form_.nameEdit->text(), "ABDEFGHIJKL");
  EXPECT_EQ(form_.nameEdit->cursorPosition(), 2) << "the caret stays where the user works";
  Type(form_.nameEdit, "C");
  EXPECT_EQ(form_.nameEdit->text(), "ABDEFGHIJKL") << "over the limit, nothing can be added";

  form_.saveButton->click();
  // Only the stored copy is shortened: eleven letters stood in the box and the file gets the first
  // nine, A, B and D to J.
  EXPECT_EQ(StoredIn(path).name, u"ABDEFGHIJ") << "Japanese stores the first 9";
  EXPECT_TRUE(StoredIn(path).japanese);

  // The first letter typed replaces the whole selection and brings the text back to one character;
  // from there typing stops at nine and J, K and L are refused.
  ReplaceText(form_.nameEdit, "ABCDEFGHIJKL");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHI") << "back under the limit, the limit holds again";
  form_.englishAction->trigger();
  form_.nameEdit->end(false);
  // English allows twelve again, so J, K and L go in after the nine and M is refused.
  Type(form_.nameEdit, "JKLM");
  EXPECT_EQ(form_.nameEdit->text(), "ABCDEFGHIJKL");
}

// ---------------------------------------------------------------------------
// Closing

TEST_F(WindowTest, ClosingAsksAboutUnsavedChangesAndStaysWhenTheEditorSaysSo) {
  struct Case {
    const char* what;
    std::optional<QMessageBox::StandardButton> answer;  // nothing: the box is closed
    bool closes;
    std::u16string stored;  // the name the file holds afterwards
  };
  const std::vector<Case> cases = {
      {"No", QMessageBox::No, true, u"DOG"},
      {"Cancel", QMessageBox::Cancel, false, u"DOG"},
      {"box closed", std::nullopt, false, u"DOG"},
      {"Yes", QMessageBox::Yes, true, u"CAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MainWindow form(dialogs, shell);
    // Each case has its own file, named after it, so what an earlier case saved cannot pass for
    // this one's result.
    const fs::path path = Carrier(EnglishItem(), std::string(c.what) + ".jpg");
    form.Load(path);
    form.show();
    ReplaceText(form.nameEdit, "CAT");
    // Without an answer the list stays empty, which is how the scripted dialogs play a box that
    // was closed.
    if (c.answer) dialogs.answers = {*c.answer};

    const bool closed = form.close();

    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(form.isVisible(), !c.closes);
    // The number of boxes is left open, since after Yes the save may add a message of its own; the
    // question has to be the first.
    ASSERT_FALSE(dialogs.boxes.empty());
    ExpectWarningPrompt(dialogs.boxes[0]);
    // Closing and saving are separate results: both "No" and "Yes" close the window, but only
    // "Yes" changes the name in the file.
    EXPECT_EQ(StoredIn(path).name, c.stored);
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
  QList<QAction*> options = form_.optionsMenu->actions();
  // Separators are taken out, so the order of the commands is fixed here but not how they are
  // grouped.
  options.removeIf([](const QAction* action) { return action->isSeparator(); });
  EXPECT_EQ(options, (QList<QAction*>{form_.japaneseAction, form_.englishAction, form_.forceMaxNameLengthAction,
                                      form_.romajiInputAction, form_.katakanaAction, form_.hiraganaAction}));

  EXPECT_EQ(form_.openAction->text(), "&Open");
  EXPECT_EQ(form_.openAction->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(form_.exitAction->text(), "E&xit");
  EXPECT_EQ(form_.exitAction->shortcut(), QKeySequence("Alt+F4"));
  EXPECT_EQ(form_.japaneseAction->text(), "&Japanese Tamagotchi");
  EXPECT_EQ(form_.englishAction->text(), "&English Tamagotchi On");
  EXPECT_EQ(form_.forceMaxNameLengthAction->text(), "&Force max name length");
  // The name box's F7 and F6 are shown beside their commands, which work for a mouse or a finger.
  EXPECT_EQ(form_.katakanaAction->text(), "To &katakana\tF7");
  // Qt draws what follows the tab in the shortcut column without binding a key, so the command
  // itself does not claim F6 for the whole window.
  EXPECT_EQ(form_.hiraganaAction->text(), "To &hiragana\tF6");

  EXPECT_TRUE(form_.japaneseAction->isCheckable());
  EXPECT_TRUE(form_.englishAction->isCheckable());
  // One exclusive group for both languages: checking one unchecks the other, so neither both nor
  // none can be chosen.
  EXPECT_EQ(form_.japaneseAction->actionGroup(), form_.englishAction->actionGroup());
  EXPECT_TRUE(form_.japaneseAction->actionGroup()->isExclusive());
  EXPECT_TRUE(form_.forceMaxNameLengthAction->isCheckable());
  // Outside any group, so that switching this option leaves the language choice alone.
  EXPECT_EQ(form_.forceMaxNameLengthAction->actionGroup(), nullptr);
  EXPECT_FALSE(form_.forceMaxNameLengthAction->isChecked());
  EXPECT_TRUE(form_.forceMaxNameLengthAction->isEnabled());
  EXPECT_EQ(form_.romajiInputAction->text(), "&Romaji input");
  EXPECT_TRUE(form_.romajiInputAction->isCheckable());
  EXPECT_EQ(form_.romajiInputAction->actionGroup(), nullptr);
  EXPECT_FALSE(form_.romajiInputAction->isChecked());
  EXPECT_TRUE(form_.romajiInputAction->isEnabled());
  EXPECT_EQ(form_.readingLabel->text(), "Reading :");

  EXPECT_EQ(form_.windowTitle(), "Velmor v1.5");
  EXPECT_FALSE(form_.windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << "a fixed-size window";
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

  // The changed name makes Open ask first. Cancel ends it there, which leaves the change in place
  // for the next shortcut to ask about again.
  dialogs_.answers = {QMessageBox::Cancel};
  QTest::keyClick(form_.nameEdit, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectWarningPrompt(dialogs_.boxes[0]);

  dialogs_.answers = {QMessageBox::Cancel};
  QTest::keyClick(form_.nameEdit, Qt::Key_F4, Qt::AltModifier);
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  ExpectWarningPrompt(dialogs_.boxes[1]);
  // Alt+F4 reached the Exit command, and its Cancel kept the window open, which the Alt+S step
  // below still needs.
  EXPECT_TRUE(form_.isVisible());

  // A mnemonic presses its button visibly first, so the click comes a moment later.
  QTest::keyClick(form_.nameEdit, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs_.boxes.size() == 3; }, 5000));
  // Waiting alone does not stop the test on a timeout; this does, before the third box is read.
  ASSERT_EQ(dialogs_.boxes.size(), 3u);
  EXPECT_EQ(dialogs_.boxes[2].text, "Item renamed successfully.");
}

TEST_F(WindowTest, CtrlSSavesLikeAltSWhenSomethingDiffers) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  const fs::path path = LoadCarrier(EnglishItem());
  const Bytes before = ReadBytes(path);
  form_.nameEdit->setFocus();

  QTest::keyClick(form_.nameEdit, Qt::Key_S, Qt::ControlModifier);
  // That something does not happen cannot be waited for, so the test allows a moment in which a
  // late save would have shown its box.
  QTest::qWait(300);
  EXPECT_TRUE(dialogs_.boxes.empty()) << "nothing to save";
  EXPECT_EQ(ReadBytes(path), before);

  // From whichever box has the focus.
  for (const auto& [focus, name] :
       std::vector<std::pair<QWidget*, QString>>{{form_.nameEdit, "CAT"}, {form_.serialEdit, "COW"}}) {
    SCOPED_TRACE(name.toStdString());
    dialogs_.boxes.clear();
    // The name is always typed into the name box, and only then is the focus moved to the box
    // being tested. The two names differ, so the second round has something to save as well.
    ReplaceText(form_.nameEdit, name);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs_.boxes.empty(); }, 5000));
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].text, "Item renamed successfully.");
    EXPECT_EQ(QString::fromStdU16String(StoredIn(path).name), name);
    EXPECT_FALSE(Dirty());
  }
}

TEST_F(WindowTest, AMnemonicOrShortcutWhoseCommandIsDisabledTypesNothing) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  const fs::path path = LoadCarrier(EnglishItem());
  // With nothing changed Save and Restore are disabled, which is the state the test needs: their
  // keys then belong to no working command.
  ASSERT_FALSE(Dirty());
  for (QLineEdit* box : {form_.nameEdit, form_.serialEdit}) {
    SCOPED_TRACE(box->objectName().toStdString());
    const QString before = box->text();
    box->setFocus();
    // Each letter is tried with Alt and with Ctrl, since a combination nobody handles could
    // otherwise fall through to the box as text.
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_R, Qt::Key_X}) {
      QTest::keyClick(box, key, Qt::AltModifier);
      QTest::keyClick(box, key, Qt::ControlModifier);
    }
    EXPECT_EQ(box->text(), before);
    EXPECT_FALSE(Dirty());
  }
  // The picker takes its keys itself and hands them to its own box, which
  // would put the letter into the name; so would its list's type-ahead.
  const QString name = form_.nameEdit->text();
  form_.characterPicker->setFocus();
  for (const Qt::Key key : {Qt::Key_S, Qt::Key_R, Qt::Key_X, Qt::Key_Q, Qt::Key_A}) {
    QTest::keyClick(form_.characterPicker, key, Qt::AltModifier);
  }
  form_.characterPicker->showPopup();
  QAbstractItemView* list = form_.characterPicker->view();
  // Remembered before the key is pressed, because the open list would answer a plain A by jumping
  // to a matching entry.
  const QModelIndex current = list->currentIndex();
  QTest::keyClick(list, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(list->currentIndex(), current);
  form_.characterPicker->hidePopup();
  EXPECT_EQ(form_.nameEdit->text(), name);
  // The picker's own box is checked as well as the name, since it could swallow the letter without
  // passing it on.
  EXPECT_TRUE(form_.characterPicker->currentText().isEmpty());
  EXPECT_FALSE(Dirty());
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(WindowTest, AfterSaveOrRestoreByMouseOrSpaceTheKeyboardIsBackInTheNameBox) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  LoadCarrier(EnglishItem());
  for (QPushButton* button : {form_.saveButton, form_.restoreButton}) {
    for (const bool mouse : {true, false}) {
      SCOPED_TRACE(button->objectName().toStdString() + (mouse ? " by mouse" : " by Space"));
      ReplaceText(form_.nameEdit, QStringLiteral("CAT"));
      if (mouse) {
        QTest::mouseClick(button, Qt::LeftButton);
      } else {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
      }
      ASSERT_FALSE(Dirty());
      EXPECT_EQ(QApplication::focusWidget(), form_.nameEdit);
    }
  }
}

TEST_F(WindowTest, APasteIntoTheNameBoxLeavesItOneLine) {
  LoadCarrier(EnglishItem());  // "DOG"
  const QSize before = form_.size();
  form_.nameEdit->setFocus();
  form_.nameEdit->setCursorPosition(3);
  // Holds a bare line feed, a carriage return with line feed and a tab. All are dropped and not
  // replaced by spaces, so three letters go in and the caret moves from 3 to 6.
  QGuiApplication::clipboard()->setText(QStringLiteral("C\nA\r\nT\t"));
  QTest::keyClick(form_.nameEdit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form_.nameEdit->text(), QStringLiteral("DOGCAT"));
  EXPECT_EQ(form_.nameEdit->cursorPosition(), 6);
  EXPECT_EQ(form_.size(), before);
}

TEST_F(WindowTest, TheWindowIsFixedToALayoutThatClipsNothing) {
  // A large desktop font must not clip any text.
  const QFont original = QApplication::font();
  QFont large = original;
  large.setPointSize(22);
  // Set before the window is built, so that its fixed size is worked out with the large font. The
  // inner block then destroys the window before the old font comes back.
  QApplication::setFont(large);
  {
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MainWindow form(dialogs, shell);
    form.Load(Carrier(JapaneseItem()));
    form.show();
    QApplication::processEvents();

    // Equal minimum and maximum sizes are what stop the user from resizing the window; the missing
    // maximize button only matches that.
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
    EXPECT_EQ(form.size(), form.minimumSize());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    for (QWidget* widget :
         std::vector<QWidget*>{form.nameLabel, form.characterLabel, form.serialLabel, form.translateButton,
                               form.restoreButton, form.saveButton, form.characterPicker}) {
      // A widget narrower than its size hint would cut its text. The name and serial boxes are not
      // in the list, as their width comes from what they must hold and not from a caption.
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->objectName().toStdString();
      EXPECT_GE(widget->height(), widget->sizeHint().height()) << widget->objectName().toStdString();
    }
    ExpectRoomForTheWidestCharacter(form);

    // Three rows, each in its own order, labels in one column.
    const auto left = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).x(); };
    const auto middle = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, w->height() / 2)).y(); };
    EXPECT_LT(left(form.nameLabel), left(form.nameEdit));
    EXPECT_LT(left(form.nameEdit) + form.nameEdit->width(), left(form.translateButton));
    EXPECT_LT(left(form.characterPicker) + form.characterPicker->width(), left(form.restoreButton));
    // The added 1 lets the two buttons touch: the right edge of Restore may equal the left edge of
    // Save but not pass it.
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
  // The font belongs to the whole application, so it has to be put back for the tests that follow.
  // The checks above therefore only record failures; an assertion that returned early would skip
  // this line.
  QApplication::setFont(original);
}

TEST(MessageBoxTest, AShortMessageLeavesRoomForTheWholeCaption) {
  QMessageBox box(QMessageBox::Critical, "Velmor v1.5", "Disk full.", QMessageBox::Ok);
  // Called before the box is shown. The message is shorter than the caption, so a box sized to its
  // message alone could be too narrow for its title.
  KeepCaptionWhole(box);
  box.show();
  QApplication::processEvents();
  // The caption, and the title bar's icon and three buttons, about a line high each.
  const QFontMetrics metrics(box.font());
  EXPECT_GE(box.width(), metrics.horizontalAdvance(box.windowTitle()) + 6 * metrics.height());
  box.hide();
}

TEST(MessageBoxTest, AButtonNamedForWhatItDoesCarriesNoStandardIcon) {
  // Desktop themes give the standard buttons icons: Discard's is a bin,
  // which is no picture of Reload.
  class ButtonsWithIcons : public QProxyStyle {
   public:
    using QProxyStyle::QProxyStyle;
    // Forces button icons on whatever the base style says. Without it the buttons might have no
    // icons anyway, and the checks for missing ones would prove nothing.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
      if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
      return QProxyStyle::styleHint(hint, option, widget, returned);
    }
  };
  // The name is kept and not the style itself: setStyle() deletes the style it replaces, so a
  // saved pointer would dangle. The old style is created afresh from the name at the end.
  const QString before = QApplication::style()->name();
  QApplication::setStyle(new ButtonsWithIcons(QStyleFactory::create(before)));
  {
    const MessageBoxContent content = BoxFor(Message{MessageCode::ReloadChangedFile});
    QMessageBox box(content.icon, content.caption, content.text, content.buttons);
    PrepareMessageBox(box, content);
    ASSERT_NE(box.button(QMessageBox::Discard), nullptr);
    EXPECT_EQ(box.button(QMessageBox::Discard)->text(), "&Reload");
    EXPECT_TRUE(box.button(QMessageBox::Discard)->icon().isNull());
    EXPECT_TRUE(box.button(QMessageBox::Save)->icon().isNull());
    // The untouched Cancel button shows that icons really are in use, so their absence on the two
    // renamed buttons is the box's doing.
    EXPECT_FALSE(box.button(QMessageBox::Cancel)->icon().isNull()) << "the theme's icons are on";
  }
  QApplication::setStyle(QStyleFactory::create(before));
}

TEST_F(WindowTest, TheWindowCarriesTheProgramIconAtSmallAndLargeSizes) {
  const QIcon icon = form_.windowIcon();
  ASSERT_FALSE(icon.isNull()) << "the artwork did not load";
  for (const int size : {16, 32, 256}) {
    const QImage image = icon.pixmap(size, size).toImage();
    ASSERT_EQ(image.size(), QSize(size, size)) << size;
    // The egg leaves the corners clear and fills the middle.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    // The middle has to be fully opaque, not just faintly drawn, and at 16 pixels as well as at
    // 256.
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
  }
}

TEST_F(WindowTest, TabOrderRunsThroughTheRowsInOrder) {
  const std::vector<QWidget*> expected = {form_.nameEdit,      form_.translateButton, form_.characterPicker,
                                          form_.restoreButton, form_.saveButton,      form_.serialEdit};
  std::vector<QWidget*> seen;
  QWidget* widget = form_.nameEdit;
  do {
    // The chain runs through every child widget, including inner parts such as the picker's own
    // box, so only the six controls of interest are noted.
    if (std::find(expected.begin(), expected.end(), widget) != expected.end()) seen.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != form_.nameEdit && seen.size() < 20);
  // Compares order and number together: a control left out, met twice or out of its place fails
  // alike.
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace velmor
