// Starts a real process the way a dropped file starts a new copy of the
// window, with a small stand-in program, and checks what arrives in its argv.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <string>

#include "qt/path_text.h"
#include "qt/shell_hand_offs.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

// The bytes the stand-in received, once it has run.
QByteArray ArgumentsSeenFor(const fs::path& dropped) {
  testing::TempDir dir;
  const fs::path received = dir.path() / "received";
  EXPECT_TRUE(qputenv("VELMOR_ECHO_OUT", QByteArray::fromStdString(received.native())));
  DesktopShell shell(QStringLiteral(VELMOR_ARGUMENT_ECHO_PATH));
  shell.StartCopy(dropped);
  const bool started = QTest::qWaitFor([&] { return fs::exists(received); }, 10000);
  qunsetenv("VELMOR_ECHO_OUT");
  if (!started) return "the copy did not start";
  QFile file(FromPath(received));
  if (!file.open(QIODevice::ReadOnly)) return "unreadable";
  return file.readAll();
}

TEST(CopyStart, TheDroppedPathArrivesWholeAsTheOneArgument) {
  testing::TempDir dir;
  // Spaces, quotes and kana; and a name that is not UTF-8, whose bytes text
  // would lose.
  for (const char* name : {"たまご it's a \"quoted\"  name & 100%.jpg", "caf\xe9.jpg"}) {
    SCOPED_TRACE(name);
    const fs::path dropped = dir.Write(name, {0xFF, 0xD8});
    EXPECT_EQ(ArgumentsSeenFor(dropped), QByteArray("1\n") + QByteArray::fromStdString(dropped.native()) + QByteArray(1, '\0'));
  }
}

}  // namespace
}  // namespace velmor
