#include "main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <iterator>
#include <system_error>
#include <utility>

#include "app_icon.h"
#include "app_identity.h"
#include "file_error.h"
#include "path_text.h"
#include "picker_placement.h"
#include "serial_text.h"

MainWindow::MainWindow(UserDialogs& dialogs, ShellHandOffs& shell, const velmor::FileCalls& fileCalls,
                       const LinkAddresses& links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs),
      m_shell(shell),
      m_links(links),
      m_document(fileCalls),
      m_openProgress(std::make_unique<OpenProgressDialog>(*this)) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(AppTitle());
  setWindowIcon(AppIcon());
  buildControls();
  buildMenu();
  buildPicker();
  buildSupportPicture();
  arrangeControls();
  nameControlsForAssistiveTools();
  setAcceptDrops(true);
  for (QLineEdit* box : {nameEdit, serialEdit, characterPicker->lineEdit()}) box->installEventFilter(this);

  connect(nameEdit, &QLineEdit::textChanged, this, &MainWindow::updateDirtyState);
  connect(serialEdit, &QLineEdit::textChanged, this, &MainWindow::updateDirtyState);
  connect(japaneseAction, &QAction::triggered, this, &MainWindow::updateDirtyState);
  connect(englishAction, &QAction::triggered, this, &MainWindow::updateDirtyState);
  connect(saveButton, &QPushButton::clicked, this, &MainWindow::save);
  connect(restoreButton, &QPushButton::clicked, this, &MainWindow::restore);
  connect(forceMaxNameLengthAction, &QAction::triggered, this, &MainWindow::rereadWithForcedLength);
  connect(openAction, &QAction::triggered, this, &MainWindow::openFile);
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  connect(translateButton, &QPushButton::clicked, this, &MainWindow::openTranslation);
}

MainWindow::~MainWindow() = default;

void MainWindow::start(const std::optional<std::filesystem::path>& startupFile) {
  runGuarded([&] {
    if (startupFile) {
      load(*startupFile);
      return;
    }
    if (const auto chosen = askForFile()) load(*chosen);
  });
}

std::optional<std::filesystem::path> MainWindow::askForFile() {
  // A fresh dialog each time: nothing is built before the user asks, and its
  // file-name completion popup goes with it when it closes.
  QFileDialog dialog(this, tr("Open file"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({tr("JPEG images;TXT files (*.jpg *.txt)"), tr("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("jpg"));
  dialog.setDirectory(openDialogFolder());
  const auto chosen = m_dialogs.RunOpenDialog(dialog);
  if (!chosen) return std::nullopt;
  return ToPath(*chosen);
}

QString MainWindow::openDialogFolder() const {
  if (m_document.FileSize() == 0) return QDir::homePath();
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(m_document.FilePath(), error);
  if (error) return QDir::homePath();
  return FromPath(file.parent_path());
}

void MainWindow::load(const std::filesystem::path& path) {
  // Nothing the progress dialog lets through may start another open meanwhile.
  if (m_loading) return;
  m_loading = true;
  const auto loaded = qScopeGuard([this] {
    m_loading = false;
    // Closing the window cancelled the open; now it can close.
    if (std::exchange(m_closeWhenLoaded, false)) {
      QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
  });
  clearWindow();
  const velmor::OpenResult opened = m_openProgress->open(m_document, path);
  // The user cancelled: the window stays empty, as after a failed open, and
  // there is nothing to tell them.
  if (opened == velmor::OpenResult::Cancelled) return;
  if (opened == velmor::OpenResult::NotAnItemFile) {
    showMessage({tr("File is not a Tamago file."), tr("Error"), QMessageBox::Critical, QMessageBox::Ok});
    return;
  }
  showFields(m_document.GetName(forceMaxNameLengthAction->isChecked()));
}

void MainWindow::clearWindow() {
  japaneseAction->setChecked(true);
  nameEdit->clear();
  clearPicker();
  serialEdit->clear();
  for (QWidget* control : std::initializer_list<QWidget*>{nameEdit, serialEdit, characterPicker, translateButton,
                                                          restoreButton, saveButton}) {
    control->setEnabled(false);
  }
  japaneseAction->setEnabled(false);
  englishAction->setEnabled(false);
}

void MainWindow::showFields(const velmor::ItemFields& fields) {
  serialLabel->setVisible(fields.serialShown);
  serialEdit->setVisible(fields.serialShown);
  if (fields.serialShown) serialEdit->setText(QString::fromStdString(fields.serialText));
  (fields.japanese ? japaneseAction : englishAction)->setChecked(true);
  m_nameLimit->Set(fields.nameLimit);
  nameEdit->setText(QString::fromStdU16String(fields.name));
  clearPicker();
  for (QWidget* control : std::initializer_list<QWidget*>{nameEdit, serialEdit, characterPicker, translateButton}) {
    control->setEnabled(true);
  }
  japaneseAction->setEnabled(fields.languageSelectable);
  englishAction->setEnabled(fields.languageSelectable);
  // What is shown now equals the baseline; this settles Restore and Save even
  // when no box text actually changed.
  updateDirtyState();
}

void MainWindow::openDroppedFiles(const std::vector<std::filesystem::path>& files) {
  if (files.empty() || m_loading) return;
  // A drop replaces the item shown, so unsaved edits get the same question as File > Open.
  if (!confirmUnsavedChanges()) return;
  bool opened = false;
  runGuarded([&] {
    load(files.front());
    opened = true;
  });
  // A first file that cannot be read ends the drop; one without a record does not.
  if (!opened) return;
  for (auto further = std::next(files.begin()); further != files.end(); ++further) m_shell.StartCopy(*further);
}

std::vector<std::filesystem::path> MainWindow::droppedFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(ToPath(url.toLocalFile()));
  }
  return files;
}

bool MainWindow::acceptFileDrag(QDropEvent* event) {
  if (droppedFiles(event->mimeData()).empty()) return false;
  event->acceptProposedAction();
  return true;
}

bool MainWindow::takeFileDrop(QDropEvent* event) {
  auto files = droppedFiles(event->mimeData());
  if (files.empty()) return false;
  event->acceptProposedAction();
  // Let the desktop finish the drag before any prompt or box comes up; the
  // program the files came from would otherwise wait on our answer.
  QMetaObject::invokeMethod(
      this, [this, files = std::move(files)] { openDroppedFiles(files); }, Qt::QueuedConnection);
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { acceptFileDrag(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { acceptFileDrag(event); }

void MainWindow::dropEvent(QDropEvent* event) { takeFileDrop(event); }

void MainWindow::setButtonsDirty(bool dirty) {
  restoreButton->setEnabled(dirty);
  saveButton->setEnabled(dirty);
}

void MainWindow::updateDirtyState() {
  if (m_document.FileSize() == 0) return;
  m_nameLimit->Set(japaneseAction->isChecked() ? m_document.MaxNameLen() : m_document.MaxNameLenEnglish());
  const bool clean = nameEdit->text().toStdU16String() == m_document.OrigName() &&
                     velmor::ParseSerial(serialEdit->text().toStdString()).value_or(0) == m_document.OrigSerial() &&
                     japaneseAction->isChecked() == m_document.OrigJapanese();
  setButtonsDirty(!clean);
}

void MainWindow::placePickedCharacter() {
  const auto placed = PlacePickedCharacter({nameEdit->text(), nameEdit->cursorPosition()}, nameEdit->maxLength(),
                                           characterPicker->currentText());
  if (!placed) return;
  // Setting the text runs updateDirtyState, so Restore and Save follow each pick.
  nameEdit->setText(placed->text);
  nameEdit->setCursorPosition(placed->caret);
}

void MainWindow::clearPicker() {
  // A character left over from the last name would read as part of this one.
  // An empty pick places nothing, so the name stays as just set.
  characterPicker->setCurrentIndex(-1);
  characterPicker->clearEditText();
}

void MainWindow::followPickerHighlight(int index) {
  // The mouse only points at entries; arrow keys choose them as they go, so
  // each candidate shows in the name at once.
  if (m_pickerKeyBrowsing) characterPicker->setCurrentIndex(index);
}

void MainWindow::openTranslation() { m_shell.OpenAddress(TranslationAddress(m_links.translate, nameEdit->text())); }

void MainWindow::openSupportPage() { m_shell.OpenAddress(m_links.support); }

void MainWindow::save() {
  runGuarded([this] {
    if (m_document.FileSize() == 0) return;
    const auto outcome = m_document.Save(
        nameEdit->text().toStdU16String(), serialEdit->text().toStdString(), englishAction->isChecked(),
        [this](const std::string& serialText) { serialEdit->setText(QString::fromStdString(serialText)); });
    if (outcome.result == velmor::SaveResult::Illegal) {
      showMessage({tr("Item name contains illegal characters."), tr("Error"), QMessageBox::Critical, QMessageBox::Ok});
      return;
    }
    showMessage({tr("Item renamed successfully."), tr("Information"), QMessageBox::Information, QMessageBox::Ok});
    setButtonsDirty(false);
  });
}

void MainWindow::restore() {
  if (m_document.FileSize() == 0) return;
  const bool japanese = m_document.OrigJapanese();
  (japanese ? japaneseAction : englishAction)->setChecked(true);
  m_nameLimit->Set(japanese ? m_document.MaxNameLen() : m_document.MaxNameLenEnglish());
  nameEdit->setText(QString::fromStdU16String(m_document.OrigName()));
  clearPicker();
  serialEdit->setText(QString::number(m_document.OrigSerial()));
  setButtonsDirty(false);
}

void MainWindow::rereadWithForcedLength() {
  // The check mark has already toggled; without an item it only affects the next open.
  if (m_document.FileSize() == 0) return;
  showFields(m_document.GetName(forceMaxNameLengthAction->isChecked()));
}

void MainWindow::openFile() {
  if (m_loading) return;
  runGuarded([this] {
    if (!confirmUnsavedChanges()) return;
    const auto chosen = askForFile();
    if (!chosen) return;
    load(*chosen);
    // Back to typing the name, whatever had the focus before the dialog.
    if (nameEdit->isEnabled()) nameEdit->setFocus(Qt::OtherFocusReason);
  });
}

bool MainWindow::confirmUnsavedChanges() {
  if (!saveButton->isEnabled()) return true;
  const auto answer = showMessage({tr("Item name was changed. Do you want to save?"), tr("Warning"),
                                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
  switch (answer) {
    case QMessageBox::Yes:
      save();
      // An illegal name or a failed save leaves Save enabled: stay put.
      return !saveButton->isEnabled();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_loading) {
    // The document is being filled: stop the read first, close once it is over.
    m_openProgress->cancel();
    m_closeWhenLoaded = true;
    event->ignore();
    return;
  }
  if (!confirmUnsavedChanges()) {
    event->ignore();
    return;
  }
  m_document.Release();
  event->accept();
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) raise();
  return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == characterPicker->view() || watched == characterPicker->view()->viewport()) {
    if (event->type() == QEvent::KeyPress) m_pickerKeyBrowsing = true;
    if (event->type() == QEvent::MouseMove) m_pickerKeyBrowsing = false;
  } else if (watched == supportPicture && event->type() == QEvent::MouseButtonRelease) {
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() == Qt::LeftButton && supportPicture->rect().contains(click->position().toPoint())) {
      openSupportPage();
      return true;
    }
  } else if (watched == nameEdit || watched == serialEdit || watched == characterPicker->lineEdit()) {
    // Files dropped on a box open like files dropped anywhere else on the
    // window; dragged text still goes into the box.
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
        return acceptFileDrag(static_cast<QDropEvent*>(event));
      case QEvent::Drop:
        return takeFileDrop(static_cast<QDropEvent*>(event));
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::runGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const velmor::FileError& error) {
    const std::string text = velmor::ReportText(error);
    reportFailure(QCoreApplication::translate("FileError", text.c_str()));
  }
}

void MainWindow::reportFailure(const QString& text) {
  showMessage({text, AppTitle(), QMessageBox::Critical, QMessageBox::Ok});
}

QMessageBox::StandardButton MainWindow::showMessage(const MessageBoxSpec& box) {
  return m_dialogs.ShowMessage(this, box);
}
