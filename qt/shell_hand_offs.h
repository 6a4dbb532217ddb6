// Work the window hands to the desktop: opening a web address in the user's
// browser and starting another copy of this program on a file. Behind one seam
// so tests see the exact address and argument without a browser or a window.
#pragma once

#include <QString>
#include <QUrl>
#include <filesystem>

namespace velmor {

class ShellHandOffs {
 public:
  virtual ~ShellHandOffs() = default;
  // Failures are not reported: the desktop shows its own message, if any.
  virtual void OpenAddress(const QUrl& address) = 0;
  // Starts a detached copy of the program with `file` as its one argument.
  virtual void StartCopy(const std::filesystem::path& file) = 0;
};

class DesktopShell : public ShellHandOffs {
 public:
  // `program` is what StartCopy runs; empty means this program's own executable.
  explicit DesktopShell(QString program = {});

  void OpenAddress(const QUrl& address) override;
  void StartCopy(const std::filesystem::path& file) override;

 private:
  QString program_;
};

}  // namespace velmor
