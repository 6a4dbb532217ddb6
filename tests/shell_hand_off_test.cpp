// Tests of what the window hands to the desktop: dropped files, the
// translation address and the support picture. RecordingShell stands in for
// the browser and for new copies of the program.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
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

#include "link_addresses.h"
#include "path_text.h"
#include "window_fixture.h"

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
  for (const fs::path& file : files) urls.push_back(QUrl::fromLocalFile(FromPath(file)));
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

  // A window showing DOG with the name edited, and two further carriers.
  struct DirtyDrop {
    fs::path shown;
    Bytes shownBytes;
    std::vector<fs::path> dropped;
  };
  DirtyDrop PrepareDirtyDrop(const QString& edit) {
    DirtyDrop drop;
    drop.shown = LoadCarrier(EnglishItem(), "shown.jpg");
    drop.shownBytes = ReadBytes(drop.shown);
    drop.dropped = {Carrier(JapaneseItem(), "first.jpg"), Carrier(OneByteItem(), "second.jpg")};
    ReplaceText(form_.nameEdit, edit);
    EXPECT_TRUE(Dirty());
    return drop;
  }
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
    form.load(Carrier(OneByteItem(), "shown.jpg"));
    const std::vector<fs::path> files = {Carrier(JapaneseItem(), "たまご first.jpg"),
                                         Carrier(EnglishItem(), "second with  spaces.jpg"),
                                         Carrier(OneByteItem(), "third \"quoted\" it's.txt")};
    ASSERT_TRUE(Drop(onto, files));

    EXPECT_EQ(form.document().FilePath(), files[0]);
    // The first file's name, not the dropped path text landing in the box.
    EXPECT_EQ(form.nameEdit->text(), kTamagoText);
    EXPECT_EQ(shell.copies, std::vector<fs::path>(files.begin() + 1, files.end()));
    EXPECT_TRUE(dialogs.boxes.empty());
  }
}

TEST_F(ShellHandOffTest, OnlyLocalFilesAreTaken) {
  const fs::path shown = LoadCarrier(EnglishItem());
  EXPECT_FALSE(Drop(&form_, std::vector<QUrl>{QUrl("https://example.org/item.jpg")}));
  EXPECT_EQ(form_.document().FilePath(), shown);

  const fs::path local = Carrier(JapaneseItem(), "local.jpg");
  ASSERT_TRUE(Drop(&form_, {QUrl("https://example.org/item.jpg"), QUrl::fromLocalFile(FromPath(local)),
                            QUrl("ftp://example.org/other.jpg")}));
  EXPECT_EQ(form_.document().FilePath(), local);
  EXPECT_TRUE(shell_.copies.empty());
}

TEST_F(ShellHandOffTest, ADropWhileDirtyAsksFirstAndStopsWhenThePromptDoes) {
  struct Case {
    const char* what;
    std::optional<QMessageBox::StandardButton> answer;  // nothing: the box is closed
    QString edit;
    bool dropHappens;
    QString shownFileName;  // what the first file holds afterwards
  };
  const Case cases[] = {
      {"Cancel", QMessageBox::Cancel, "CAT", false, "DOG"},
      {"box closed", std::nullopt, "CAT", false, "DOG"},
      {"No", QMessageBox::No, "CAT", true, "DOG"},
      {"Yes", QMessageBox::Yes, "cat", true, "CAT"},
      {"Yes with an illegal name", QMessageBox::Yes, "CÖT", false, "DOG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.boxes.clear();
    shell_.copies.clear();
    const DirtyDrop drop = PrepareDirtyDrop(c.edit);
    if (c.answer) dialogs_.answers.push_back(*c.answer);

    ASSERT_TRUE(Drop(&form_, drop.dropped));

    ASSERT_FALSE(dialogs_.boxes.empty());
    ExpectWarningPrompt(dialogs_.boxes[0]);
    EXPECT_EQ(StoredIn(drop.shown).name, c.shownFileName);
    if (c.shownFileName == "DOG") {
      EXPECT_EQ(ReadBytes(drop.shown), drop.shownBytes);
    }
    if (c.dropHappens) {
      EXPECT_EQ(form_.document().FilePath(), drop.dropped[0]);
      EXPECT_EQ(form_.nameEdit->text(), kTamagoText);
      EXPECT_EQ(shell_.copies, std::vector<fs::path>{drop.dropped[1]});
    } else {
      // Nothing of the drop: same file, the edits still on screen, no copies.
      EXPECT_EQ(form_.document().FilePath(), drop.shown);
      EXPECT_EQ(form_.nameEdit->text(), c.edit);
      EXPECT_TRUE(Dirty());
      EXPECT_TRUE(shell_.copies.empty());
    }
  }
}

TEST_F(ShellHandOffTest, AFirstFileThatCannotBeReadEndsTheDrop) {
  LoadCarrier(EnglishItem());
  const fs::path further = Carrier(JapaneseItem(), "further.jpg");
  ASSERT_TRUE(Drop(&form_, {dir_.path() / "missing.jpg", further}));

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "File not found.", "Velmor v1.5", QMessageBox::Critical);
  EXPECT_TRUE(shell_.copies.empty());
  EXPECT_EQ(form_.document().FileSize(), 0);
  EXPECT_FALSE(form_.nameEdit->isEnabled());
}

TEST_F(ShellHandOffTest, AFirstFileWithoutARecordShowsItsBoxAndTheRestAreStillHandedOn) {
  LoadCarrier(EnglishItem());
  const fs::path plain = dir_.Write("plain.txt", {'h', 'e', 'l', 'l', 'o'});
  const fs::path further = Carrier(JapaneseItem(), "further.jpg");
  ASSERT_TRUE(Drop(&form_, {plain, further}));

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  ExpectBox(dialogs_.boxes[0], "File is not a Tamago file.", "Error", QMessageBox::Critical);
  EXPECT_EQ(shell_.copies, std::vector<fs::path>{further});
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

TEST_F(ShellHandOffTest, TheSupportPictureIsHiddenWithoutAnAddressAndOpensIt) {
  form_.show();
  EXPECT_FALSE(form_.supportPicture->isVisible());

  ScriptedDialogs dialogs;
  RecordingShell shell;
  const LinkAddresses links{QUrl("https://example.org/translate/"), QUrl("https://example.org/support")};
  MainWindow form(dialogs, shell, DefaultFileCalls(), links);
  form.show();
  QLabel* picture = form.supportPicture;
  ASSERT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->size(), QSize(100, 28));
  EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), QSize(100, 28));

  QTest::mouseClick(picture, Qt::LeftButton);
  EXPECT_EQ(shell.addresses, std::vector<QUrl>{links.support});
  // The translate base address is a setting too.
  form.load(Carrier(EnglishItem()));
  form.translateButton->click();
  ASSERT_EQ(shell.addresses.size(), 2u);
  EXPECT_EQ(shell.addresses[1].toString(), "https://example.org/translate/#ja/en/DOG");
}

}  // namespace
}  // namespace velmor
