// Tests of the progress dialog a long open shows, and of the window's events
// while it is up. When it shows is the editor's rule (tested in
// item_editor_test.cpp); here every read of the file moves a clock of the
// test's own, so a "slow" open takes no real time, and whatever the user does
// while the dialog is up is done from inside a read, where the dialog's event
// processing would deliver it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaObject>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/main_window.h"
#include "qt/path_text.h"
#include "item/record_read.h"
#include "tests/window_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// A record past many buffer fills.
RecordBuilder BigItem() { return JapaneseItem().Prefix(8 * kReadBufferSize); }

QProgressDialog* ProgressDialogOf(const MainWindow& form) { return form.findChild<QProgressDialog*>(); }

bool Showing(const MainWindow& form) {
  const QProgressDialog* dialog = ProgressDialogOf(form);
  return dialog != nullptr && dialog->isVisible();
}

// A window whose file reads each take `readMs` on a clock of the test's own.
struct TimedWindow {
  explicit TimedWindow(std::int64_t readMs) {
    form.Editor().SetClock([this] { return now; });
    calls.beforeRead = [this, readMs] {
      now += readMs;
      ++reads;
      if (Showing(form)) ++readsWhileShown;
      if (duringRead) duringRead();
    };
  }

  std::int64_t now = 0;
  int reads = 0;
  int readsWhileShown = 0;
  std::function<void()> duringRead;
  ScriptedCalls calls;
  ScriptedDialogs dialogs;
  RecordingShell shell;
  MainWindow form{dialogs, shell, calls};
};

TEST_F(WindowTest, TheProgressDialogComesUpOnlyWhenAnOpenRunsLongWithMoreLeftToRead) {
  struct Case {
    const char* what;
    RecordBuilder record;
    std::int64_t readMs;
    bool shown;
  };
  const std::vector<Case> cases = {
      // When the dialog comes up is the editor's rule (LongOpenTest); here,
      // that it is drawn, and not even made when it is not needed.
      {"big file, fast reads", BigItem(), 10, false},
      {"big file, slow reads", BigItem(), 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimedWindow window(c.readMs);
    window.form.show();
    const fs::path path = Carrier(c.record, std::string(c.what) + ".jpg");
    window.duringRead = [&] {
      if (!Showing(window.form)) return;
      const QProgressDialog* dialog = ProgressDialogOf(window.form);
      EXPECT_EQ(dialog->windowTitle(), "Velmor v1.5");
      EXPECT_EQ(dialog->labelText(), "Opening " + FromPath(path.filename()) + "…");
      ASSERT_NE(dialog->findChild<QProgressBar*>(), nullptr);
      EXPECT_EQ(dialog->findChild<QProgressBar*>()->accessibleName(), dialog->labelText()) << "said with the bar";
      EXPECT_EQ(dialog->parentWidget(), &window.form);
      EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
      EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
      EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "closing it cancels";
      EXPECT_GT(dialog->value(), 0);
      EXPECT_LT(dialog->value(), dialog->maximum());
    };

    window.form.Load(path);

    EXPECT_GT(window.reads, 0);
    EXPECT_EQ(window.readsWhileShown > 0, c.shown);
    if (c.shown) {
      ASSERT_NE(ProgressDialogOf(window.form), nullptr);
      EXPECT_FALSE(ProgressDialogOf(window.form)->isVisible()) << "taken down when the open is over";
      // QProgressDialog brings itself up on a timer of its own; it must not.
      for (const QTimer* timer : ProgressDialogOf(window.form)->findChildren<QTimer*>()) {
        EXPECT_FALSE(timer->isActive());
      }
    } else {
      EXPECT_EQ(ProgressDialogOf(window.form), nullptr) << "never even made";
    }
    EXPECT_TRUE(window.dialogs.boxes.empty());
    EXPECT_EQ(window.form.nameEdit->text(), kTamagoName);
  }
}

TEST_F(WindowTest, TheProgressDialogStaysCentredOnTheWindowWithTheProgramsIcon) {
  TimedWindow window(200);
  MainWindow& form = window.form;
  form.show();
  form.move(40, 30);
  QCoreApplication::processEvents();
  const auto centred = [&form](const QWidget* dialog) {
    return (dialog->frameGeometry().center() - form.frameGeometry().center()).manhattanLength() <= 2;
  };
  bool checked = false;
  window.duringRead = [&] {
    if (!Showing(form) || checked) return;
    checked = true;
    const QProgressDialog* dialog = ProgressDialogOf(form);
    EXPECT_TRUE(centred(dialog));
    EXPECT_FALSE(dialog->windowIcon().isNull());
    EXPECT_EQ(dialog->windowIcon().cacheKey(), form.windowIcon().cacheKey());
    // At start-up the window manager may place the window only now.
    form.move(300, 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(centred(dialog)) << "left where the window was";
  };
  form.Start(Carrier(BigItem(), "big.jpg"));
  EXPECT_TRUE(checked) << "the dialog never came up";
  EXPECT_EQ(form.nameEdit->text(), kTamagoName);
}

TEST_F(WindowTest, CancelInTheProgressDialogLeavesTheWindowEmptyAsAFailedOpenDoes) {
  TimedWindow window(200);
  MainWindow& form = window.form;
  form.show();
  form.Load(Carrier(EnglishItem(), "shown.jpg"));
  ASSERT_EQ(form.nameEdit->text(), "DOG");
  const fs::path big = Carrier(BigItem(), "big.jpg");
  const Bytes before = ReadBytes(big);
  int readsAfterCancel = -1;
  window.duringRead = [&] {
    if (readsAfterCancel >= 0) ++readsAfterCancel;
    if (!Showing(form) || readsAfterCancel >= 0) return;
    QPushButton* cancel = ProgressDialogOf(form)->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    readsAfterCancel = 0;
  };
  window.dialogs.chosenFiles.push_back(big);

  form.openAction->trigger();

  ASSERT_EQ(readsAfterCancel, 0) << "the read stops at the fill after Cancel";
  EXPECT_FALSE(Showing(form));
  EXPECT_TRUE(window.dialogs.boxes.empty()) << "the user asked for it; no box";
  testing::ExpectEmptyWindow(form);
  EXPECT_EQ(ReadBytes(big), before);
  EXPECT_TRUE(window.calls.written.empty());
  EXPECT_EQ(FilesIn(dir_.path()), (std::vector<std::string>{"big.jpg", "shown.jpg"}));

  // The next open runs as usual, and a quick one shows no dialog.
  window.duringRead = nullptr;
  window.readsWhileShown = 0;
  form.Load(dir_.path() / "shown.jpg");
  EXPECT_EQ(form.nameEdit->text(), "DOG");
  EXPECT_EQ(window.readsWhileShown, 0);
}

TEST_F(WindowTest, NothingThatHappensWhileTheProgressDialogIsUpStartsAnotherOpen) {
  TimedWindow window(200);
  MainWindow& form = window.form;
  form.show();
  const fs::path big = Carrier(BigItem(), "big.jpg");
  const fs::path other = Carrier(EnglishItem(), "other.jpg");
  window.dialogs.chosenFiles.push_back(other);
  bool acted = false;
  window.duringRead = [&] {
    if (!Showing(form) || acted) return;
    acted = true;
    form.openAction->trigger();
    form.Load(other);
    form.OpenDroppedFiles({other, other});
    // A drop taken just before; it arrives while the dialog lets events in.
    QMetaObject::invokeMethod(&form, [&] { form.OpenDroppedFiles({other}); }, Qt::QueuedConnection);
  };

  form.Load(big);

  ASSERT_TRUE(acted);
  EXPECT_GT(window.readsWhileShown, 1) << "the queued drop had its chance";
  EXPECT_EQ(form.Document().FilePath(), big);
  EXPECT_EQ(form.nameEdit->text(), kTamagoName);
  EXPECT_TRUE(window.dialogs.dialogs.empty()) << "no open dialog came up";
  EXPECT_TRUE(window.dialogs.boxes.empty());
  EXPECT_TRUE(window.shell.copies.empty());
  ASSERT_EQ(window.calls.opened.size(), 1u);
  EXPECT_EQ(window.calls.opened[0].path, big);
}

TEST_F(WindowTest, ClosingTheWindowDuringALongOpenCancelsItAndThenCloses) {
  TimedWindow window(200);
  MainWindow& form = window.form;
  form.show();
  bool closedAtOnce = true;
  int readsAfterClose = -1;
  window.duringRead = [&] {
    if (readsAfterClose >= 0) ++readsAfterClose;
    if (!Showing(form) || readsAfterClose >= 0) return;
    closedAtOnce = form.close();
    readsAfterClose = 0;
  };

  form.Load(Carrier(BigItem()));

  ASSERT_EQ(readsAfterClose, 0) << "closing stops the read at the next fill";
  EXPECT_FALSE(closedAtOnce) << "not while the document is being filled";
  EXPECT_EQ(form.Document().FileSize(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000)) << "closed once the open was over";
  EXPECT_TRUE(window.dialogs.boxes.empty());
}

}  // namespace
}  // namespace velmor
