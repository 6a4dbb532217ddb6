#include "main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

#include "app_icon.h"
#include "app_identity.h"
#include "char_table.h"
#include "file_error.h"
#include "path_text.h"
#include "picker_list.h"
#include "picker_placement.h"
#include "serial_text.h"
#include "support_picture.h"

namespace {

// Widest character the name box may have to show, so a full name never scrolls.
int WidestTableCharacter(const QFontMetrics& metrics) {
  int widest = metrics.horizontalAdvance(QLatin1Char('W'));
  for (char16_t character : velmor::CharTable) {
    widest = std::max(widest, metrics.horizontalAdvance(QChar(character)));
  }
  return widest;
}

// Width of a line edit whose text area holds `textWidth` pixels.
int LineEditWidthFor(const QLineEdit& box, int textWidth) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
  // QLineEdit keeps a small margin on each side of its text and a caret.
  const QSize text(textWidth + 2 * 2 + 1, box.fontMetrics().height());
  return box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &box).width();
}

}  // namespace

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
  buildOpenDialog();
  buildPicker();
  buildSupportPicture();
  arrangeControls();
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

void MainWindow::buildControls() {
  const auto named = [](QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(QString::fromLatin1(name));
  };

  nameLabel = new QLabel(QStringLiteral("Item name :"), this);
  named(nameLabel, "nameLabel");

  nameEdit = new QLineEdit(this);
  named(nameEdit, "nameEdit");
  nameEdit->setMaxLength(9);
  nameEdit->setEnabled(false);
  m_nameLimit = std::make_unique<NameBoxLimit>(*nameEdit);

  translateButton = new QPushButton(QStringLiteral("&Google translate"), this);
  named(translateButton, "translateButton");
  translateButton->setEnabled(false);

  characterLabel = new QLabel(QStringLiteral("Character :"), this);
  named(characterLabel, "characterLabel");

  characterPicker = new QComboBox(this);
  named(characterPicker, "characterPicker");
  characterPicker->setEditable(true);
  characterPicker->setInsertPolicy(QComboBox::NoInsert);
  characterPicker->lineEdit()->setMaxLength(1);
  characterPicker->setMaxVisibleItems(16);
  characterPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  characterPicker->setMinimumContentsLength(2);
  characterPicker->setEnabled(false);

  restoreButton = new QPushButton(QStringLiteral("&Restore"), this);
  named(restoreButton, "restoreButton");
  restoreButton->setEnabled(false);

  saveButton = new QPushButton(QStringLiteral("&Save"), this);
  named(saveButton, "saveButton");
  saveButton->setEnabled(false);

  serialLabel = new QLabel(QStringLiteral("Serial :"), this);
  named(serialLabel, "serialLabel");

  serialEdit = new QLineEdit(QStringLiteral("0"), this);
  named(serialEdit, "serialEdit");
  serialEdit->setEnabled(false);

  // The support picture; it stays hidden while the build names no support page.
  supportPicture = new QLabel(this);
  named(supportPicture, "supportPicture");
  supportPicture->setFixedSize(100, 28);
  supportPicture->setCursor(Qt::PointingHandCursor);
  supportPicture->hide();

  // Room for the longest name in the widest characters, and for a 5-digit serial
  // with a sign, in whatever font and scale the desktop uses.
  nameEdit->setFixedWidth(LineEditWidthFor(*nameEdit, 12 * WidestTableCharacter(nameEdit->fontMetrics())));
  serialEdit->setFixedWidth(
      LineEditWidthFor(*serialEdit, serialEdit->fontMetrics().horizontalAdvance(QStringLiteral("-000000"))));

  setTabOrder(nameEdit, translateButton);
  setTabOrder(translateButton, characterPicker);
  setTabOrder(characterPicker, restoreButton);
  setTabOrder(restoreButton, saveButton);
  setTabOrder(saveButton, serialEdit);
}

void MainWindow::buildMenu() {
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));

  fileMenu = menuBar->addMenu(QStringLiteral("&File"));
  fileMenu->setObjectName(QStringLiteral("fileMenu"));
  openAction = fileMenu->addAction(QStringLiteral("&Open"));
  openAction->setObjectName(QStringLiteral("openAction"));
  openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  exitAction = fileMenu->addAction(QStringLiteral("E&xit"));
  exitAction->setObjectName(QStringLiteral("exitAction"));
  // Where the window manager does not close windows on Alt+F4 itself, this does.
  exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

  optionsMenu = menuBar->addMenu(QStringLiteral("&Options"));
  optionsMenu->setObjectName(QStringLiteral("optionsMenu"));
  languageGroup = new QActionGroup(this);
  languageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  japaneseAction = optionsMenu->addAction(QStringLiteral("&Japanese Tamagotchi"));
  japaneseAction->setObjectName(QStringLiteral("japaneseAction"));
  englishAction = optionsMenu->addAction(QStringLiteral("&English Tamagotchi On"));
  englishAction->setObjectName(QStringLiteral("englishAction"));
  for (QAction* language : {japaneseAction, englishAction}) {
    language->setCheckable(true);
    language->setEnabled(false);
    languageGroup->addAction(language);
  }
  japaneseAction->setChecked(true);
  forceMaxNameLengthAction = optionsMenu->addAction(QStringLiteral("&Force max name length"));
  forceMaxNameLengthAction->setObjectName(QStringLiteral("forceMaxNameLengthAction"));
  forceMaxNameLengthAction->setCheckable(true);

  // The shortcuts work wherever the focus is in the window.
  addActions({openAction, exitAction});
}

void MainWindow::buildOpenDialog() {
  openDialog = new QFileDialog(this, QStringLiteral("Open file"));
  openDialog->setObjectName(QStringLiteral("openDialog"));
  openDialog->setAcceptMode(QFileDialog::AcceptOpen);
  openDialog->setFileMode(QFileDialog::ExistingFile);
  openDialog->setNameFilters({QStringLiteral("JPEG images;TXT files (*.jpg *.txt)"), QStringLiteral("All files (*)")});
  openDialog->setDefaultSuffix(QStringLiteral("jpg"));
}

void MainWindow::buildPicker() {
  characterPicker->addItems(PickerList());
  const int space = characterPicker->findText(QStringLiteral(" "));
  if (space >= 0) characterPicker->setItemData(space, QStringLiteral("Space"), Qt::ToolTipRole);
  // Typed text goes into the name as typed; no completion to a list entry.
  characterPicker->setCompleter(nullptr);

  // Connected after the list is filled, so filling it changes no name.
  connect(characterPicker, &QComboBox::editTextChanged, this, &MainWindow::placePickedCharacter);
  // Choosing the entry already shown changes no text, but must still place it.
  connect(characterPicker, &QComboBox::activated, this, &MainWindow::placePickedCharacter);
  connect(characterPicker, &QComboBox::highlighted, this, &MainWindow::followPickerHighlight);
  connect(characterPicker->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
    if (typed.isEmpty()) return;
    m_pickerKeyBrowsing = false;
    characterPicker->showPopup();
    // Browsing goes on from the entry that matches what was typed.
    const int match = characterPicker->findText(typed, Qt::MatchFixedString);
    if (match >= 0) characterPicker->view()->setCurrentIndex(characterPicker->model()->index(match, 0));
  });
  characterPicker->view()->installEventFilter(this);
  characterPicker->view()->viewport()->installEventFilter(this);
}

void MainWindow::buildSupportPicture() {
  if (m_links.support.isEmpty()) return;
  supportPicture->setPixmap(SupportPicture(devicePixelRatioF()));
  supportPicture->setToolTip(m_links.support.toDisplayString());
  supportPicture->installEventFilter(this);
  supportPicture->show();
}

void MainWindow::arrangeControls() {
  // Three rows: a label column, then each row's own controls with its buttons
  // flush right. The window takes exactly the size of this arrangement.
  auto* grid = new QGridLayout;
  const auto row = [grid](int index, QLabel* label, Qt::Alignment labelAlignment, QWidget* box,
                          std::initializer_list<QWidget*> trailing) {
    grid->addWidget(label, index, 0, labelAlignment | Qt::AlignVCenter);
    auto* controls = new QHBoxLayout;
    controls->addWidget(box);
    controls->addStretch(1);
    for (QWidget* widget : trailing) controls->addWidget(widget);
    grid->addLayout(controls, index, 1);
  };
  row(0, nameLabel, Qt::AlignLeft, nameEdit, {translateButton});
  row(1, characterLabel, Qt::AlignLeft, characterPicker, {restoreButton, saveButton});
  row(2, serialLabel, Qt::AlignRight, serialEdit, {supportPicture});

  // A short-header item hides the serial row; keep its room so the window does not jump.
  for (QWidget* widget : {static_cast<QWidget*>(serialLabel), static_cast<QWidget*>(serialEdit)}) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
  }

  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(menuBar);
  outer->addLayout(grid);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::start(const std::optional<std::filesystem::path>& startupFile) {
  runGuarded([&] {
    if (startupFile) {
      load(*startupFile);
      return;
    }
    if (const auto chosen = m_dialogs.RunOpenDialog(*openDialog)) load(ToPath(*chosen));
  });
}

void MainWindow::load(const std::filesystem::path& path) {
  // Nothing the progress dialog lets through may start another open meanwhile.
  if (m_loading) return;
  m_loading = true;
  const auto loaded = qScopeGuard([this] {
    m_loading = false;
    // Closing the window cancelled the open; now it can close.
    if (std::exchange(m_closeWhenLoaded, false)) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  });
  clearWindow();
  const velmor::OpenResult opened = m_openProgress->open(m_document, path);
  // The user cancelled: the window stays empty, as after a failed open, and
  // there is nothing to tell them.
  if (opened == velmor::OpenResult::Cancelled) return;
  if (opened == velmor::OpenResult::NotAnItemFile) {
    showMessage({QStringLiteral("File is not a Tamago file."), QStringLiteral("Error"), QMessageBox::Critical,
                 QMessageBox::Ok});
    return;
  }
  showFields(m_document.GetName(forceMaxNameLengthAction->isChecked()));
}

void MainWindow::clearWindow() {
  japaneseAction->setChecked(true);
  nameEdit->clear();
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
                     velmor::ParseSerial(serialEdit->text().toStdString()) == m_document.OrigSerial() &&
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
      showMessage({QStringLiteral("Item name contains illegal characters."), QStringLiteral("Error"),
                   QMessageBox::Critical, QMessageBox::Ok});
      return;
    }
    showMessage({QStringLiteral("Item renamed successfully."), QStringLiteral("Information"), QMessageBox::Information,
                 QMessageBox::Ok});
    setButtonsDirty(false);
  });
}

void MainWindow::restore() {
  if (m_document.FileSize() == 0) return;
  const bool japanese = m_document.OrigJapanese();
  (japanese ? japaneseAction : englishAction)->setChecked(true);
  m_nameLimit->Set(japanese ? m_document.MaxNameLen() : m_document.MaxNameLenEnglish());
  nameEdit->setText(QString::fromStdU16String(m_document.OrigName()));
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
    if (const auto chosen = m_dialogs.RunOpenDialog(*openDialog)) load(ToPath(*chosen));
  });
}

bool MainWindow::confirmUnsavedChanges() {
  if (!saveButton->isEnabled()) return true;
  const auto answer =
      showMessage({QStringLiteral("Item name was changed. Do you want to save?"), QStringLiteral("Warning"),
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
    reportFailure(QString::fromStdString(velmor::ReportText(error)));
  }
}

void MainWindow::reportFailure(const QString& text) {
  showMessage({text, AppTitle(), QMessageBox::Critical, QMessageBox::Ok});
}

QMessageBox::StandardButton MainWindow::showMessage(const MessageBoxSpec& box) {
  return m_dialogs.ShowMessage(this, box);
}
