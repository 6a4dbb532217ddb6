// The Qt window's name box as the user edits it: keys typed over a
// selection, an input method's commit (QInputMethodEvent), a paste, the box's
// own menu and undo, the picker's Ctrl+Z, and the confirmation that says a
// name was cut. What the editor makes of each edit is tested in
// name_editing_test.cpp; here, that the real box hands it the edit the user
// made and shows its answer. Each save equals velmor-cli's rename of the
// same name.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "kana/utf8.h"
#include "tests/cli_fixture.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;
using velmor::clitest::Arg;
using velmor::clitest::RunCli;
using velmor::clitest::SameBytes;

class NameBoxWindowTest : public WindowTest {
 protected:
  QLineEdit* Box() const { return form_.nameEdit; }

  // An input method's text committed into the box, as Qt delivers it.
  void Commit(const QString& text) {
    QInputMethodEvent preedit(text, {});
    QApplication::sendEvent(Box(), &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(Box(), &commit);
  }

  // Save; the file then holds what velmor-cli writes for `args` on a copy of
  // the same item. The confirmation's text is returned.
  QString SaveAndCompare(const fs::path& path, const RecordBuilder& record, std::vector<std::string> args) {
    dialogs_.boxes.clear();
    form_.saveButton->click();
    EXPECT_EQ(dialogs_.boxes.size(), 1u);
    const fs::path byCli = Carrier(record, "by-cli.jpg");
    args.insert(args.begin(), "rename");
    args.push_back(Arg(byCli));
    const auto cli = RunCli(args);
    EXPECT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_TRUE(SameBytes(ReadBytes(path), ReadBytes(byCli)));
    return dialogs_.boxes.empty() ? QString() : dialogs_.boxes.back().text;
  }
};

TEST_F(NameBoxWindowTest, RomajiTypedOverASelectionComposesAndALoneNOverAllOfItSavesAsN) {
  const fs::path path = LoadCarrier(JapaneseItem());
  form_.romajiInputAction->trigger();
  Box()->selectAll();
  QTest::keyClicks(Box(), "inu");
  ASSERT_EQ(Box()->text(), "いぬ");
  Box()->setSelection(1, 1);
  QTest::keyClicks(Box(), "e");
  EXPECT_EQ(Box()->text(), "いえ");
  EXPECT_EQ(Box()->cursorPosition(), 2);
  Box()->selectAll();
  QTest::keyClick(Box(), Qt::Key_N);
  EXPECT_EQ(Box()->text(), "n");
  EXPECT_EQ(SaveAndCompare(path, JapaneseItem(), {"--name", "ん"}), "Item renamed successfully.");
  EXPECT_EQ(Box()->text(), "ん");
}

TEST_F(NameBoxWindowTest, AnInputMethodsWordComposesWhenCommittedOverASelectionToo) {
  const fs::path path = LoadCarrier(JapaneseItem());  // たまご
  form_.romajiInputAction->trigger();
  Box()->setSelection(1, 2);
  Commit("sakura");
  EXPECT_EQ(Box()->text(), "たさくら");
  EXPECT_EQ(form_.Editor().Current().name, u"たさくら");
  EXPECT_EQ(Box()->cursorPosition(), 4);
  SaveAndCompare(path, JapaneseItem(), {"--name", "たさくら"});
}

TEST_F(NameBoxWindowTest, APasteKeepsEveryCharacterItCanAndOneUndoTakesItBack) {
  const fs::path path = LoadCarrier(JapaneseItem());  // たまご, limit 9
  QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj"));
  Box()->setFocus();
  Box()->selectAll();
  QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Box()->text(), "abcdefghi");
  EXPECT_EQ(Box()->cursorPosition(), 9);
  QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Box()->text(), kTamagoName) << "one undo step, back to before the paste";
  EXPECT_EQ(form_.Editor().Current().name, kTamagoText);
  QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(Box()->text(), "abcdefghi");
  SaveAndCompare(path, JapaneseItem(), {"--name", "ABCDEFGHI"});
}

TEST_F(NameBoxWindowTest, ALanguageSwitchKeepsTheUndoHistoryAndTheCutIsSaidOnSave) {
  const fs::path path = LoadCarrier(EnglishItem());  // DOG, 12
  ReplaceText(Box(), "ABCDEFGHIJKL");
  form_.japaneseAction->trigger();
  form_.englishAction->trigger();
  form_.japaneseAction->trigger();
  ASSERT_TRUE(Box()->isUndoAvailable());
  QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Box()->text(), "DOG");
  // A redo is typing again: in English the twelve fit, and stay on the switch to Japanese.
  form_.englishAction->trigger();
  QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(Box()->text(), "ABCDEFGHIJKL");
  form_.japaneseAction->trigger();
  EXPECT_EQ(SaveAndCompare(path, EnglishItem(), {"--name", "ABCDEFGHIJKL", "--language", "japanese"}),
            "Item renamed successfully.\nThe name was cut to 9 characters: ABCDEFGHI.");
  EXPECT_EQ(Box()->text(), "ABCDEFGHI") << "the box shows what the file holds";
}

TEST_F(NameBoxWindowTest, BrowsingThePickerWithTheArrowsIsOneUndoStepTakenBackFromThePicker) {
  LoadCarrier(EnglishItem());  // DOG
  Box()->setCursorPosition(1);
  QComboBox* picker = form_.characterPicker;
  picker->setFocus();
  picker->setCurrentIndex(198);  // "A"
  for (int step = 0; step < 4; ++step) QTest::keyClick(picker, Qt::Key_Down);
  ASSERT_EQ(Box()->text(), "DEG");
  // Ctrl+Z as the picker has it (the combo box, which hands its keys on to its own box).
  QTest::keyClick(picker, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Box()->text(), "DOG");
  EXPECT_EQ(form_.Editor().Current().name, u"DOG");
  EXPECT_FALSE(Dirty());
}

TEST_F(NameBoxWindowTest, TheKanaCommandsAreInTheOptionsMenuAndTheBoxsOwnMenu) {
  LoadCarrier(JapaneseItem());  // たまご
  EXPECT_TRUE(form_.katakanaAction->isEnabled());
  Box()->setSelection(1, 2);
  form_.katakanaAction->trigger();
  EXPECT_EQ(Box()->text(), "たマゴ");
  // The box's own menu: its edits and the same commands, with their keys.
  QStringList offered;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) offered << action->text();
    }
    menu->close();
  });
  QContextMenuEvent click(QContextMenuEvent::Mouse, Box()->rect().center(), Box()->mapToGlobal(Box()->rect().center()));
  QApplication::sendEvent(Box(), &click);
  EXPECT_TRUE(offered.contains(form_.katakanaAction->text())) << offered.join(", ").toStdString();
  EXPECT_TRUE(offered.contains(form_.hiraganaAction->text()));
  EXPECT_TRUE(offered.contains("&Undo\tCtrl+Z"));
  Box()->selectAll();
  form_.hiraganaAction->trigger();
  EXPECT_EQ(Box()->text(), "たまご");
}

}  // namespace
}  // namespace velmor
