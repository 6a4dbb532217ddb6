// Tests of what the window takes from and hands to the desktop: files dropped
// on it, the translation address and the support picture. What a drop does
// is the editor's (item_editor_test.cpp). RecordingShell stands in for the
// browser and for new copies of the program.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "item/char_table.h"
#include "editor/link_addresses.h"
#include "qt/path_text.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

std::unique_ptr<QMimeData> Dragging(const std::vector<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(QList<QUrl>(urls.begin(), urls.end()));
  // File managers also offer the paths as text; a drop on a box must still open the file.
  QStringList lines;
  for (const QUrl& url : urls) lines << url.toString();
  data->setText(lines.join('\n'));
  return data;
}

std::vector<QUrl> FileUrls(const std::vector<fs::path>& files) {
  std::vector<QUrl> urls;
  for (const fs::path& file : files) urls.push_back(FileUrl(file));
  return urls;
}

class ShellHandOffTest : public WindowTest {
 protected:
  // Drags the URLs over `target` and drops them, as the desktop does; true
  // when the target took the drag. Handles what the drop queued.
  bool Drop(QWidget* target, const std::vector<QUrl>& urls) {
    const auto data = Dragging(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents();
    return true;
  }
  bool Drop(QWidget* target, const std::vector<fs::path>& files) { return Drop(target, FileUrls(files)); }
};

TEST_F(ShellHandOffTest, DroppedFilesOpenTheFirstHereAndEachFurtherInANewCopy) {
  for (const char* target : {"window", "name box", "picker"}) {
    SCOPED_TRACE(target);
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MainWindow form(dialogs, shell);
    QWidget* onto = std::string(target) == "window"     ? static_cast<QWidget*>(&form)
                    : std::string(target) == "name box" ? static_cast<QWidget*>(form.nameEdit)
                                                        : static_cast<QWidget*>(form.characterPicker->lineEdit());
    form.Load(Carrier(OneByteItem(), "shown.jpg"));
    const std::vector<fs::path> files = {Carrier(JapaneseItem(), "たまご first.jpg"),
                                         Carrier(EnglishItem(), "second with  spaces.jpg"),
                                         Carrier(OneByteItem(), "third \"quoted\" it's.txt")};
    ASSERT_TRUE(Drop(onto, files));

    EXPECT_EQ(form.Document().FilePath(), files[0]);
    // The first file's name, not the dropped path text landing in the box.
    EXPECT_EQ(form.nameEdit->text(), kTamagoName);
    EXPECT_EQ(shell.copies, std::vector<fs::path>(files.begin() + 1, files.end()));
    EXPECT_TRUE(dialogs.boxes.empty());
  }
}

TEST_F(ShellHandOffTest, AfterADropOnTheActiveWindowTheNameBoxHasTheKeyboard) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  LoadCarrier(EnglishItem());
  for (QWidget* focused : std::vector<QWidget*>{form_.nameEdit, form_.translateButton, form_.serialEdit}) {
    SCOPED_TRACE(focused->objectName().toStdString());
    focused->setFocus();
    ASSERT_TRUE(Drop(&form_, std::vector<fs::path>{Carrier(JapaneseItem(), "dropped.jpg")}));
    EXPECT_EQ(QApplication::focusWidget(), form_.nameEdit);
  }
}

TEST_F(ShellHandOffTest, ADroppedFileWhoseNameIsNotUtf8Opens) {
  // The file manager sends the name's bytes percent-escaped; Qt's own
  // decoding of them would name another file.
  const fs::path file = Carrier(JapaneseItem(), "caf\xe9.jpg");
  ASSERT_TRUE(Drop(&form_, std::vector<fs::path>{file}));
  EXPECT_EQ(form_.Document().FilePath(), file);
  EXPECT_EQ(form_.nameEdit->text(), kTamagoName);
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(ShellHandOffTest, OnlyLocalFilesAreTaken) {
  const fs::path shown = LoadCarrier(EnglishItem());
  EXPECT_FALSE(Drop(&form_, std::vector<QUrl>{QUrl("https://example.org/item.jpg")}));
  EXPECT_EQ(form_.Document().FilePath(), shown);

  const fs::path local = Carrier(JapaneseItem(), "local.jpg");
  ASSERT_TRUE(Drop(&form_, {QUrl("https://example.org/item.jpg"), QUrl::fromLocalFile(FromPath(local)),
                            QUrl("ftp://example.org/other.jpg")}));
  EXPECT_EQ(form_.Document().FilePath(), local);
  EXPECT_TRUE(shell_.copies.empty());
}

TEST_F(ShellHandOffTest, TranslateOpensTheNameExactlyAsShown) {
  struct Case {
    QString name;
    const char* address;
  };
  const Case cases[] = {
      {"たまご", "https://translate.google.com/#ja/en/%E3%81%9F%E3%81%BE%E3%81%94"},
      {"", "https://translate.google.com/#ja/en/"},
      {"a#b%c d&E", "https://translate.google.com/#ja/en/a%23b%25c%20d&E"},
      {"%41", "https://translate.google.com/#ja/en/%2541"},
  };
  LoadCarrier(EnglishItem());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    shell_.addresses.clear();
    ReplaceText(form_.nameEdit, c.name);
    ASSERT_EQ(form_.nameEdit->text(), c.name);
    QTest::mouseClick(form_.translateButton, Qt::LeftButton);

    ASSERT_EQ(shell_.addresses.size(), 1u);
    const QUrl& address = shell_.addresses[0];
    EXPECT_EQ(address.toString(QUrl::FullyEncoded), c.address);
    // What the page reads back from the fragment is the name itself.
    EXPECT_EQ(address.fragment(QUrl::FullyDecoded), "ja/en/" + c.name);
  }
}

TEST(TranslationAddressTest, EncodesEveryCharacterAsQUrlDoes) {
  // The editor encodes the address itself; every character a name box can
  // hold reaches the page as QUrl, which the window used before, would send it.
  QString text;
  for (char16_t unit = 1; unit < 0x80; ++unit) text += QChar(unit);
  for (const char16_t character : CharTable) text += QChar(character);
  text += QStringLiteral("\u3000\uFF21\U0001F600");
  text += QChar(0xD800);  // a lone surrogate
  const QUrl base("https://translate.google.com/");
  for (const QString& name : {text, text.mid(0, 40), QString()}) {
    QUrl expected = base;
    expected.setFragment(QStringLiteral("ja/en/") + name, QUrl::DecodedMode);
    EXPECT_EQ(QString::fromStdString(TranslationAddress("https://translate.google.com/", name.toStdU16String())),
              expected.toString(QUrl::FullyEncoded));
  }
}

TEST_F(ShellHandOffTest, TheSupportPictureIsHiddenWithoutAnAddressAndOpensIt) {
  form_.show();
  EXPECT_FALSE(form_.supportPicture->isVisible());

  ScriptedDialogs dialogs;
  RecordingShell shell;
  const LinkAddresses links{"https://example.org/translate/", "https://example.org/support"};
  MainWindow form(dialogs, shell, DefaultFileCalls(), links);
  form.show();
  QLabel* picture = form.supportPicture;
  ASSERT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->size(), QSize(100, 28));
  EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), QSize(100, 28));

  QTest::mouseClick(picture, Qt::LeftButton);
  EXPECT_EQ(shell.addresses, std::vector<QUrl>{QUrl("https://example.org/support")});
  // The translate base address is a setting too.
  form.Load(Carrier(EnglishItem()));
  form.translateButton->click();
  ASSERT_EQ(shell.addresses.size(), 2u);
  EXPECT_EQ(shell.addresses[1].toString(), "https://example.org/translate/#ja/en/DOG");
}

}  // namespace
}  // namespace velmor
