// The window's own open dialog, for desktops without one of their own: Qt's
// widget dialog leaves out every name that is not UTF-8, this one lists a
// folder by its bytes. The keyboard starts in "File name", where a name or
// path is typed (Tab completes it) and Enter opens it; the list takes the
// keyboard with Tab or a click. What it lists, where it goes and what a typed
// name does is the editor's FileChooser; this draws it and forwards clicks
// and keys.
#pragma once

#include <QDialog>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "editor/file_chooser.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmor {

class AnnouncedMessage;
class ElidedLabel;

class FileChooserDialog : public QDialog {
  Q_OBJECT

 public:
  // Starts in `folder`, on `openFile` (the file the window shows) when it is there.
  FileChooserDialog(QWidget* owner, const std::filesystem::path& folder, const std::filesystem::path& openFile = {});

  // The file chosen, once the dialog is accepted.
  const std::optional<std::filesystem::path>& Chosen() const { return chosen_; }
  const FileChooser& Chooser() const { return chooser_; }

  ElidedLabel* folderLabel;
  QPushButton* upButton;
  QListWidget* entryList;
  AnnouncedMessage* messageLabel;
  QLineEdit* nameBox;
  QComboBox* typeBox;
  QPushButton* openButton;
  QPushButton* cancelButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The folder's entries with `selected` current (none where the folder has
  // no such entry), and its message.
  void Draw(std::optional<std::size_t> selected);
  void DrawMessage();
  std::optional<std::size_t> SelectedEntry() const;
  void ActivateCurrent();
  void OpenTyped();
  // Tab in "File name"; false when there was nothing to complete.
  bool CompleteTyped();
  // A choice ends the dialog; a new folder empties "File name".
  void Follow(std::optional<std::filesystem::path> chosen, bool enteredFolder);
  void GoUp();
  // The user moved through the list (not the dialog drawing it).
  void EntryMovedTo(int row);

  FileChooser chooser_;
  std::optional<std::filesystem::path> chosen_;
  bool drawing_ = false;
};

}  // namespace velmor
