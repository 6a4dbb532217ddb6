// The window under a Japanese locale (CTest sets LANG=ja_JP.UTF-8, at the
// normal scale, one and a half times it and twice it): Velmor's own texts and
// Qt's standard buttons speak Japanese, and no Japanese text is cut short.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <vector>

#include "qt/main_window.h"
#include "i18n/message.h"
#include "qt/message_texts.h"
#include "tests/recording_shell.h"
#include "tests/scripted_dialogs.h"
#include "qt/translations.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// gtest runs SetUpTestSuite once, before it builds the fixture for the suite's first test, so the
// translations are in place before any test body reads a text from the window.
class JapaneseLocaleTest : public WindowTest {
 protected:
  static void SetUpTestSuite() { InstallTranslations(*QCoreApplication::instance()); }
};

TEST_F(JapaneseLocaleTest, VelmorsTextsAndQtsStandardButtonsAreJapanese) {
  ASSERT_EQ(QLocale().language(), QLocale::Japanese) << "run this test with LANG=ja_JP.UTF-8";
  EXPECT_EQ(form_.nameLabel->text(), QStringLiteral("アイテム名："));
  EXPECT_EQ(form_.saveButton->text(), QStringLiteral("保存(&S)"));
  EXPECT_EQ(form_.restoreButton->text(), QStringLiteral("復元(&R)")) << "not 元に戻す, which reads as Undo";
  EXPECT_EQ(form_.nameEdit->accessibleName(), QStringLiteral("アイテム名"));
  EXPECT_EQ(form_.fileMenu->title(), QStringLiteral("ファイル(&F)"));
  EXPECT_EQ(form_.romajiInputAction->text(), QStringLiteral("ローマ字入力(&R)"));
  EXPECT_EQ(form_.readingLabel->text(), QStringLiteral("読み："));

  // The messages the window shows are Japanese too.
  LoadCarrier(EnglishItem());
  ReplaceText(form_.nameEdit, "CAT");
  form_.saveButton->click();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].text, QStringLiteral("アイテム名を変更しました。"));

  // Qt's own standard buttons, as in the unsaved-changes prompt.
  QMessageBox box(QMessageBox::Warning, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

TEST_F(JapaneseLocaleTest, MessagesAreJapaneseWithTheirNumbers) {
  ASSERT_EQ(InterfaceLanguage(), Language::Japanese) << "run this test with LANG=ja_JP.UTF-8";
  EXPECT_EQ(MessageText({MessageCode::FileChanged}), QStringLiteral("ファイルは開いた後に変更されています。"));
  // The 5 given with the code has to appear inside the translated sentence.
  EXPECT_EQ(MessageText({MessageCode::IoError, 5}), QStringLiteral("入出力エラー 5。"));
  EXPECT_EQ(CaptionOf(MessageCaption::Warning), QStringLiteral("警告"));
}

TEST_F(JapaneseLocaleTest, NoJapaneseTextIsCutShort) {
  LoadCarrier(JapaneseItem());
  form_.show();
  QApplication::processEvents();
  EXPECT_EQ(form_.size(), form_.minimumSize());
  for (QWidget* widget :
       std::vector<QWidget*>{form_.nameLabel, form_.characterLabel, form_.serialLabel, form_.readingLabel,
                             form_.translateButton, form_.restoreButton, form_.saveButton, form_.characterPicker,
                             form_.menuBar}) {
    EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->objectName().toStdString();
    EXPECT_GE(widget->height(), widget->sizeHint().height()) << widget->objectName().toStdString();
    EXPECT_TRUE(form_.rect().contains(QRect(widget->mapTo(&form_, QPoint(0, 0)), widget->size())))
        << widget->objectName().toStdString();
  }
  ExpectRoomForTheWidestCharacter(form_);
}

TEST_F(JapaneseLocaleTest, AMessageBoxsIconIsDrawnForTheScale) {
  form_.show();
  const MessageBoxContent content = BoxFor(Message{MessageCode::NotAnItemFile});
  QMessageBox box(content.icon, content.caption, content.text, content.buttons, &form_);
  PrepareMessageBox(box, content);
  const QPixmap icon = box.iconPixmap();
  const qreal scale = form_.devicePixelRatioF();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.devicePixelRatio(), scale);
  EXPECT_EQ(icon.width(), qRound(icon.deviceIndependentSize().width() * scale)) << "a pixel of the screen a pixel of it";
  // As large as Qt showed it: the style's size, or its picture's where smaller.
  EXPECT_LE(icon.deviceIndependentSize().width(),
            box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box));
  EXPECT_GE(icon.deviceIndependentSize().width(), 32);
}

}  // namespace
}  // namespace velmor
