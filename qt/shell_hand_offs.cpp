#include "qt/shell_hand_offs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>

#ifndef _WIN32
#include <QFile>
#include <cerrno>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "qt/path_text.h"

namespace velmor {

namespace {

#ifndef _WIN32
// QProcess takes arguments as text and would hand a name that is not UTF-8
// over with U+FFFD in it, naming another file; here the copy gets the name's
// own bytes. Started as a grandchild, as QProcess::startDetached does, so no
// child is left to reap.
void StartDetached(const QString& program, const std::filesystem::path& file) {
  const std::string path = QFile::encodeName(program).toStdString();
  std::string argument = file.native();
  char* argv[] = {const_cast<char*>(path.c_str()), argument.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    // Between fork and exec only calls that are safe there.
    if (fork() == 0) {
      execv(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}
#endif

}  // namespace

DesktopShell::DesktopShell(QString program) : program_(std::move(program)) {}

void DesktopShell::OpenAddress(const QUrl& address) { QDesktopServices::openUrl(address); }

void DesktopShell::StartCopy(const std::filesystem::path& file) {
  // The executable's own path (not argv[0]), and the file as one list entry:
  // no shell sees it, so spaces, quotes and kana arrive whole. An absolute path
  // never starts with "-", so the copy's Qt never mistakes it for an option.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) absolute = file;
  const QString program = program_.isEmpty() ? QCoreApplication::applicationFilePath() : program_;
#ifdef _WIN32
  QProcess::startDetached(program, {FromPath(absolute)});
#else
  StartDetached(program, absolute);
#endif
}

}  // namespace velmor
