// Tests of the character picker: its list, and where a chosen or typed
// character lands in the name box. Entries are chosen the ways a user chooses
// them: a click in the dropped-down list, arrow keys, typing.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "char_table.h"
#include "picker_list.h"
#include "picker_placement.h"
#include "window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

constexpr int kEntries = 224;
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

TEST_F(PickerTest, ListsEveryNameCharacterOfTheTableInOrder) {
  ASSERT_EQ(Picker()->count(), kEntries);
  for (int code = 1; code < 256; ++code) {
    if (code > 198 && code < 224) continue;
    if (code > 249) continue;
    EXPECT_EQ(Picker()->itemText(EntryOf(code)), QString(QChar(CharTable[code]))) << "code " << code;
  }
  // The device's own symbols and the space are offered like every other character.
  EXPECT_EQ(Picker()->itemText(EntryOf(95)), QStringLiteral("⬤"));
  EXPECT_EQ(Picker()->itemText(EntryOf(96)), QStringLiteral("✝"));
  EXPECT_EQ(Picker()->itemText(EntryOf(108)), QStringLiteral(" "));
  EXPECT_EQ(Picker()->itemText(0), QStringLiteral("あ"));
  EXPECT_EQ(Picker()->itemText(kEntries - 1), QStringLiteral("Z"));
  for (const QString absent : {"#", "i", "_", "<", "◯", "☓"}) {
    EXPECT_EQ(Picker()->findText(absent), -1) << absent.toStdString();
  }
  EXPECT_EQ(PickerList().size(), kEntries);
  EXPECT_EQ(Picker()->maxVisibleItems(), 16);
  EXPECT_EQ(Picker()->lineEdit()->maxLength(), 1);
}

TEST(PickerPlacement, ReplacesAfterTheCaretOrAppendsWithoutMovingIt) {
  struct Case {
    const char* what;
    QString text;
    int caret;
    int maxLength;
    QString picked;
    std::optional<NameBoxState> expected;
  };
  const Case cases[] = {
      {"empty name", "", 0, 9, "あ", NameBoxState{"あ", 0}},
      {"caret between two", "AB", 1, 9, "C", NameBoxState{"AC", 1}},
      {"caret at the start", "AB", 0, 9, "C", NameBoxState{"CB", 0}},
      {"caret at the end", "AB", 2, 9, "C", NameBoxState{"ABC", 2}},
      {"at the limit, caret at the end", "ABCDEFGHI", 9, 9, "C", std::nullopt},
      {"at the limit, caret inside", "ABCDEFGHI", 8, 9, "Z", NameBoxState{"ABCDEFGHZ", 8}},
      {"over the limit after a language switch", "ABCDEFGHIJKL", 12, 12, "C", std::nullopt},
      {"nothing picked", "AB", 1, 9, "", std::nullopt},
      {"only the first character counts", "AB", 1, 9, "XY", NameBoxState{"AX", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlacePickedCharacter({c.text, c.caret}, c.maxLength, c.picked), c.expected);
  }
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
  EXPECT_EQ(StoredIn(path).name, "DOGA");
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
  EXPECT_EQ(StoredIn(path).name, "⬤ ✝");
}

}  // namespace
}  // namespace velmor
