#include "ui/shell_hand_offs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>

#include "ui/path_text.h"

namespace velmor {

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
  QProcess::startDetached(program, {FromPath(absolute)});
}

}  // namespace velmor
