// The window's own open dialog, for desktops without one of their own: Qt's
// widget dialog leaves out every name that is not UTF-8, this one lists a
// folder by its bytes. What it lists and where it goes is the editor's
// FileChooser; this draws it and forwards clicks and keys.
#pragma once

#include <QDialog>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "editor/file_chooser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmor {

class ElidedLabel;

class FileChooserDialog : public QDialog {
  Q_OBJECT

 public:
  FileChooserDialog(QWidget* owner, const std::filesystem::path& folder);

  // The file chosen, once the dialog is accepted.
  const std::optional<std::filesystem::path>& Chosen() const { return chosen_; }
  const FileChooser& Chooser() const { return chooser_; }

  ElidedLabel* folderLabel;
  QPushButton* upButton;
  QListWidget* entryList;
  QLabel* problemLabel;
  QLineEdit* nameBox;
  QComboBox* typeBox;
  QPushButton* openButton;
  QPushButton* cancelButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Draw(std::size_t selected);
  void ActivateCurrent();
  void OpenTyped();
  // Whether a choice was made, which ends the dialog; else what is shown changed.
  void Follow(std::optional<std::filesystem::path> chosen);
  void GoUp();

  FileChooser chooser_;
  std::optional<std::filesystem::path> chosen_;
};

}  // namespace velmor
