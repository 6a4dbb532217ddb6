// The one window: shows the item of one carrier file and lets the user edit
// its name, serial and language, save them and restore the loaded values.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "file_layer.h"
#include "item_document.h"
#include "name_box_limit.h"
#include "user_dialogs.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(UserDialogs& dialogs, const velmor::FileCalls& fileCalls = velmor::DefaultFileCalls(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // Start-up: opens `startupFile`, or asks for a file when there is none.
  void FormCreate(const std::optional<std::filesystem::path>& startupFile);
  // Opens a file into the window. Raises velmor::FileError when it cannot be read.
  void Load(const std::filesystem::path& path);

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

 private:
  void BuildControls();
  void BuildMenu();
  void BuildOpenDialog();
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

  UserDialogs& dialogs_;
  velmor::ItemDocument document_;
  std::unique_ptr<NameBoxLimit> nameLimit_;
};
