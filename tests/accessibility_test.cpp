// What assistive tools read from the window, through Qt's accessibility
// interfaces: each control's name and description, which label belongs to
// which field, and the names of the picker's entries.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>
#include <vector>

#include "qt/elided_label.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

QString Spoken(QObject* object, QAccessible::Text what) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible == nullptr ? QStringLiteral("<none>") : accessible->text(what);
}

TEST_F(WindowTest, EachControlIsNamedAsASightedUserReadsIt) {
  const std::vector<std::pair<QWidget*, QString>> expected = {
      {form_.nameEdit, "Item name"},    {form_.translateButton, "Google translate"},
      {form_.restoreButton, "Restore"}, {form_.saveButton, "Save"},
      {form_.serialEdit, "Serial"},
  };
  for (const auto& [control, name] : expected) {
    EXPECT_EQ(Spoken(control, QAccessible::Name), name) << control->objectName().toStdString();
  }
  // On Linux Qt speaks a combo box's text as its name and leaves the naming to
  // its label (see EachLabelBelongsToItsField); elsewhere this name is spoken.
  EXPECT_EQ(form_.characterPicker->accessibleName(), "Character");
  EXPECT_EQ(Spoken(form_.translateButton, QAccessible::Description),
            "Opens a Japanese-to-English translation of the name in your web browser");
  for (QWidget* button : {form_.restoreButton, form_.saveButton}) {
    EXPECT_FALSE(Spoken(button, QAccessible::Description).isEmpty()) << button->objectName().toStdString();
  }
}

TEST_F(WindowTest, ScreenReadersHearTheReadingAsTheNameBoxsDescription) {
  EXPECT_EQ(Spoken(form_.nameEdit, QAccessible::Description), "The item's name, as the toy shows it")
      << "no item, nothing to read";
  LoadCarrier(JapaneseItem());
  EXPECT_EQ(Spoken(form_.nameEdit, QAccessible::Description), "tamago");
  // It follows the box as the user types.
  ReplaceText(form_.nameEdit, "ケーキ");
  EXPECT_EQ(Spoken(form_.nameEdit, QAccessible::Description), "ke-ki");
  EXPECT_EQ(Spoken(form_.nameEdit, QAccessible::Name), "Item name");
  EXPECT_EQ(Spoken(form_.readingText, QAccessible::Name), "ke-ki");
}

TEST_F(WindowTest, TheMainWindowIsAFrameToScreenReaders) {
  // Qt's bridge to the Linux desktop reports the Window role as a frame, as
  // desktop programs' main windows are.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&form_);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Window);
}

TEST_F(WindowTest, EachLabelBelongsToItsField) {
  const std::vector<std::pair<QLabel*, QWidget*>> pairs = {
      {form_.nameLabel, form_.nameEdit},
      {form_.characterLabel, form_.characterPicker},
      {form_.serialLabel, form_.serialEdit},
      {form_.readingLabel, form_.readingText},
  };
  for (const auto& [label, field] : pairs) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->buddy(), field);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    bool labelled = false;
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
      labelled = labelled || other->object() == label;
    }
    EXPECT_TRUE(labelled) << "the field does not name its label as its label";
  }
}

TEST_F(WindowTest, PickerEntriesAreNamedTheSpaceAsSpace) {
  QAbstractItemView* list = form_.characterPicker->view();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(accessible, nullptr);
  const auto entryName = [&](const QString& character) {
    const int row = form_.characterPicker->findText(character);
    EXPECT_GE(row, 0) << character.toStdString();
    QAccessibleTableInterface* table = accessible->tableInterface();
    if (table == nullptr) return QStringLiteral("<no table>");
    QAccessibleInterface* cell = table->cellAt(row, 0);
    return cell == nullptr ? QStringLiteral("<no cell>") : cell->text(QAccessible::Name);
  };
  EXPECT_EQ(entryName(" "), "Space");
  EXPECT_EQ(entryName("あ"), "あ");
  EXPECT_EQ(entryName("Z"), "Z");
}

}  // namespace
}  // namespace velmor
