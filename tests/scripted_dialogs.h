// A UserDialogs for window tests: answers each box and the open dialog from a
// script and records what the user would have seen.
#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "qt/file_chooser_dialog.h"
#include "qt/user_dialogs.h"

namespace velmor::testing {

// The URL a file manager or a file dialog hands over for a file: on POSIX
// its name's bytes, percent-escaped, whatever their encoding.
inline QUrl FileUrl(const std::filesystem::path& path) {
#ifdef _WIN32
  return QUrl::fromLocalFile(QString::fromStdWString(path.native()));
#else
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path.native()).toPercentEncoding("/"),
                           QUrl::StrictMode);
#endif
}

struct OpenDialogSeen {
  QString title;
  QStringList filters;
  QString selectedFilter;
  QString defaultSuffix;
  QFileDialog::FileMode fileMode;
  QFileDialog::AcceptMode acceptMode;
  QString folder;
  QWidget* owner;
  QStringList selectedFiles;  // what the dialog starts on
};

class ScriptedDialogs : public UserDialogs {
 public:
  QMessageBox::StandardButton ShowMessage(QWidget* owner, const MessageBoxContent& box) override {
    boxes.push_back(box);
    owners.push_back(owner);
    if (whileShown) whileShown(box);
    if (!answers.empty()) {
      const auto answer = answers.front();
      answers.pop_front();
      return answer;
    }
    // Unscripted: the box is dismissed, which answers its escape button.
    return box.escapeButton;
  }

  std::optional<QUrl> RunOpenDialog(QFileDialog& dialog) override {
    dialogs.push_back({dialog.windowTitle(), dialog.nameFilters(), dialog.selectedNameFilter(), dialog.defaultSuffix(),
                       dialog.fileMode(), dialog.acceptMode(), dialog.directory().absolutePath(),
                       dialog.parentWidget(), dialog.selectedFiles()});
    lastDialog = &dialog;
    if (chosenFiles.empty()) return std::nullopt;
    const auto chosen = chosenFiles.front();
    chosenFiles.pop_front();
    if (!chosen) return std::nullopt;
    return FileUrl(*chosen);
  }

  bool DesktopHasOpenDialog() override { return desktopOpenDialog; }

  // The window's own dialog is real: it is shown, and `whileChoosing` works
  // it as a user would; what it chose when that is done is the answer.
  std::optional<std::filesystem::path> RunFileChooser(FileChooserDialog& dialog) override {
    choosers.push_back({dialog.windowTitle(), dialog.Chooser().Folder(), dialog.parentWidget()});
    dialog.show();
    if (whileChoosing) whileChoosing(dialog);
    const bool accepted = dialog.result() == QDialog::Accepted;
    dialog.reject();
    if (!accepted) return std::nullopt;
    return dialog.Chosen();
  }

  struct ChooserSeen {
    QString title;
    std::filesystem::path folder;
    QWidget* owner;
  };

  std::deque<QMessageBox::StandardButton> answers;
  std::deque<std::optional<std::filesystem::path>> chosenFiles;  // nothing: the dialog is cancelled
  std::function<void(const MessageBoxContent&)> whileShown;
  std::vector<MessageBoxContent> boxes;
  std::vector<QWidget*> owners;
  std::vector<OpenDialogSeen> dialogs;
  QPointer<QFileDialog> lastDialog;  // null once the dialog is gone
  // Whether the desktop has its own open dialog; where not, the window's own runs.
  bool desktopOpenDialog = true;
  std::function<void(FileChooserDialog&)> whileChoosing;
  std::vector<ChooserSeen> choosers;
};

}  // namespace velmor::testing
