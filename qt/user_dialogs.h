// The modal boxes and the open dialog the window shows, behind one seam so
// tests can answer them and see exactly what the user would have seen.
#pragma once

#include <QMessageBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <optional>

class QFileDialog;
class QWidget;

namespace velmor {

class FileChooserDialog;

// What one box shows and answers, in the words of the interface language.
struct MessageBoxContent {
  QString text;
  // Said beneath the text, smaller; none when empty.
  QString informativeText;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  // The button that has the focus, and what Escape or closing the box answers.
  QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
  QMessageBox::StandardButton escapeButton = QMessageBox::Ok;
  // Buttons that say what they do instead of their standard text.
  QList<QPair<QMessageBox::StandardButton, QString>> buttonTexts;
};

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Shows a modal box owned by `owner` and returns the button the user chose;
  // a box closed any other way answers its escape button.
  virtual QMessageBox::StandardButton ShowMessage(QWidget* owner, const MessageBoxContent& box) = 0;
  // Runs the prepared open dialog; the chosen file's URL, or nothing when cancelled.
  virtual std::optional<QUrl> RunOpenDialog(QFileDialog& dialog) = 0;
  // Whether the open dialog is the desktop's own; where it is not, the
  // window shows its own dialog instead of Qt's.
  virtual bool DesktopHasOpenDialog() = 0;
  // Runs the window's own open dialog; the chosen file, or nothing when cancelled.
  virtual std::optional<std::filesystem::path> RunFileChooser(FileChooserDialog& dialog) = 0;
};

// QMessageBox sizes itself to its text, so a short text left the caption cut
// short in the title bar; this keeps the box wide enough for it.
void KeepCaptionWhole(QMessageBox& box);

// Fills a box as `box` says, as ShowMessage shows it. Buttons given texts of
// their own carry no standard icon (Discard's, a bin, is no picture of
// Reload), and the icon is drawn for the box's pixel density, where
// QMessageBox draws it at one pixel a pixel and scales it up, blurred.
void PrepareMessageBox(QMessageBox& message, const MessageBoxContent& box);

// The real boxes and dialog. A box or dialog whose owner is shown but not yet
// on screen waits for it.
class QtUserDialogs : public UserDialogs {
 public:
  QMessageBox::StandardButton ShowMessage(QWidget* owner, const MessageBoxContent& box) override;
  std::optional<QUrl> RunOpenDialog(QFileDialog& dialog) override;
  bool DesktopHasOpenDialog() override;
  std::optional<std::filesystem::path> RunFileChooser(FileChooserDialog& dialog) override;
};

}  // namespace velmor
