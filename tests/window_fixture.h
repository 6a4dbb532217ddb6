// Shared by the window tests: typing as a user does, and a fixture with one
// window whose boxes, dialogs, desktop hand-offs and file calls are all
// scripted. Carriers of each kind come from item_kinds.h.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/screen.h"
#include "item/char_table.h"
#include "item/item_document.h"
#include "tests/item_kinds.h"
#include "qt/main_window.h"
#include "tests/recording_shell.h"
#include "tests/scripted_dialogs.h"
#include "tests/scripted_file_calls.h"
#include "tests/temp_dir.h"

namespace velmor::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline const QString kTamagoName = QString::fromStdU16String(kTamagoText);

// Types text as key presses; characters a keyboard has no key for arrive as
// the input text of an unnamed key, as from an input method.
inline void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    if (character.unicode() < 0x80) {
      QTest::keyClick(widget, character.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
  }
}

inline void ReplaceText(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    Type(box, text);
  }
}

inline void ExpectBox(const MessageBoxContent& box, const QString& text, const QString& caption, QMessageBox::Icon icon,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.caption, caption);
  EXPECT_EQ(box.icon, icon);
  EXPECT_EQ(box.buttons, buttons);
}

inline void ExpectWarningPrompt(const MessageBoxContent& box) {
  ExpectBox(box, "Item name was changed. Do you want to save?", "Warning", QMessageBox::Warning,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// The window as after a failed open: nothing shown, nothing to edit but File > Open.
inline void ExpectEmptyWindow(const MainWindow& form) {
  EXPECT_TRUE(form.nameEdit->text().isEmpty());
  for (QWidget* control : std::vector<QWidget*>{form.nameEdit, form.serialEdit, form.characterPicker,
                                                form.translateButton, form.restoreButton, form.saveButton}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_TRUE(form.japaneseAction->isChecked());
  EXPECT_FALSE(form.englishAction->isChecked());
  EXPECT_FALSE(form.japaneseAction->isEnabled());
  EXPECT_FALSE(form.englishAction->isEnabled());
  EXPECT_TRUE(form.openAction->isEnabled());
  EXPECT_EQ(form.Document().FileSize(), 0);
  // The picker offers nothing to the eye or to a screen reader until an item is shown.
  EXPECT_TRUE(form.characterPicker->currentText().isEmpty());
  EXPECT_EQ(form.characterPicker->currentIndex(), -1);
  EXPECT_EQ(form.characterPicker->accessibleName(), "Character");
}

// A full name in the widest character of the whole table fits the name box,
// and that character fits the picker's own box: measured over all 256 here,
// whatever the window measured.
inline void ExpectRoomForTheWidestCharacter(const MainWindow& form) {
  const QFontMetrics metrics = form.nameEdit->fontMetrics();
  QChar widest = 'W';
  for (char16_t code : CharTable) {
    if (metrics.horizontalAdvance(QChar(code)) > metrics.horizontalAdvance(widest)) widest = QChar(code);
  }
  EXPECT_LT(metrics.horizontalAdvance(QString(kNameBoxWidthCharacters, widest)), form.nameEdit->contentsRect().width())
      << "widest: " << QString(widest).toStdString();
  // A line edit keeps a margin of two pixels on each side of its text.
  const QLineEdit* picked = form.characterPicker->lineEdit();
  EXPECT_LE(metrics.horizontalAdvance(widest) + 2 * 2, picked->contentsRect().width())
      << "widest: " << QString(widest).toStdString();
}

class WindowTest : public ::testing::Test {
 protected:
  fs::path Carrier(const RecordBuilder& record, const std::string& name = "item.jpg") {
    return dir_.Write(name, record.Build());
  }
  fs::path LoadCarrier(const RecordBuilder& record, const std::string& name = "item.jpg") {
    const fs::path path = Carrier(record, name);
    form_.Load(path);
    return path;
  }
  // Restore and Save always move together; this is what both say.
  bool Dirty() const {
    EXPECT_EQ(form_.restoreButton->isEnabled(), form_.saveButton->isEnabled());
    return form_.saveButton->isEnabled();
  }
  void ExpectEmptyWindow() const { testing::ExpectEmptyWindow(form_); }

  TempDir dir_;
  ScriptedCalls calls_;
  ScriptedDialogs dialogs_;
  RecordingShell shell_;
  MainWindow form_{dialogs_, shell_, calls_};
};

}  // namespace velmor::testing
