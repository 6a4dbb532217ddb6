// Tests of the character picker: its list, and that a chosen or typed
// character lands in the name box where the editor places it. Entries are chosen the ways a user chooses
// them: a click in the dropped-down list, arrow keys, typing.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "item/char_table.h"
#include "editor/picker_entries.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// Entries hold codes 1-198 and then 224-249.
int EntryOf(int code) { return code <= 198 ? code - 1 : 198 + (code - 224); }

class PickerTest : public WindowTest {
 protected:
  QComboBox* Picker() const { return form_.characterPicker; }

  // A click on the entry in the dropped-down list.
  void ClickEntry(int entry) {
    Picker()->showPopup();
    QAbstractItemView* list = Picker()->view();
    const QModelIndex index = Picker()->model()->index(entry, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 1000));
  }

  void SetName(const QString& text, int caret) {
    ReplaceText(form_.nameEdit, text);
    form_.nameEdit->setCursorPosition(caret);
  }

  void ExpectName(const QString& text, int caret) const {
    EXPECT_EQ(form_.nameEdit->text(), text);
    EXPECT_EQ(form_.nameEdit->cursorPosition(), caret);
  }
};

TEST_F(PickerTest, DrawsTheEditorsEntriesInOrder) {
  const std::vector<std::u16string>& entries = PickerEntries();
  ASSERT_EQ(Picker()->count(), static_cast<int>(entries.size()));
  for (int i = 0; i < Picker()->count(); ++i) {
    EXPECT_EQ(Picker()->itemText(i).toStdU16String(), entries[static_cast<std::size_t>(i)]) << "entry " << i;
  }
  EXPECT_EQ(Picker()->maxVisibleItems(), 16);
  EXPECT_EQ(Picker()->lineEdit()->maxLength(), 1);
}

TEST_F(PickerTest, APickIsTakenBackWithCtrlZ) {
  LoadCarrier(EnglishItem());  // "DOG"
  SetName("DOG", 1);
  ClickEntry(EntryOf(1));
  ASSERT_EQ(form_.nameEdit->text(), QStringLiteral("D") + QChar(CharTable[1]) + QStringLiteral("G"));

  form_.nameEdit->setFocus();
  QTest::keyClick(form_.nameEdit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_.nameEdit->text(), "DOG");
  EXPECT_EQ(form_.Editor().Current().name, u"DOG") << "the editor follows the undo";
  EXPECT_FALSE(Dirty());
}

TEST_F(PickerTest, AClickedEntryGoesInAtTheCaretAndTheCaretStays) {
  LoadCarrier(EnglishItem());  // "DOG", limit 12
  EXPECT_TRUE(Picker()->isEnabled());

  SetName("", 0);
  ClickEntry(EntryOf(1));
  ExpectName("あ", 0);
  EXPECT_TRUE(Dirty());
  // The caret has not moved: the next pick replaces the same character.
  ClickEntry(EntryOf(2));
  ExpectName("い", 0);

  SetName("AB", 1);
  ClickEntry(EntryOf(226));  // "C"
  ExpectName("AC", 1);

  // Choosing the entry already shown places it again once the caret has moved.
  form_.nameEdit->setCursorPosition(2);
  ClickEntry(EntryOf(226));
  ExpectName("ACC", 2);

  // Picks that put the loaded name back make the window clean again.
  SetName("DOX", 2);
  ClickEntry(EntryOf(230));  // "G"
  ExpectName("DOG", 2);
  EXPECT_FALSE(Dirty());
}

TEST_F(PickerTest, APickAtTheLimitWithTheCaretAtTheEndChangesNothing) {
  LoadCarrier(JapaneseItem());  // limit 9
  SetName("ABCDEFGHJ", 9);
  ClickEntry(EntryOf(1));
  ExpectName("ABCDEFGHJ", 9);
  form_.nameEdit->setCursorPosition(4);
  ClickEntry(EntryOf(1));
  ExpectName("ABCDあFGHJ", 4);
}

TEST_F(PickerTest, CtrlZInThePickerTakesThePickBackAndCtrlZInTheNameBoxTakesRestoreBack) {
  LoadCarrier(EnglishItem());  // "DOG", serial 12
  form_.nameEdit->setCursorPosition(1);
  ClickEntry(EntryOf(226));  // "C"
  ASSERT_EQ(form_.nameEdit->text(), QStringLiteral("DCG"));
  Picker()->lineEdit()->setFocus();
  QTest::keyClick(Picker()->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_.nameEdit->text(), QStringLiteral("DOG"));
  EXPECT_FALSE(Dirty());

  ReplaceText(form_.nameEdit, QStringLiteral("CAT"));
  ReplaceText(form_.serialEdit, QStringLiteral("40"));
  form_.restoreButton->click();
  ASSERT_EQ(form_.nameEdit->text(), QStringLiteral("DOG"));
  QTest::keyClick(form_.nameEdit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_.nameEdit->text(), QStringLiteral("CAT"));
  EXPECT_EQ(form_.serialEdit->text(), QStringLiteral("40"));
  EXPECT_TRUE(Dirty());
}

TEST_F(PickerTest, OpeningTheListAgainAndClosingItWithEscapePicksNothing) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  LoadCarrier(EnglishItem());  // "DOG", drawn afresh: nothing to undo
  form_.nameEdit->setCursorPosition(3);
  QAbstractItemView* list = Picker()->view();
  Picker()->lineEdit()->setFocus();
  for (int time = 1; time <= 3; ++time) {
    SCOPED_TRACE(time);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 1000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 1000));
    EXPECT_EQ(form_.nameEdit->text(), QStringLiteral("DOG"));
    EXPECT_FALSE(form_.nameEdit->isUndoAvailable()) << "no undo step the user never saw";
    EXPECT_FALSE(Dirty());
  }
}

TEST_F(PickerTest, ArrowKeysBrowseTheListShowingEachCandidateInPlace) {
  LoadCarrier(EnglishItem());
  SetName("DOG", 1);
  Picker()->setFocus();

  // The list closed: each arrow key moves to the next entry and shows it in the name.
  Picker()->setCurrentIndex(EntryOf(224));  // "A"
  ExpectName("DAG", 1);
  QTest::keyClick(Picker(), Qt::Key_Down);
  ExpectName("DBG", 1);
  QTest::keyClick(Picker(), Qt::Key_Up);
  ExpectName("DAG", 1);

  // The list dropped down: the same, and the mouse passing over entries changes nothing.
  Picker()->showPopup();
  QAbstractItemView* list = Picker()->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 1000));
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  ExpectName("DCG", 1);
  const QModelIndex other = Picker()->model()->index(EntryOf(249), 0);
  list->scrollTo(other);
  QTest::mouseMove(list->viewport(), list->visualRect(other).center());
  ExpectName("DCG", 1);
  Picker()->hidePopup();
}

TEST_F(PickerTest, TypingIntoThePickerInsertsTheTypedCharacterAndDropsTheListDown) {
  const fs::path path = LoadCarrier(EnglishItem());  // "DOG"
  form_.nameEdit->setCursorPosition(3);
  QLineEdit* typing = Picker()->lineEdit();
  typing->setFocus();
  typing->selectAll();
  QTest::keyClick(typing, 'a');

  ExpectName("DOGa", 3);
  QAbstractItemView* list = Picker()->view();
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 1000));
  // Browsing goes on from the matching entry.
  QTest::keyClick(list, Qt::Key_Down);
  ExpectName("DOGB", 3);
  QTest::keyClick(list, Qt::Key_Up);
  ExpectName("DOGA", 3);
  Picker()->hidePopup();

  // Typed as "a", saved as "A".
  Picker()->lineEdit()->selectAll();
  QTest::keyClick(typing, 'a');
  Picker()->hidePopup();
  ExpectName("DOGa", 3);
  form_.saveButton->click();
  EXPECT_EQ(StoredIn(path).name, u"DOGA");
}

TEST_F(PickerTest, TheDevicesOwnSymbolsAndTheSpaceCanBePickedAndSaved) {
  const RecordBuilder record = JapaneseItem();
  const fs::path path = LoadCarrier(record);  // "たまご"
  SetName("", 0);
  ClickEntry(EntryOf(95));
  form_.nameEdit->setCursorPosition(1);
  ClickEntry(EntryOf(108));
  form_.nameEdit->setCursorPosition(2);
  ClickEntry(EntryOf(96));
  ExpectName("⬤ ✝", 2);

  form_.saveButton->click();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].text, "Item renamed successfully.");
  const Bytes stored = ReadBytes(path);
  const std::size_t firstCode = record.RecordPos() + record.NameOffset() + 1;
  EXPECT_EQ(stored[firstCode], 95);
  EXPECT_EQ(stored[firstCode + 2], 108);
  EXPECT_EQ(stored[firstCode + 4], 96);
  EXPECT_EQ(StoredIn(path).name, u"⬤ ✝");
}

TEST_F(PickerTest, IsClearedWheneverTheNameBoxIsRefilled) {
  struct Case {
    const char* what;
    std::function<void()> refill;
    QString name;  // what the name box holds afterwards
  };
  const std::vector<Case> cases = {
      {"Restore", [&] { form_.restoreButton->click(); }, "DOG"},
      {"another file opened", [&] { form_.Load(Carrier(JapaneseItem(), "other.jpg")); }, kTamagoName},
      {"a failed open", [&] { form_.Load(dir_.Write("plain.txt", Bytes(600, 'x'))); }, ""},
      {"the force option", [&] { form_.forceMaxNameLengthAction->trigger(); }, "DOG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCarrier(EnglishItem());  // "DOG"
    form_.nameEdit->setCursorPosition(3);
    ClickEntry(EntryOf(249));  // "Z"
    ASSERT_EQ(Picker()->currentText(), "Z");
    ExpectName("DOGZ", 3);

    c.refill();

    EXPECT_EQ(Picker()->currentText(), "");
    EXPECT_EQ(form_.nameEdit->text(), c.name) << "clearing the picker places nothing";
  }
}

TEST_F(PickerTest, TheListNeverCoversTheNameBoxEvenAtTheScreensBottom) {
  LoadCarrier(JapaneseItem());
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  const QRect screen = form_.screen()->availableGeometry();
  for (const bool atBottom : {false, true}) {
    SCOPED_TRACE(atBottom ? "at the screen's bottom" : "at its top");
    const int top = atBottom ? screen.bottom() - form_.frameGeometry().height() : screen.top() + 10;
    form_.move(screen.left() + 10, top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_.frameGeometry().top() == top; }));
    Picker()->showPopup();
    QWidget* list = Picker()->view()->window();
    ASSERT_TRUE(list->isVisible());
    const QRect placed = list->geometry();
    const QRect name(form_.nameEdit->mapToGlobal(QPoint(0, 0)), form_.nameEdit->size());
    const QRect picker(Picker()->mapToGlobal(QPoint(0, 0)), Picker()->size());
    EXPECT_FALSE(placed.intersects(name));
    EXPECT_TRUE(screen.contains(placed));
    if (atBottom) {
      EXPECT_LE(placed.bottom(), name.top()) << "above the name box";
    } else {
      EXPECT_EQ(placed.top(), picker.bottom() + 1) << "just below the picker";
      EXPECT_GE(placed.height(), 16 * Picker()->view()->sizeHintForRow(0)) << "sixteen rows";
    }
    Picker()->hidePopup();
  }
}

}  // namespace
}  // namespace velmor
