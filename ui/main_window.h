// The one window: shows the item of one carrier file and lets the user edit
// its name, serial and language, save them and restore the loaded values.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "file_layer.h"
#include "item_document.h"
#include "link_addresses.h"
#include "name_box_limit.h"
#include "open_progress.h"
#include "shell_hand_offs.h"
#include "user_dialogs.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QMenuBar;
class QPushButton;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow(UserDialogs& dialogs, ShellHandOffs& shell,
             const velmor::FileCalls& fileCalls = velmor::DefaultFileCalls(),
             const LinkAddresses& links = ConfiguredLinkAddresses(), QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up: opens `startupFile`, or asks for a file when there is none.
  void start(const std::optional<std::filesystem::path>& startupFile);
  // Opens a file into the window. Raises velmor::FileError when it cannot be read.
  // A long open shows a progress dialog with Cancel; while it runs, further
  // opens are ignored.
  void load(const std::filesystem::path& path);
  // Files dropped on the window, in the order the desktop gave them: the first
  // opens here, each further one in a new copy of the program.
  void openDroppedFiles(const std::vector<std::filesystem::path>& files);

  const velmor::ItemDocument& document() const { return m_document; }
  // The progress dialog of a long open, so tests can drive it and its clock.
  OpenProgressDialog& openProgress() { return *m_openProgress; }

  // The controls and the menu, public so tests drive them as a user would.
  QLabel* nameLabel;
  QLineEdit* nameEdit;
  QPushButton* translateButton;
  QLabel* characterLabel;
  QComboBox* characterPicker;
  QPushButton* restoreButton;
  QPushButton* saveButton;
  QLabel* serialLabel;
  QLineEdit* serialEdit;
  QLabel* supportPicture;

  QMenuBar* menuBar;
  QMenu* fileMenu;
  QAction* openAction;
  QAction* exitAction;
  QMenu* optionsMenu;
  QAction* japaneseAction;
  QAction* englishAction;
  QAction* forceMaxNameLengthAction;
  QActionGroup* languageGroup;
  QFileDialog* openDialog;

 public Q_SLOTS:
  void updateDirtyState();
  void placePickedCharacter();
  void openTranslation();
  void openSupportPage();
  void save();
  void restore();
  void rereadWithForcedLength();
  void openFile();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  void buildOpenDialog();
  void buildPicker();
  void buildSupportPicture();
  void arrangeControls();

  // Runs a handler; a file failure it raises is reported and the program goes on.
  void runGuarded(const std::function<void()>& handler);
  void reportFailure(const QString& text);
  QMessageBox::StandardButton showMessage(const MessageBoxSpec& box);

  void clearWindow();
  void showFields(const velmor::ItemFields& fields);
  void setButtonsDirty(bool dirty);
  // The unsaved-changes prompt; true when the action it guards may go on.
  bool confirmUnsavedChanges();

  // Drops: what a drag carries that the window takes, and taking it.
  static std::vector<std::filesystem::path> droppedFiles(const QMimeData* data);
  bool acceptFileDrag(QDropEvent* event);
  bool takeFileDrop(QDropEvent* event);
  // The picker's list has the keyboard: arrow keys browse in place.
  void followPickerHighlight(int index);

  UserDialogs& m_dialogs;
  ShellHandOffs& m_shell;
  LinkAddresses m_links;
  velmor::ItemDocument m_document;
  std::unique_ptr<NameBoxLimit> m_nameLimit;
  bool m_pickerKeyBrowsing = false;
  std::unique_ptr<OpenProgressDialog> m_openProgress;
  // A load is under way; its progress dialog lets events in meanwhile.
  bool m_loading = false;
  bool m_closeWhenLoaded = false;
};
