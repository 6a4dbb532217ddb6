// The window's own open dialog (where the desktop has none) as a keyboard
// user works it: the keyboard starts in "File name" on the open file's name,
// a typed path and Enter open it, a typo keeps the dialog and says so, Tab
// completes, moving through the list fills the name, and Alt with a letter
// no command claims types nothing. What a typed name does is the editor's
// FileChooser (file_chooser_test.cpp); here, that the dialog's own controls
// carry it out. The desktop's dialog, where there is one, starts on the open
// file too.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "qt/announced_message.h"
#include "qt/elided_label.h"
#include "qt/file_chooser_dialog.h"
#include "qt/path_text.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

class OpenDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    dialogs_.desktopOpenDialog = false;
    fs::create_directory(dir_.path() / "pets");
    first_ = LoadCarrier(EnglishItem(), "first.jpg");
  }
  fs::path first_;
};

TEST_F(OpenDialogTest, TheKeyboardStartsInFileNameOnTheOpenFileAndATypedAbsolutePathOpens) {
  Carrier(EnglishItem(), "a.jpg");
  const fs::path second = Carrier(JapaneseItem(), "pets/second.jpg");
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    EXPECT_EQ(dialog.focusWidget(), dialog.nameBox);
    EXPECT_EQ(dialog.nameBox->text(), "first.jpg");
    EXPECT_EQ(dialog.nameBox->selectedText(), "first.jpg") << "ready to be typed over";
    ASSERT_NE(dialog.entryList->currentItem(), nullptr);
    EXPECT_EQ(dialog.entryList->currentItem()->text(), "first.jpg");
    Type(dialog.nameBox, FromPath(second));
    QTest::keyClick(dialog.nameBox, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
  };
  form_.openAction->trigger();
  EXPECT_EQ(form_.Document().FilePath(), second) << "the typed file, not the one selected";
  EXPECT_EQ(form_.nameEdit->text(), kTamagoName);
}

// Counts the times a widget comes to show, each of which tells screen readers.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
};

TEST_F(OpenDialogTest, ATypoKeepsTheDialogAndItsNameAndSaysSoToTheEyeAndToScreenReaders) {
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    ShowCounter message(dialog.messageLabel);
    for (int attempt = 1; attempt <= 2; ++attempt) {
      SCOPED_TRACE(attempt);
      ReplaceText(dialog.nameBox, "nosuchfile");
      QTest::keyClick(dialog.nameBox, Qt::Key_Return);
      ASSERT_TRUE(dialog.isVisible());
      EXPECT_EQ(dialog.nameBox->text(), "nosuchfile") << "kept to be mended";
      EXPECT_FALSE(dialog.messageLabel->isHidden());
      EXPECT_EQ(dialog.messageLabel->text(),
                QString::fromUtf8("“nosuchfile” was not found. Check the name and try again."));
      // Said again, the same words come to show again, and are read out again.
      EXPECT_EQ(message.shown, attempt);
    }
    // An alert, which screen readers read out as it comes to show.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.messageLabel);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessible->text(QAccessible::Name), dialog.messageLabel->text());
    QTest::keyClick(dialog.nameBox, Qt::Key_Escape);
  };
  form_.openAction->trigger();
  EXPECT_EQ(form_.Document().FilePath(), first_) << "the item shown stays";
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
  EXPECT_TRUE(dialogs_.boxes.empty()) << "no box about it";
}

TEST_F(OpenDialogTest, TabCompletesTheTypedNameAndWithNothingToAddMovesOnAndTildeIsHome) {
  const fs::path inHome = Carrier(JapaneseItem(), "pets/dog.jpg");
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(FromPath(dir_.path() / "pets")));
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    ReplaceText(dialog.nameBox, "pe");
    QTest::keyClick(dialog.nameBox, Qt::Key_Tab);
    EXPECT_EQ(dialog.nameBox->text(), "pets/");
    EXPECT_EQ(dialog.focusWidget(), dialog.nameBox);
    QTest::keyClick(dialog.nameBox, Qt::Key_Tab);  // one folder, one file: "pets/dog.jpg"
    EXPECT_EQ(dialog.nameBox->text(), "pets/dog.jpg");
    QTest::keyClick(dialog.nameBox, Qt::Key_Tab);
    EXPECT_EQ(dialog.focusWidget(), dialog.entryList) << "nothing to add: Tab moves on";

    ReplaceText(dialog.nameBox, "~");
    QTest::keyClick(dialog.nameBox, Qt::Key_Return);
    EXPECT_EQ(dialog.folderLabel->FullText(), FromPath(dir_.path() / "pets"));
    EXPECT_TRUE(dialog.nameBox->text().isEmpty());
    Type(dialog.nameBox, "dog.jpg");
    QTest::keyClick(dialog.nameBox, Qt::Key_Return);
  };
  form_.openAction->trigger();
  qputenv("HOME", oldHome);
  EXPECT_EQ(form_.Document().FilePath(), inHome);
}

TEST_F(OpenDialogTest, MovingThroughTheListFillsFileNameAndTheListTypesAheadOnceItHasTheKeyboard) {
  const fs::path bird = Carrier(JapaneseItem(), "bird.jpg");
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    QWidget* list = dialog.entryList;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(dialog.entryList->currentItem()->text(), "pets");
    EXPECT_EQ(dialog.nameBox->text(), "first.jpg") << "a folder leaves the name as it is";
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(dialog.nameBox->text(), "bird.jpg");
    QTest::keyClicks(list, "fi");
    EXPECT_EQ(dialog.entryList->currentItem()->text(), "first.jpg");
    EXPECT_EQ(dialog.nameBox->text(), "first.jpg");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(dialog.nameBox->text(), "bird.jpg");
    // Enter in the name box now opens what the list put there.
    QTest::keyClick(dialog.nameBox, Qt::Key_Return);
  };
  form_.openAction->trigger();
  EXPECT_EQ(form_.Document().FilePath(), bird);
}

TEST_F(OpenDialogTest, AltWithALetterNoCommandClaimsTypesNothingAndTheMnemonicsStillWork) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  dialogs_.whileChoosing = [&](FileChooserDialog& dialog) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    ASSERT_EQ(QApplication::focusWidget(), dialog.nameBox);
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_C, Qt::Key_S, Qt::Key_Q}) {
      QTest::keyClick(dialog.nameBox, key, Qt::AltModifier);
      QTest::keyClick(dialog.entryList, key, Qt::AltModifier);
    }
    EXPECT_EQ(dialog.nameBox->text(), "first.jpg");
    EXPECT_EQ(dialog.entryList->currentItem()->text(), "first.jpg") << "no type-ahead on Alt";
    EXPECT_TRUE(dialog.isVisible());
    // "Files of &type" takes the keyboard; "File &name" brings it back.
    QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.typeBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.nameBox);
    QTest::keyClick(dialog.nameBox, Qt::Key_Escape);
  };
  form_.openAction->trigger();
  EXPECT_EQ(form_.Document().FilePath(), first_);
}

TEST_F(WindowTest, TheDesktopsOwnDialogStartsOnTheOpenFileToo) {
  const fs::path shown = LoadCarrier(EnglishItem(), "shown.jpg");
  form_.openAction->trigger();
  ASSERT_EQ(dialogs_.dialogs.size(), 1u);
  EXPECT_EQ(dialogs_.dialogs[0].selectedFiles, QStringList({FromPath(shown)}));
}

}  // namespace
}  // namespace velmor
