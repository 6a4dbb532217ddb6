// Starts a real process the way a dropped file starts a new copy of the
// window, with a small stand-in program, and checks what arrives in its argv.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <string>

#include "ui/path_text.h"
#include "ui/shell_hand_offs.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

TEST(CopyStart, APathWithSpacesQuotesAndKanaArrivesWholeAsTheOneArgument) {
  testing::TempDir dir;
  const fs::path received = dir.path() / "received";
  ASSERT_TRUE(qputenv("VELMOR_ECHO_OUT", QFile::encodeName(FromPath(received))));

  const fs::path dropped = dir.Write("たまご it's a \"quoted\"  name & 100%.jpg", {0xFF, 0xD8});
  DesktopShell shell(QStringLiteral(VELMOR_ARGUMENT_ECHO_PATH));
  shell.StartCopy(dropped);

  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(received); }, 10000)) << "the copy did not start";
  QFile file(FromPath(received));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray seen = file.readAll();
  EXPECT_EQ(seen, QByteArray("1\n") + QFile::encodeName(FromPath(dropped)) + QByteArray(1, '\0'));
  qunsetenv("VELMOR_ECHO_OUT");
}

}  // namespace
}  // namespace velmor
