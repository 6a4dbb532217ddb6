/*
 * Shows one item's name, serial and language for editing and writes them back through document_,
 * which holds the file and the original values. Load empties the window, opens a file and lets
 * ShowFields fill the controls; each edit then runs TntEdit1Change, which compares them with the
 * originals and enables Restore and Save on a difference. That enabled state is what
 * UnsavedChangesPrompt reads before an open, a drop or a close replaces or drops the item. File
 * work runs inside Guarded, which turns a FileError into a message box, and a FileSize() of 0
 * makes the editing handlers return early.
 */
#include "main_form.h"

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
#include <QStyle>
#include <QStyleOptionFrame>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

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
  // Starting from "W" keeps the width above zero even if the font gives the table's characters no
  // width.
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
  // initFrom fills in the general widget state but not the frame, whose width the style needs for
  // its answer below.
  option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
  // QLineEdit keeps a small margin on each side of its text and a caret.
  const QSize text(textWidth + 2 * 2 + 1, box.fontMetrics().height());
  // The style adds its frame to the text size: for a textWidth of 200 it is given 205, two margins
  // of 2 and a caret of 1.
  return box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &box).width();
}

}  // namespace

// CustomizeWindowHint leaves the title bar with just the parts listed, so there is no maximize
// button on a window whose layout fixes its size. The controls and the menu must be built before
// ArrangeControls, which places them, and the signals are connected last, so that setting starting
// values runs no handler.
TForm1::TForm1(UserDialogs& dialogs, ShellHandOffs& shell, const velmor::FileCalls& fileCalls,
               const LinkAddresses& links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      shell_(shell),
      links_(links),
      document_(fileCalls) {
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(AppTitle());
  setWindowIcon(AppIcon());
  BuildControls();
  BuildMenu();
  BuildOpenDialog();
  BuildPicker();
  BuildSupportPicture();
  ArrangeControls();
  setAcceptDrops(true);
  // A line edit takes drags itself, so without the filter a file dropped on one would not reach
  // the form's own drag handlers.
  for (QLineEdit* box : {TntEdit1, SerialEdit, TntComboBox1->lineEdit()}) box->installEventFilter(this);

  connect(TntEdit1, &QLineEdit::textChanged, this, &TForm1::TntEdit1Change);
  connect(SerialEdit, &QLineEdit::textChanged, this, &TForm1::TntEdit1Change);
  // The language entries report triggered, not toggled: a click runs the comparison, while
  // setChecked in Load or Restore does not.
  connect(Japanese1, &QAction::triggered, this, &TForm1::TntEdit1Change);
  connect(English1, &QAction::triggered, this, &TForm1::TntEdit1Change);
  connect(RenameBtn, &QPushButton::clicked, this, &TForm1::RenameBtnClick);
  connect(RestoreBtn, &QPushButton::clicked, this, &TForm1::RestoreBtnClick);
  connect(Forcemaxnamelength1, &QAction::triggered, this, &TForm1::Forcemaxnamelength1Click);
  connect(Open1, &QAction::triggered, this, &TForm1::Open1Click);
  connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
  connect(TranslateBtn, &QPushButton::clicked, this, &TForm1::TranslateBtnClick);
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  const auto named = [](QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(QString::fromLatin1(name));
  };

  Label1 = new QLabel(QStringLiteral("Item name :"), this);
  named(Label1, "Label1");

  TntEdit1 = new QLineEdit(this);
  named(TntEdit1, "TntEdit1");
  TntEdit1->setMaxLength(9);
  TntEdit1->setEnabled(false);
  // Made with the box, because TntEdit1Change, ShowFields and RestoreBtnClick use it without a
  // null check.
  nameLimit_ = std::make_unique<NameBoxLimit>(*TntEdit1);

  TranslateBtn = new QPushButton(QStringLiteral("&Google translate"), this);
  named(TranslateBtn, "TranslateBtn");
  TranslateBtn->setEnabled(false);

  Label2 = new QLabel(QStringLiteral("Character :"), this);
  named(Label2, "Label2");

  TntComboBox1 = new QComboBox(this);
  named(TntComboBox1, "TntComboBox1");
  // Must come before lineEdit() is used, which is null while the box is not editable.
  TntComboBox1->setEditable(true);
  // Enter in the box would otherwise add the typed character to the list.
  TntComboBox1->setInsertPolicy(QComboBox::NoInsert);
  TntComboBox1->lineEdit()->setMaxLength(1);
  TntComboBox1->setMaxVisibleItems(16);
  TntComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  TntComboBox1->setMinimumContentsLength(2);
  TntComboBox1->setEnabled(false);

  RestoreBtn = new QPushButton(QStringLiteral("&Restore"), this);
  named(RestoreBtn, "RestoreBtn");
  RestoreBtn->setEnabled(false);

  RenameBtn = new QPushButton(QStringLiteral("&Save"), this);
  named(RenameBtn, "RenameBtn");
  RenameBtn->setEnabled(false);

  SerialLabel = new QLabel(QStringLiteral("Serial :"), this);
  named(SerialLabel, "SerialLabel");

  SerialEdit = new QLineEdit(QStringLiteral("0"), this);
  named(SerialEdit, "SerialEdit");
  SerialEdit->setEnabled(false);

  // The support picture; it stays hidden while the build names no support page.
  CoffeeButton = new QLabel(this);
  named(CoffeeButton, "CoffeeButton");
  CoffeeButton->setFixedSize(100, 28);
  CoffeeButton->setCursor(Qt::PointingHandCursor);
  CoffeeButton->hide();

  // Room for the longest name in the widest characters, and for a 5-digit serial
  // with a sign, in whatever font and scale the desktop uses.
  TntEdit1->setFixedWidth(LineEditWidthFor(*TntEdit1, 12 * WidestTableCharacter(TntEdit1->fontMetrics())));
  SerialEdit->setFixedWidth(
      LineEditWidthFor(*SerialEdit, SerialEdit->fontMetrics().horizontalAdvance(QStringLiteral("-000000"))));

  setTabOrder(TntEdit1, TranslateBtn);
  setTabOrder(TranslateBtn, TntComboBox1);
  setTabOrder(TntComboBox1, RestoreBtn);
  setTabOrder(RestoreBtn, RenameBtn);
  setTabOrder(RenameBtn, SerialEdit);
}

void TForm1::BuildMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  File1 = MainMenu1->addMenu(QStringLiteral("&File"));
  File1->setObjectName(QStringLiteral("File1"));
  Open1 = File1->addAction(QStringLiteral("&Open"));
  Open1->setObjectName(QStringLiteral("Open1"));
  Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Exit1 = File1->addAction(QStringLiteral("E&xit"));
  Exit1->setObjectName(QStringLiteral("Exit1"));
  // Where the window manager does not close windows on Alt+F4 itself, this does.
  Exit1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

  Options1 = MainMenu1->addMenu(QStringLiteral("&Options"));
  Options1->setObjectName(QStringLiteral("Options1"));
  LanguageGroup = new QActionGroup(this);
  LanguageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  Japanese1 = Options1->addAction(QStringLiteral("&Japanese Tamagotchi"));
  Japanese1->setObjectName(QStringLiteral("Japanese1"));
  English1 = Options1->addAction(QStringLiteral("&English Tamagotchi On"));
  English1->setObjectName(QStringLiteral("English1"));
  // Both stay disabled until ShowFields finds that the item's language can be chosen. The group
  // keeps exactly one of them checked, so the handlers can read either one to learn the language.
  for (QAction* language : {Japanese1, English1}) {
    language->setCheckable(true);
    language->setEnabled(false);
    LanguageGroup->addAction(language);
  }
  Japanese1->setChecked(true);
  Forcemaxnamelength1 = Options1->addAction(QStringLiteral("&Force max name length"));
  Forcemaxnamelength1->setObjectName(QStringLiteral("Forcemaxnamelength1"));
  Forcemaxnamelength1->setCheckable(true);

  // The shortcuts work wherever the focus is in the window.
  addActions({Open1, Exit1});
}

void TForm1::BuildOpenDialog() {
  // Built once and handed to RunOpenDialog for each opening, both at start-up and from the menu.
  OpenDialog1 = new QFileDialog(this, QStringLiteral("Open file"));
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  // The text before the parentheses is just a label; the patterns inside do the filtering. The
  // first entry lists a.jpg and a.txt but not a.png.
  OpenDialog1->setNameFilters(
      {QStringLiteral("JPEG images;TXT files (*.jpg *.txt)"), QStringLiteral("All files (*)")});
  OpenDialog1->setDefaultSuffix(QStringLiteral("jpg"));
}

void TForm1::BuildPicker() {
  TntComboBox1->addItems(PickerList());
  const int space = TntComboBox1->findText(QStringLiteral(" "));
  // A lone space looks like an empty row, so its tool tip names it. findText gives -1 if the list
  // has no such entry.
  if (space >= 0) TntComboBox1->setItemData(space, QStringLiteral("Space"), Qt::ToolTipRole);
  // Typed text goes into the name as typed; no completion to a list entry.
  TntComboBox1->setCompleter(nullptr);

  // Connected after the list is filled, so filling it changes no name.
  connect(TntComboBox1, &QComboBox::editTextChanged, this, &TForm1::TntComboBox1Change);
  // Choosing the entry already shown changes no text, but must still place it.
  connect(TntComboBox1, &QComboBox::activated, this, &TForm1::TntComboBox1Change);
  connect(TntComboBox1, &QComboBox::highlighted, this, &TForm1::PickerHighlighted);
  connect(TntComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
    // Deleting the character is an edit too, but there is nothing to look up, so the popup stays
    // as it is.
    if (typed.isEmpty()) return;
    // Turned off before the popup opens, so that a highlight caused by opening it or by the move
    // below is not taken as a pick.
    pickerKeyBrowsing_ = false;
    TntComboBox1->showPopup();
    // Browsing goes on from the entry that matches what was typed.
    const int match = TntComboBox1->findText(typed, Qt::MatchFixedString);
    // This lookup ignores case, so a typed "a" may highlight an "A" that comes first. The
    // character placed in the name is still the one typed.
    if (match >= 0) TntComboBox1->view()->setCurrentIndex(TntComboBox1->model()->index(match, 0));
  });
  // Keys arrive at the view and mouse moves at its viewport, so eventFilter has to watch both to
  // tell the two ways of browsing apart.
  TntComboBox1->view()->installEventFilter(this);
  TntComboBox1->view()->viewport()->installEventFilter(this);
}

void TForm1::BuildSupportPicture() {
  // Without a support address the label keeps the hidden state from BuildControls and gets no
  // event filter, so no click can open an empty address.
  if (links_.support.isEmpty()) return;
  CoffeeButton->setPixmap(SupportPicture(devicePixelRatioF()));
  CoffeeButton->setToolTip(links_.support.toDisplayString());
  // A QLabel has no clicked signal; eventFilter makes the click out of the mouse release.
  CoffeeButton->installEventFilter(this);
  CoffeeButton->show();
}

void TForm1::ArrangeControls() {
  // Three rows: a label column, then each row's own controls with its buttons
  // flush right. The window takes exactly the size of this arrangement.
  auto* grid = new QGridLayout;
  const auto row = [grid](int index, QLabel* label, Qt::Alignment labelAlignment, QWidget* box,
                          std::initializer_list<QWidget*> trailing) {
    grid->addWidget(label, index, 0, labelAlignment | Qt::AlignVCenter);
    auto* controls = new QHBoxLayout;
    controls->addWidget(box);
    // The stretch takes up the spare width, which pushes the trailing widgets to the right edge.
    controls->addStretch(1);
    for (QWidget* widget : trailing) controls->addWidget(widget);
    grid->addLayout(controls, index, 1);
  };
  row(0, Label1, Qt::AlignLeft, TntEdit1, {TranslateBtn});
  row(1, Label2, Qt::AlignLeft, TntComboBox1, {RestoreBtn, RenameBtn});
  row(2, SerialLabel, Qt::AlignRight, SerialEdit, {CoffeeButton});

  // A short-header item hides the serial row; keep its room so the window does not jump.
  for (QWidget* widget : {static_cast<QWidget*>(SerialLabel), static_cast<QWidget*>(SerialEdit)}) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
  }

  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(MainMenu1);
  outer->addLayout(grid);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

// A file from the command line takes the place of the open dialog. Cancelling the dialog gives no
// path and leaves the window empty. Nothing is asked about unsaved changes, since no item has been
// shown yet.
void TForm1::FormCreate(const std::optional<std::filesystem::path>& startupFile) {
  Guarded([&] {
    if (startupFile) {
      Load(*startupFile);
      return;
    }
    if (const auto chosen = dialogs_.RunOpenDialog(*OpenDialog1)) Load(ToPath(*chosen));
  });
}

// Lets a FileError pass to the caller, so calls belong inside Guarded. The window is emptied
// first, so a file that fails to open or holds no item does not leave the previous item's fields
// on view.
void TForm1::Load(const std::filesystem::path& path) {
  ClearWindow();
  if (document_.Open(path) == velmor::OpenResult::NotAnItemFile) {
    Show({QStringLiteral("File is not a Tamago file."), QStringLiteral("Error"), QMessageBox::Critical,
          QMessageBox::Ok});
    return;
  }
  ShowFields(document_.GetName(Forcemaxnamelength1->isChecked()));
}

void TForm1::ClearWindow() {
  Japanese1->setChecked(true);
  // Clearing a box runs TntEdit1Change, which may enable Restore and Save while an item is still
  // loaded. The loop that disables the controls therefore has to come after both clears.
  TntEdit1->clear();
  SerialEdit->clear();
  for (QWidget* control : std::initializer_list<QWidget*>{TntEdit1, SerialEdit, TntComboBox1, TranslateBtn,
                                                          RestoreBtn, RenameBtn}) {
    control->setEnabled(false);
  }
  Japanese1->setEnabled(false);
  English1->setEnabled(false);
}

void TForm1::ShowFields(const velmor::ItemFields& fields) {
  SerialLabel->setVisible(fields.serialShown);
  SerialEdit->setVisible(fields.serialShown);
  if (fields.serialShown) SerialEdit->setText(QString::fromStdString(fields.serialText));
  (fields.japanese ? Japanese1 : English1)->setChecked(true);
  // The limit goes in before the text, or a name longer than the previous item's limit would be
  // cut.
  nameLimit_->Set(fields.nameLimit);
  TntEdit1->setText(QString::fromStdU16String(fields.name));
  for (QWidget* control : std::initializer_list<QWidget*>{TntEdit1, SerialEdit, TntComboBox1, TranslateBtn}) {
    control->setEnabled(true);
  }
  Japanese1->setEnabled(fields.languageSelectable);
  English1->setEnabled(fields.languageSelectable);
  // What is shown now equals the baseline; this settles Restore and Save even
  // when no box text actually changed.
  TntEdit1Change();
}

// Opens the first file here and starts a further copy of the program for each other one: of a, b
// and c, this window loads a while b and c go to StartCopy. Answering Cancel to the question drops
// them all.
void TForm1::WMDropFiles(const std::vector<std::filesystem::path>& files) {
  if (files.empty()) return;
  // A drop replaces the item shown, so unsaved edits get the same question as File > Open.
  if (!UnsavedChangesPrompt()) return;
  bool opened = false;
  Guarded([&] {
    Load(files.front());
    // Not reached when Load throws. A file without an item returns normally after its message, so
    // it does count as opened.
    opened = true;
  });
  // A first file that cannot be read ends the drop; one without a record does not.
  if (!opened) return;
  for (auto further = std::next(files.begin()); further != files.end(); ++further) shell_.StartCopy(*further);
}

std::vector<std::filesystem::path> TForm1::DroppedFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    // Web addresses are skipped and the order is kept, so a link dropped together with a.jpg
    // yields just a.jpg. No data or no local file gives an empty list, which callers take as a
    // drag that is not theirs.
    if (url.isLocalFile()) files.push_back(ToPath(url.toLocalFile()));
  }
  return files;
}

// False leaves the event untouched, so that a box under the pointer can still handle dragged text
// by itself.
bool TForm1::AcceptFileDrag(QDropEvent* event) {
  if (DroppedFiles(event->mimeData()).empty()) return false;
  event->acceptProposedAction();
  return true;
}

bool TForm1::TakeFileDrop(QDropEvent* event) {
  // The paths are copied out now because the drag's data is gone by the time the queued call runs.
  auto files = DroppedFiles(event->mimeData());
  if (files.empty()) return false;
  event->acceptProposedAction();
  // Let the desktop finish the drag before any prompt or box comes up; the
  // program the files came from would otherwise wait on our answer.
  QMetaObject::invokeMethod(
      this, [this, files = std::move(files)] { WMDropFiles(files); }, Qt::QueuedConnection);
  return true;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void TForm1::dragMoveEvent(QDragMoveEvent* event) { AcceptFileDrag(event); }

void TForm1::dropEvent(QDropEvent* event) { TakeFileDrop(event); }

// Save's enabled state doubles as the mark for unsaved changes that UnsavedChangesPrompt checks,
// so disabling it for another reason would suppress the question.
void TForm1::SetButtonsDirty(bool dirty) {
  RestoreBtn->setEnabled(dirty);
  RenameBtn->setEnabled(dirty);
}

void TForm1::TntEdit1Change() {
  if (document_.FileSize() == 0) return;
  nameLimit_->Set(Japanese1->isChecked() ? document_.MaxNameLen() : document_.MaxNameLenEnglish());
  // Compares with the originals rather than noting that an edit took place: with the original
  // "AB", typing "ABC" enables Save and deleting the C disables it again. The serial is compared
  // as a parsed value, so two spellings of the same number count as equal.
  const bool clean = TntEdit1->text().toStdU16String() == document_.OrigName() &&
                     velmor::ParseSerial(SerialEdit->text().toStdString()) == document_.OrigSerial() &&
                     Japanese1->isChecked() == document_.OrigJapanese();
  SetButtonsDirty(!clean);
}

void TForm1::TntComboBox1Change() {
  const auto placed = PlacePickedCharacter({TntEdit1->text(), TntEdit1->cursorPosition()}, TntEdit1->maxLength(),
                                           TntComboBox1->currentText());
  // No placement means the name and its caret stay as they are.
  if (!placed) return;
  // Setting the text runs TntEdit1Change, so Restore and Save follow each pick.
  TntEdit1->setText(placed->text);
  // Set after the text, because setText moves the caret to the end.
  TntEdit1->setCursorPosition(placed->caret);
}

void TForm1::PickerHighlighted(int index) {
  // The mouse only points at entries; arrow keys choose them as they go, so
  // each candidate shows in the name at once.
  if (pickerKeyBrowsing_) TntComboBox1->setCurrentIndex(index);
}

// Sends the name as it stands in the box, unsaved edits included.
void TForm1::TranslateBtnClick() { shell_.OpenAddress(TranslationAddress(links_.translate, TntEdit1->text())); }

void TForm1::CoffeeButtonClick() { shell_.OpenAddress(links_.support); }

// Leaves Save enabled unless the save went through, which is how UnsavedChangesPrompt learns the
// result. A FileError jumps out to Guarded and an illegal name returns early, so neither gets as
// far as SetButtonsDirty(false).
void TForm1::RenameBtnClick() {
  Guarded([this] {
    if (document_.FileSize() == 0) return;
    const auto outcome =
        document_.Save(TntEdit1->text().toStdU16String(), SerialEdit->text().toStdString(), English1->isChecked(),
                       [this](const std::string& serialText) { SerialEdit->setText(QString::fromStdString(serialText)); });
    if (outcome.result == velmor::SaveResult::Illegal) {
      Show({QStringLiteral("Item name contains illegal characters."), QStringLiteral("Error"),
            QMessageBox::Critical, QMessageBox::Ok});
      return;
    }
    Show({QStringLiteral("Item renamed successfully."), QStringLiteral("Information"), QMessageBox::Information,
          QMessageBox::Ok});
    // Comes after the save, whose callback may change the serial box and so run TntEdit1Change,
    // enabling the buttons again.
    SetButtonsDirty(false);
  });
}

// Puts the original language, limit, name and serial back in that order. Each text change runs
// TntEdit1Change, which derives the limit from the checked language, so the language must be right
// before the name is set.
void TForm1::RestoreBtnClick() {
  if (document_.FileSize() == 0) return;
  const bool japanese = document_.OrigJapanese();
  (japanese ? Japanese1 : English1)->setChecked(true);
  nameLimit_->Set(japanese ? document_.MaxNameLen() : document_.MaxNameLenEnglish());
  TntEdit1->setText(QString::fromStdU16String(document_.OrigName()));
  SerialEdit->setText(QString::number(document_.OrigSerial()));
  SetButtonsDirty(false);
}

void TForm1::Forcemaxnamelength1Click() {
  // The check mark has already toggled; without an item it only affects the next open.
  if (document_.FileSize() == 0) return;
  ShowFields(document_.GetName(Forcemaxnamelength1->isChecked()));
}

void TForm1::Open1Click() {
  Guarded([this] {
    // Asked before the dialog opens. Nothing is cleared until Load, so answering No and then
    // cancelling the dialog keeps the item and its edits on view.
    if (!UnsavedChangesPrompt()) return;
    if (const auto chosen = dialogs_.RunOpenDialog(*OpenDialog1)) Load(ToPath(*chosen));
  });
}

// Goes through closeEvent, so leaving by the menu asks about unsaved changes as the title bar's
// button does.
void TForm1::Exit1Click() { close(); }

// Returns true if the caller may go on and replace or drop the item: there was nothing to save,
// the save succeeded, or the user gave the changes up.
bool TForm1::UnsavedChangesPrompt() {
  if (!RenameBtn->isEnabled()) return true;
  const auto answer = Show({QStringLiteral("Item name was changed. Do you want to save?"), QStringLiteral("Warning"),
                            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
  switch (answer) {
    case QMessageBox::Yes:
      RenameBtnClick();
      // An illegal name or a failed save leaves Save enabled: stay put.
      return !RenameBtn->isEnabled();
    case QMessageBox::No:
      return true;
    // Cancel and any other answer keep the window as it is.
    default:
      return false;
  }
}

bool TForm1::FormCloseQuery() { return UnsavedChangesPrompt(); }

void TForm1::FormClose() { document_.Release(); }

void TForm1::FormActivate() { raise(); }

void TForm1::closeEvent(QCloseEvent* event) {
  // An ignored close event keeps the window open. The question has to come before FormClose, since
  // answering Yes still needs the document that FormClose releases.
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(event);
}

// Does three jobs: it notes whether the picker is browsed by key or mouse, makes the support
// picture clickable and routes file drags over the text boxes. The picker's events are only
// observed and pass on to it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TntComboBox1->view() || watched == TntComboBox1->view()->viewport()) {
    if (event->type() == QEvent::KeyPress) pickerKeyBrowsing_ = true;
    if (event->type() == QEvent::MouseMove) pickerKeyBrowsing_ = false;
  } else if (watched == CoffeeButton && event->type() == QEvent::MouseButtonRelease) {
    const auto* click = static_cast<QMouseEvent*>(event);
    // The label still gets the release when the button is let go outside it, so the position
    // decides. It is 100 pixels wide, so x = 99 counts as a click and x = 100 does not.
    if (click->button() == Qt::LeftButton && CoffeeButton->rect().contains(click->position().toPoint())) {
      CoffeeButtonClick();
      return true;
    }
  } else if (watched == TntEdit1 || watched == SerialEdit || watched == TntComboBox1->lineEdit()) {
    // Files dropped on a box open like files dropped anywhere else on the
    // window; dragged text still goes into the box.
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
        // For files this returns true and the box never sees the event; for text it returns false
        // and the box's own handling runs.
        return AcceptFileDrag(static_cast<QDropEvent*>(event));
      case QEvent::Drop:
        return TakeFileDrop(static_cast<QDropEvent*>(event));
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Runs `handler` up to its end or its first FileError, which is reported in a box; the steps after
// the throw are skipped. Other exceptions pass through. Calls may nest, as when Open1Click leads
// to RenameBtnClick: the inner one reports the error and the outer handler carries on.
void TForm1::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const velmor::FileError& error) {
    ReportFailure(QString::fromStdString(velmor::ReportText(error)));
  }
}

void TForm1::ReportFailure(const QString& text) {
  Show({text, AppTitle(), QMessageBox::Critical, QMessageBox::Ok});
}

// The form's boxes go through here, so each has this window as its owner and dialogs_ decides how
// it is shown.
QMessageBox::StandardButton TForm1::Show(const MessageBoxSpec& box) { return dialogs_.ShowMessage(this, box); }
