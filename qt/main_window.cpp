#include "qt/main_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "qt/accessible_role.h"
#include "qt/app_icon.h"
#include "qt/app_identity.h"
#include "editor/differing_part.h"
#include "editor/name_edit.h"
#include "editor/picker_entries.h"
#include "editor/title_and_filters.h"
#include "qt/elided_label.h"
#include "qt/message_texts.h"
#include "qt/file_chooser_dialog.h"
#include "qt/path_text.h"
#include "qt/translations.h"
#include "qt/unclaimed_alt_keys.h"

namespace velmor {

MainWindow::MainWindow(UserDialogs& dialogs, ShellHandOffs& shell, const FileCalls& fileCalls,
                       const LinkAddresses& links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      shell_(shell),
      editor_(*this, fileCalls, links),
      openProgress_(std::make_unique<OpenProgressDialog>(*this)) {
  // The main window is a plain QWidget, which Qt would report as a client
  // area; screen readers expect a program's window to be a frame, which is
  // what the Window role becomes on the desktop.
  GiveAccessibleRole<MainWindow, QAccessible::Window>();
  KeepUnclaimedAltKeysFromTyping();
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(AppTitle());
  setWindowIcon(AppIcon());
  BuildControls();
  BuildMenu();
  BuildPicker();
  BuildSupportPicture();
  ArrangeControls();
  NameControlsForAssistiveTools();
  setAcceptDrops(true);
  for (QLineEdit* box : {nameEdit, serialEdit, characterPicker->lineEdit()}) box->installEventFilter(this);
  Show(editor_.Current());
  ConnectToEditor();
}

MainWindow::~MainWindow() = default;

void MainWindow::ConnectToEditor() {
  // The user's own edits, as one replacement each: where the box's
  // selection began before (noted as the event that made it came in), the
  // caret after it, and how it came about.
  connect(nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (takingBackNameEdit_) return;
    // The box's own editing puts in what the window draws, which comes back here too.
    const NameEditKind how = drawingName_   ? NameEditKind::Replaced
                             : undoingName_ ? NameEditKind::Undo
                                            : std::exchange(nameEditKind_, NameEditKind::Typed);
    const int from = std::exchange(nameEditFrom_, -1);
    editor_.NameEdited(
        EditBetween(editor_.Current().name, text.toStdU16String(), from, nameEdit->cursorPosition(), how));
  });
  // Text put into the box otherwise (a screen reader's tool) reaches the
  // editor too; what the window drew itself comes back as no change. The
  // box's text is read as it stands: after an edit answered during the box's
  // own textEdited signal, this signal still carries the text from before
  // the answer.
  connect(nameEdit, &QLineEdit::textChanged, this, [this] {
    const std::u16string text = nameEdit->text().toStdU16String();
    if (takingBackNameEdit_ || text == editor_.Current().name) return;
    editor_.NameEdited(
        EditBetween(editor_.Current().name, text, -1, nameEdit->cursorPosition(), NameEditKind::Replaced));
  });
  // The serial box takes what the editor keeps of it.
  connect(serialEdit, &QLineEdit::textChanged, this,
          [this](const QString& text) { editor_.SerialEdited(text.toStdU16String()); });
  connect(japaneseAction, &QAction::triggered, this, [this] { editor_.LanguageChosen(true); });
  connect(englishAction, &QAction::triggered, this, [this] { editor_.LanguageChosen(false); });
  connect(forceMaxNameLengthAction, &QAction::triggered, this,
          [this](bool checked) { editor_.ForceMaxNameLengthToggled(checked); });
  connect(romajiInputAction, &QAction::triggered, this,
          [this](bool checked) { editor_.RomajiInputToggled(checked); });
  connect(katakanaAction, &QAction::triggered, this, [this] { ConvertKana(true); });
  connect(hiraganaAction, &QAction::triggered, this, [this] { ConvertKana(false); });
  connect(saveButton, &QPushButton::clicked, this, [this] { editor_.SaveRequested(); });
  connect(restoreButton, &QPushButton::clicked, this, [this] { editor_.RestoreRequested(); });
  connect(openAction, &QAction::triggered, this, [this] { editor_.OpenRequested(); });
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  connect(translateButton, &QPushButton::clicked, this, [this] { editor_.TranslateRequested(); });
  // Choosing the entry already shown changes no text, but must still place it.
  connect(characterPicker, &QComboBox::editTextChanged, this, &MainWindow::PickCharacter);
  connect(characterPicker, &QComboBox::activated, this, &MainWindow::PickCharacter);
}

void MainWindow::PickCharacter() {
  editor_.CharacterPicked(characterPicker->currentText().toStdU16String(), nameEdit->cursorPosition());
}

// ---------------------------------------------------------------------------
// Drawing

void MainWindow::Show(const Screen& screen) {
  DrawTitle(screen);
  DrawName(screen);
  DrawReading(screen);
  DrawPicker(screen);
  serialLabel->setVisible(screen.serialShown);
  serialEdit->setVisible(screen.serialShown);
  // Through the box's editing, so the caret stays where the user typed.
  ReplaceDifferingPart(*serialEdit, QString::fromStdU16String(screen.serial));
  (screen.japanese ? japaneseAction : englishAction)->setChecked(true);
  forceMaxNameLengthAction->setChecked(screen.forceMaxNameLength);
  romajiInputAction->setChecked(screen.romajiInput);

  // A control about to be disabled with the keyboard on it hands it to the
  // name box, rather than Qt's next control in the chain.
  const std::pair<QWidget*, bool> enabled[] = {
      {serialEdit, screen.enabled.serial},   {characterPicker, screen.enabled.picker},
      {translateButton, screen.enabled.translate}, {restoreButton, screen.enabled.restore},
      {saveButton, screen.enabled.save}};
  for (const auto& [control, on] : enabled) {
    if (!on && screen.enabled.name && control->isEnabled() && control->hasFocus()) {
      nameEdit->setEnabled(true);
      nameEdit->setFocus(Qt::OtherFocusReason);
    }
  }
  nameEdit->setEnabled(screen.enabled.name);
  serialEdit->setEnabled(screen.enabled.serial);
  characterPicker->setEnabled(screen.enabled.picker);
  translateButton->setEnabled(screen.enabled.translate);
  restoreButton->setEnabled(screen.enabled.restore);
  saveButton->setEnabled(screen.enabled.save);
  japaneseAction->setEnabled(screen.enabled.language);
  englishAction->setEnabled(screen.enabled.language);
  katakanaAction->setEnabled(screen.enabled.name);
  hiraganaAction->setEnabled(screen.enabled.name);
}

void MainWindow::DrawTitle(const Screen& screen) {
  const QString path = screen.file.empty() ? QString() : FromPath(screen.file);
  setWindowFilePath(path);
  // Qt reads "[*]" in a title as its own mark; one in the file's name is
  // doubled, which Qt shows as written.
  const QString name = QFileInfo(path).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(QString::fromStdU16String(WindowTitle(name.toStdU16String(), screen.dirty)));
}

void MainWindow::DrawName(const Screen& screen) {
  // The box has no limit of its own: it would cut a paste or an input
  // method's word before the editor had dropped what a name cannot hold, and
  // changing it would empty the box's undo history. The editor holds every
  // edit to the name's limit.
  const QString name = QString::fromStdU16String(screen.name);
  if (nameEdit->text() == name) return;
  const bool wasDrawing = std::exchange(drawingName_, true);
  if (!screen.nameCaret) {
    nameEdit->setText(name);
  } else {
    // An edit the editor refused or cut, or a pick that goes on browsing, is
    // taken out of the box's undo history, so that Ctrl+Z goes on to what
    // came before it rather than bringing it back.
    if (screen.nameTakesBackLastChange) TakeBackNameEdit();
    // A pick, a composition or F6/F7 (or what that undo took back beyond the
    // refused edit).
    ReplaceDifferingPart(*nameEdit, name);
    // The box makes one undo step of what is typed until the caret moves: a
    // move here keeps this change and the next keystroke apart.
    nameEdit->setCursorPosition(*screen.nameCaret == 0 ? static_cast<int>(name.size()) : 0);
    nameEdit->setCursorPosition(*screen.nameCaret);
  }
  drawingName_ = wasDrawing;
}

void MainWindow::ReplaceDifferingPart(QLineEdit& box, const QString& text) {
  // Through the box's own editing, so Ctrl+Z takes the change back.
  const QString old = box.text();
  if (old == text) return;
  const DifferingPart part = FindDifferingPart(old.toStdU16String(), text.toStdU16String());
  box.setSelection(part.start, part.removed);
  box.insert(QString::fromStdU16String(part.inserted));
}

void MainWindow::TakeBackNameEdit() {
  // What the undo leaves is the box's business alone: the editor has its
  // answer already, which the box is then brought to.
  const bool wasTakingBack = std::exchange(takingBackNameEdit_, true);
  nameEdit->undo();
  takingBackNameEdit_ = wasTakingBack;
}

void MainWindow::DrawReading(const Screen& screen) {
  const QString reading = QString::fromStdU16String(screen.reading);
  readingText->SetFullText(reading);
  // Screen readers hear the reading after the name; with no name to read,
  // what the box is for.
  nameEdit->setAccessibleDescription(reading.isEmpty() ? nameDescription_ : reading);
}

void MainWindow::DrawPicker(const Screen& screen) {
  // The editor only ever empties the picker; what the user picks is shown already.
  if (!screen.picked.empty()) return;
  if (characterPicker->currentIndex() == -1 && characterPicker->currentText().isEmpty()) return;
  characterPicker->setCurrentIndex(-1);
  characterPicker->clearEditText();
}

void MainWindow::NoteNameEdit(NameEditKind how) {
  nameEditKind_ = how;
  nameEditFrom_ = nameEdit->hasSelectedText() ? nameEdit->selectionStart() : nameEdit->cursorPosition();
}

void MainWindow::ShowNameMenu(const QPoint& where) {
  // The box's own menu, with Qt's words for it, its edits known to the
  // editor for what they are, and the kana commands beside their keys.
  QMenu menu(this);
  const auto item = [&](const char* text, QKeySequence::StandardKey key, bool enabled, std::function<void()> act) {
    QString label = QCoreApplication::translate("QLineEdit", text);
    if (key != QKeySequence::UnknownKey) label += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action = menu.addAction(label);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, std::move(act));
  };
  const bool selected = nameEdit->hasSelectedText();
  const bool canPaste = !QGuiApplication::clipboard()->text().isEmpty();
  item("&Undo", QKeySequence::Undo, nameEdit->isUndoAvailable(), [this] { UndoName(); });
  item("&Redo", QKeySequence::Redo, nameEdit->isRedoAvailable(), [this] { RedoName(); });
  menu.addSeparator();
  item("Cu&t", QKeySequence::Cut, selected, [this] {
    NoteNameEdit(NameEditKind::Typed);
    nameEdit->cut();
  });
  item("&Copy", QKeySequence::Copy, selected, [this] { nameEdit->copy(); });
  item("&Paste", QKeySequence::Paste, canPaste, [this] {
    NoteNameEdit(NameEditKind::Pasted);
    nameEdit->paste();
  });
  item("Delete", QKeySequence::UnknownKey, selected, [this] {
    NoteNameEdit(NameEditKind::Typed);
    nameEdit->del();
  });
  menu.addSeparator();
  item("Select All", QKeySequence::SelectAll, !nameEdit->text().isEmpty(), [this] { nameEdit->selectAll(); });
  menu.addSeparator();
  menu.addAction(katakanaAction);
  menu.addAction(hiraganaAction);
  menu.exec(where);
}

// ---------------------------------------------------------------------------
// Boxes, the open dialog and the desktop

void MainWindow::Tell(const Message& message) { dialogs_.ShowMessage(this, BoxFor(message)); }

SaveChoice MainWindow::AskSaveChanges(const Message& question) {
  return SaveChoiceOf(AnswerOf(question, dialogs_.ShowMessage(this, BoxFor(question))));
}

ChangedFileChoice MainWindow::AskChangedFile(const Message& question) {
  return ChangedFileChoiceOf(AnswerOf(question, dialogs_.ShowMessage(this, BoxFor(question))));
}

std::optional<std::filesystem::path> MainWindow::AskForFile(const std::filesystem::path& folder) {
  // The dialog starts on the file shown, if any, ready to be typed over.
  const std::filesystem::path& shown = editor_.Current().file;
  if (!dialogs_.DesktopHasOpenDialog()) {
    FileChooserDialog chooser(this, OpenDialogStartFolder(folder), shown);
    return dialogs_.RunFileChooser(chooser);
  }
  // A fresh dialog each time: nothing is built before the user asks, and its
  // file-name completion popup goes with it when it closes.
  QFileDialog dialog(this, UiText(TextCode::OpenFileTitle));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  QStringList filters;
  for (const OpenFilter& filter : OpenDialogFilters()) {
    filters << QString::fromStdString(OpenFilterDisplayName(filter, InterfaceLanguage()));
  }
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromLatin1(OpenDialogDefaultExtension()));
  dialog.setDirectory(folder.empty() ? QDir::homePath() : FromPath(folder));
  if (!shown.empty()) dialog.selectFile(FromPath(shown));
  const auto chosen = dialogs_.RunOpenDialog(dialog);
  if (!chosen) return std::nullopt;
  return PathOfUrl(*chosen);
}

void MainWindow::StartCopy(const std::filesystem::path& file) { shell_.StartCopy(file); }

void MainWindow::OpenAddress(const std::string& address) {
  shell_.OpenAddress(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

bool MainWindow::ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone,
                                  std::int64_t fileSize) {
  return openProgress_->Update(file, bytesDone, fileSize);
}

void MainWindow::EndReadProgress() { openProgress_->End(); }

void MainWindow::OpenPickerList(std::optional<int> entry) {
  pickerKeyBrowsing_ = false;
  characterPicker->showPopup();
  if (entry) characterPicker->view()->setCurrentIndex(characterPicker->model()->index(*entry, 0));
}

void MainWindow::FocusName() { nameEdit->setFocus(Qt::OtherFocusReason); }

void MainWindow::Close() {
  // After the event under way, which may still be inside the load.
  QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Events

void MainWindow::closeEvent(QCloseEvent* event) {
  if (editor_.CloseRequested()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::event(QEvent* event) {
  // Activated by a click on a box it owns, or from the task bar, the window
  // comes up with its boxes, not under another program's window; that is
  // what the user asked for by activating it. Window managers that raise on
  // activation themselves make this a no-op.
  if (event->type() == QEvent::WindowActivate) raise();
  return QWidget::event(event);
}

std::vector<std::filesystem::path> MainWindow::DroppedFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(PathOfUrl(url));
  }
  return files;
}

bool MainWindow::AcceptFileDrag(QDropEvent* event) {
  if (DroppedFiles(event->mimeData()).empty()) return false;
  event->acceptProposedAction();
  return true;
}

bool MainWindow::TakeFileDrop(QDropEvent* event) {
  auto files = DroppedFiles(event->mimeData());
  if (files.empty()) return false;
  event->acceptProposedAction();
  // Let the desktop finish the drag before any prompt or box comes up; the
  // program the files came from would otherwise wait on our answer.
  QMetaObject::invokeMethod(
      this, [this, files = std::move(files)] { editor_.FilesDropped(files); }, Qt::QueuedConnection);
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { AcceptFileDrag(event); }

void MainWindow::dropEvent(QDropEvent* event) { TakeFileDrop(event); }

bool MainWindow::ConvertKanaKey(const QKeyEvent& key) {
  if (key.modifiers() != Qt::NoModifier || (key.key() != Qt::Key_F6 && key.key() != Qt::Key_F7)) return false;
  ConvertKana(key.key() == Qt::Key_F7);
  return true;
}

void MainWindow::ConvertKana(bool katakana) {
  // No selection: both ends at the caret, which means the whole name. A
  // menu keeps the box's selection while it is open.
  const int start = nameEdit->hasSelectedText() ? nameEdit->selectionStart() : nameEdit->cursorPosition();
  const int end = nameEdit->hasSelectedText() ? nameEdit->selectionEnd() : start;
  if (katakana) {
    editor_.KatakanaRequested(start, end);
  } else {
    editor_.HiraganaRequested(start, end);
  }
}

bool MainWindow::UndoKey(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Undo)) {
    UndoName();
    return true;
  }
  if (key.matches(QKeySequence::Redo)) {
    RedoName();
    return true;
  }
  return false;
}

void MainWindow::UndoName() {
  // Done here so the edit it makes is known as an undo: the letters it gives
  // back stay letters, and what was over the limit comes back whole.
  const bool wasUndoing = std::exchange(undoingName_, true);
  nameEdit->undo();
  undoingName_ = wasUndoing;
}

void MainWindow::RedoName() {
  // A redo is typing again, and is taken as typing was.
  NoteNameEdit(NameEditKind::Redo);
  nameEdit->redo();
}

void MainWindow::FollowPickerHighlight(int index) {
  // The mouse only points at entries; arrow keys choose them as they go, so
  // each candidate shows in the name at once.
  if (pickerKeyBrowsing_) characterPicker->setCurrentIndex(index);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == characterPicker || watched == characterPicker->lineEdit() || watched == characterPicker->view()) {
    // The picker edits the name, so its Ctrl+Z (in its box or its list)
    // undoes in the name box. The combo box hands its box the keys itself,
    // past any filter of the box's.
    if (event->type() == QEvent::KeyPress && UndoKey(*static_cast<QKeyEvent*>(event))) return true;
  }
  if (watched == characterPicker->view() || watched == characterPicker->view()->viewport()) {
    // Only keys that move through the list browse it; Escape, or the list
    // opened again, must not take the entry it starts on as chosen.
    if (event->type() == QEvent::KeyPress) {
      static const int kMoves[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
      const int key = static_cast<QKeyEvent*>(event)->key();
      pickerKeyBrowsing_ = std::find(std::begin(kMoves), std::end(kMoves), key) != std::end(kMoves);
    }
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Hide) pickerKeyBrowsing_ = false;
  } else if (watched == supportPicture && event->type() == QEvent::MouseButtonRelease) {
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() == Qt::LeftButton && supportPicture->rect().contains(click->position().toPoint())) {
      editor_.SupportRequested();
      return true;
    }
  } else if (watched == nameEdit && event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (ConvertKanaKey(key) || UndoKey(key)) return true;
    NoteNameEdit(key.matches(QKeySequence::Paste) ? NameEditKind::Pasted : NameEditKind::Typed);
  } else if (watched == nameEdit && event->type() == QEvent::InputMethod) {
    NoteNameEdit(NameEditKind::Committed);
  } else if (watched == nameEdit && (event->type() == QEvent::MouseButtonPress ||
                                     event->type() == QEvent::MouseButtonRelease)) {
    // The middle button pastes the desktop's selection.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) NoteNameEdit(NameEditKind::Pasted);
  } else if (watched == nameEdit && event->type() == QEvent::ContextMenu) {
    ShowNameMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  } else if (watched == nameEdit && event->type() == QEvent::FocusOut) {
    // Its own context menu, a menu or another window takes the focus only
    // for a while.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool forAWhile = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    editor_.NameLeft(forAWhile ? NameLeftFor::AWhile : NameLeftFor::AnotherControl);
  }
  if (watched == nameEdit || watched == serialEdit || watched == characterPicker->lineEdit()) {
    // Files dropped on a box open like files dropped anywhere else on the
    // window; dragged text still goes into the box.
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
        return AcceptFileDrag(static_cast<QDropEvent*>(event));
      case QEvent::Drop:
        if (TakeFileDrop(static_cast<QDropEvent*>(event))) return true;
        // Text dropped into the name box goes in as a paste does.
        if (watched == nameEdit) {
          nameEditKind_ = NameEditKind::Pasted;
          nameEditFrom_ = -1;
        }
        return false;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velmor
