// The one window: builds the widgets, forwards what the user does to the
// ItemEditor and draws each Screen it is given. The behaviour itself, what
// is shown, enabled, asked and told, is the editor's.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "editor/editor_view.h"
#include "item/file_layer.h"
#include "editor/item_editor.h"
#include "editor/link_addresses.h"
#include "qt/open_progress.h"
#include "qt/shell_hand_offs.h"
#include "qt/user_dialogs.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPoint;
class QMenuBar;
class QPushButton;

namespace velmor {

class ElidedLabel;

class MainWindow : public QWidget, private EditorView {
  Q_OBJECT

 public:
  MainWindow(UserDialogs& dialogs, ShellHandOffs& shell, const FileCalls& fileCalls = DefaultFileCalls(),
             const LinkAddresses& links = ConfiguredLinkAddresses(), QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up: opens `startupFile`, or asks for a file when there is none.
  void Start(const std::optional<std::filesystem::path>& startupFile) { editor_.Start(startupFile); }
  // Opens a file into the window; a failure is told in a box.
  void Load(const std::filesystem::path& path) { editor_.Load(path); }
  // Files dropped on the window, in the order the desktop gave them.
  void OpenDroppedFiles(const std::vector<std::filesystem::path>& files) { editor_.FilesDropped(files); }

  ItemEditor& Editor() { return editor_; }
  const ItemDocument& Document() const { return editor_.Document(); }
  // The window as the editor sees it, so tests can draw a Screen directly.
  EditorView& View() { return *this; }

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
  // The name in Latin letters: a caption and the reading itself.
  QLabel* readingLabel;
  ElidedLabel* readingText;

  QMenuBar* menuBar;
  QMenu* fileMenu;
  QAction* openAction;
  QAction* exitAction;
  QMenu* optionsMenu;
  QAction* japaneseAction;
  QAction* englishAction;
  QAction* forceMaxNameLengthAction;
  QAction* romajiInputAction;
  // F7 / F6 on the name's selection, or the whole name; also in the name box's menu.
  QAction* katakanaAction;
  QAction* hiraganaAction;
  QActionGroup* languageGroup;
  QAction* saveAction;  // Ctrl+S

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // What the editor asks of the window.
  void Show(const Screen& screen) override;
  void Tell(const Message& message) override;
  SaveChoice AskSaveChanges(const Message& question) override;
  ChangedFileChoice AskChangedFile(const Message& question) override;
  std::optional<std::filesystem::path> AskForFile(const std::filesystem::path& folder) override;
  void StartCopy(const std::filesystem::path& file) override;
  void OpenAddress(const std::string& address) override;
  bool ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) override;
  void EndReadProgress() override;
  void OpenPickerList(std::optional<int> entry) override;
  void FocusName() override;
  void Close() override;

  void BuildControls();
  void BuildMenu();
  void BuildPicker();
  void BuildSupportPicture();
  void ArrangeControls();
  void NameControlsForAssistiveTools();
  void ShowDescriptionsAsToolTips();
  void ConnectToEditor();

  void DrawTitle(const Screen& screen);
  void DrawName(const Screen& screen);
  void DrawReading(const Screen& screen);
  // Puts `text` into `box` by replacing only the part that differs.
  static void ReplaceDifferingPart(QLineEdit& box, const QString& text);
  // Undoes the box's last change, which the editor takes the place of; the
  // editor is not told.
  void TakeBackNameEdit();
  void DrawPicker(const Screen& screen);
  void PickCharacter();
  // F6 / F7 in the name box; true when the key was one of them.
  bool ConvertKanaKey(const QKeyEvent& key);
  void ConvertKana(bool katakana);
  // Ctrl+Z and its redo, in the name box or the picker: the name box's undo,
  // known to the editor as one; true when the key was one of them.
  bool UndoKey(const QKeyEvent& key);
  void UndoName();
  void RedoName();
  // An edit of the name box is about to come from the user's event: how,
  // and where the selection begins before it.
  void NoteNameEdit(NameEditKind how);
  void ShowNameMenu(const QPoint& where);

  // Drops: what a drag carries that the window takes, and taking it.
  static std::vector<std::filesystem::path> DroppedFiles(const QMimeData* data);
  bool AcceptFileDrag(QDropEvent* event);
  bool TakeFileDrop(QDropEvent* event);
  // The picker's list has the keyboard: arrow keys browse in place.
  void FollowPickerHighlight(int index);

  UserDialogs& dialogs_;
  ShellHandOffs& shell_;
  ItemEditor editor_;
  bool pickerKeyBrowsing_ = false;
  // The window puts a name into the box.
  bool drawingName_ = false;
  // An undo in the name box is under way, which the editor hears as one.
  bool undoingName_ = false;
  // The box's last change is being taken back; the editor already has its answer.
  bool takingBackNameEdit_ = false;
  // How the name box's next edit comes about, and where the box's selection
  // began before it (-1: not known).
  NameEditKind nameEditKind_ = NameEditKind::Typed;
  int nameEditFrom_ = -1;
  // What screen readers hear about the name box while there is no reading.
  QString nameDescription_;
  std::unique_ptr<OpenProgressDialog> openProgress_;
};

}  // namespace velmor
