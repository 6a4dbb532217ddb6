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

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1(UserDialogs& dialogs, ShellHandOffs& shell,
         const velmor::FileCalls& fileCalls = velmor::DefaultFileCalls(),
         const LinkAddresses& links = ConfiguredLinkAddresses(), QWidget* parent = nullptr);
  ~TForm1() override;

  // Start-up: opens `startupFile`, or asks for a file when there is none.
  void FormCreate(const std::optional<std::filesystem::path>& startupFile);
  // Opens a file into the window. Raises velmor::FileError when it cannot be read.
  void Load(const std::filesystem::path& path);
  // Files dropped on the window, in the order the desktop gave them: the first
  // opens here, each further one in a new copy of the program.
  void WMDropFiles(const std::vector<std::filesystem::path>& files);

  const velmor::ItemDocument& Document() const { return document_; }

  // The controls and the menu, public so tests drive them as a user would.
  QLabel* Label1;
  QLineEdit* TntEdit1;
  QPushButton* TranslateBtn;
  QLabel* Label2;
  QComboBox* TntComboBox1;
  QPushButton* RestoreBtn;
  QPushButton* RenameBtn;
  QLabel* SerialLabel;
  QLineEdit* SerialEdit;
  QLabel* CoffeeButton;

  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* Open1;
  QAction* Exit1;
  QMenu* Options1;
  QAction* Japanese1;
  QAction* English1;
  QAction* Forcemaxnamelength1;
  QActionGroup* LanguageGroup;
  QFileDialog* OpenDialog1;

 public Q_SLOTS:
  void TntEdit1Change();
  void TntComboBox1Change();
  void TranslateBtnClick();
  void CoffeeButtonClick();
  void RenameBtnClick();
  void RestoreBtnClick();
  void Forcemaxnamelength1Click();
  void Open1Click();
  void Exit1Click();
  // The close request: runs the unsaved-changes prompt; true when the window may close.
  bool FormCloseQuery();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void BuildOpenDialog();
  void BuildPicker();
  void BuildSupportPicture();
  void ArrangeControls();

  // Runs a handler; a file failure it raises is reported and the program goes on.
  void Guarded(const std::function<void()>& handler);
  void ReportFailure(const QString& text);
  QMessageBox::StandardButton Show(const MessageBoxSpec& box);

  void ClearWindow();
  void ShowFields(const velmor::ItemFields& fields);
  void SetButtonsDirty(bool dirty);
  // The unsaved-changes prompt; true when the action it guards may go on.
  bool UnsavedChangesPrompt();
  void FormActivate();
  void FormClose();

  // Drops: what a drag carries that the window takes, and taking it.
  static std::vector<std::filesystem::path> DroppedFiles(const QMimeData* data);
  bool AcceptFileDrag(QDropEvent* event);
  bool TakeFileDrop(QDropEvent* event);
  // The picker's list has the keyboard: arrow keys browse in place.
  void PickerHighlighted(int index);

  UserDialogs& dialogs_;
  ShellHandOffs& shell_;
  LinkAddresses links_;
  velmor::ItemDocument document_;
  std::unique_ptr<NameBoxLimit> nameLimit_;
  bool pickerKeyBrowsing_ = false;
};
