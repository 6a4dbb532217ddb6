// Building the window's controls, menu and layout, and naming them for
// screen readers.
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/picker_entries.h"
#include "editor/screen.h"
#include "qt/elided_label.h"
#include "qt/main_window.h"
#include "qt/picker_box.h"
#include "qt/support_picture.h"
#include "qt/translations.h"

namespace velmor {

namespace {

// Widest character a name may hold, so a full name never scrolls and the
// picker shows any entry whole: the em for the full-width ones, which the
// font's size says without looking up a Japanese font.
int WidestNameCharacter(const QFont& font) {
  const QFontMetrics metrics(font);
  int widest = QFontInfo(font).pixelSize();
  for (char16_t character : kWidestNonFullWidthCharacters) {
    widest = std::max(widest, metrics.horizontalAdvance(QChar(character)));
  }
  return widest;
}

// Width of a picker whose box shows a `textWidth` pixels wide character.
int PickerWidthFor(const QComboBox& picker, int textWidth) {
  QStyleOptionComboBox option;
  option.initFrom(&picker);
  option.editable = true;
  option.frame = true;
  const QSize text(textWidth, picker.fontMetrics().height());
  return picker.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &picker).width();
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

void MainWindow::BuildControls() {
  const auto named = [](QWidget* widget, const char* name) { widget->setObjectName(QString::fromLatin1(name)); };

  nameLabel = new QLabel(UiText(TextCode::NameLabel), this);
  named(nameLabel, "nameLabel");

  nameEdit = new QLineEdit(this);
  named(nameEdit, "nameEdit");
  nameEdit->setEnabled(false);

  translateButton = new QPushButton(UiText(TextCode::TranslateButton), this);
  named(translateButton, "translateButton");
  translateButton->setEnabled(false);

  characterLabel = new QLabel(UiText(TextCode::CharacterLabel), this);
  named(characterLabel, "characterLabel");

  // Its entries and its own box come in BuildPicker.
  auto* picker = new PickerBox(this);
  picker->KeepInSight(nameEdit);
  characterPicker = picker;
  named(characterPicker, "characterPicker");
  characterPicker->setEnabled(false);

  restoreButton = new QPushButton(UiText(TextCode::RestoreButton), this);
  named(restoreButton, "restoreButton");
  restoreButton->setEnabled(false);

  saveButton = new QPushButton(UiText(TextCode::SaveButton), this);
  named(saveButton, "saveButton");
  saveButton->setEnabled(false);

  serialLabel = new QLabel(UiText(TextCode::SerialLabel), this);
  named(serialLabel, "serialLabel");

  serialEdit = new QLineEdit(this);
  named(serialEdit, "serialEdit");
  serialEdit->setEnabled(false);

  // The support picture; it stays hidden while the build names no support page.
  supportPicture = new QLabel(this);
  named(supportPicture, "supportPicture");
  supportPicture->setFixedSize(100, 28);
  supportPicture->setCursor(Qt::PointingHandCursor);
  supportPicture->hide();

  // What the name reads as in Latin letters. It takes no focus; screen
  // readers hear it as the name box's description too.
  readingLabel = new QLabel(UiText(TextCode::ReadingLabel), this);
  named(readingLabel, "readingLabel");
  readingLabel->setTextFormat(Qt::PlainText);
  readingText = new ElidedLabel(this);
  named(readingText, "readingText");

  // Room for the longest name in the widest characters, and for a 5-digit serial
  // with a sign, in whatever font and scale the desktop uses.
  const int widest = WidestNameCharacter(nameEdit->font());
  nameEdit->setFixedWidth(LineEditWidthFor(*nameEdit, kNameBoxWidthCharacters * widest));
  characterPicker->setMinimumWidth(PickerWidthFor(*characterPicker, widest));
  // "-000000" measured a character at a time: measuring a text shapes it.
  const QFontMetrics serialMetrics = serialEdit->fontMetrics();
  const int serialWidth =
      serialMetrics.horizontalAdvance(QLatin1Char('-')) + 6 * serialMetrics.horizontalAdvance(QLatin1Char('0'));
  serialEdit->setFixedWidth(LineEditWidthFor(*serialEdit, serialWidth));

  nameLabel->setBuddy(nameEdit);
  characterLabel->setBuddy(characterPicker);
  serialLabel->setBuddy(serialEdit);
  // So that a screen reader on the reading says what it is.
  readingLabel->setBuddy(readingText);

  setTabOrder(nameEdit, translateButton);
  setTabOrder(translateButton, characterPicker);
  setTabOrder(characterPicker, restoreButton);
  setTabOrder(restoreButton, saveButton);
  setTabOrder(saveButton, serialEdit);
}

void MainWindow::BuildMenu() {
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));

  fileMenu = menuBar->addMenu(UiText(TextCode::FileMenu));
  fileMenu->setObjectName(QStringLiteral("fileMenu"));
  openAction = fileMenu->addAction(UiText(TextCode::OpenMenuItem));
  openAction->setObjectName(QStringLiteral("openAction"));
  openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  exitAction = fileMenu->addAction(UiText(TextCode::ExitMenuItem));
  exitAction->setObjectName(QStringLiteral("exitAction"));
  // Where the window manager does not close windows on Alt+F4 itself, this does.
  exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

  optionsMenu = menuBar->addMenu(UiText(TextCode::OptionsMenu));
  optionsMenu->setObjectName(QStringLiteral("optionsMenu"));
  languageGroup = new QActionGroup(this);
  languageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  japaneseAction = optionsMenu->addAction(UiText(TextCode::JapaneseMenuItem));
  japaneseAction->setObjectName(QStringLiteral("japaneseAction"));
  englishAction = optionsMenu->addAction(UiText(TextCode::EnglishMenuItem));
  englishAction->setObjectName(QStringLiteral("englishAction"));
  for (QAction* language : {japaneseAction, englishAction}) {
    language->setCheckable(true);
    language->setEnabled(false);
    languageGroup->addAction(language);
  }
  japaneseAction->setChecked(true);
  forceMaxNameLengthAction = optionsMenu->addAction(UiText(TextCode::ForceMaxNameLengthMenuItem));
  forceMaxNameLengthAction->setObjectName(QStringLiteral("forceMaxNameLengthAction"));
  forceMaxNameLengthAction->setCheckable(true);
  romajiInputAction = optionsMenu->addAction(UiText(TextCode::RomajiInputMenuItem));
  romajiInputAction->setObjectName(QStringLiteral("romajiInputAction"));
  romajiInputAction->setCheckable(true);
  // The name box's F7 and F6, for a mouse or a finger: the key is shown
  // beside each, but works only in the name box.
  optionsMenu->addSeparator();
  const auto kanaCommand = [this](TextCode text, Qt::Key key, const char* name) {
    QAction* action = optionsMenu->addAction(UiText(text) + QLatin1Char('\t') +
                                             QKeySequence(key).toString(QKeySequence::NativeText));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
    return action;
  };
  katakanaAction = kanaCommand(TextCode::KatakanaMenuItem, Qt::Key_F7, "katakanaAction");
  hiraganaAction = kanaCommand(TextCode::HiraganaMenuItem, Qt::Key_F6, "hiraganaAction");

  // Ctrl+S: the editor says whether it saves now (nothing while there is
  // nothing to save), as the other windows' shortcut does.
  saveAction = new QAction(this);
  saveAction->setObjectName(QStringLiteral("saveAction"));
  saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(saveAction, &QAction::triggered, this, [this] { editor_.SaveShortcutPressed(); });

  // The shortcuts work wherever the focus is in the window.
  addActions({openAction, exitAction, saveAction});
}

void MainWindow::BuildPicker() {
  // Sized from the widest character (BuildControls), not by measuring every
  // entry, which would shape each one before the window shows.
  characterPicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  characterPicker->setMinimumContentsLength(2);
  // That policy keeps room for an icon, which no entry has.
  characterPicker->setIconSize(QSize(0, 0));
  // All at once, and before the picker has a box of its own: one by one,
  // each costs the model an insertion of its own, and an editable picker
  // would put the first entry into its box, looking up a Japanese font for
  // it before the window shows. Nothing is picked until the user picks.
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(PickerEntries().size()));
  for (const std::u16string& entry : PickerEntries()) entries << QString::fromStdU16String(entry);
  characterPicker->addItems(entries);
  characterPicker->setCurrentIndex(-1);
  characterPicker->setEditable(true);
  characterPicker->setInsertPolicy(QComboBox::NoInsert);
  characterPicker->lineEdit()->setMaxLength(1);
  characterPicker->setMaxVisibleItems(16);
  // The space is a blank row; it is named for the eye and for screen readers.
  const int space = characterPicker->findText(QStringLiteral(" "));
  if (space >= 0) {
    characterPicker->setItemData(space, UiText(TextCode::SpaceCharacter), Qt::ToolTipRole);
    characterPicker->setItemData(space, UiText(TextCode::SpaceCharacter), Qt::AccessibleTextRole);
  }
  // Typed text goes into the name as typed; no completion to a list entry.
  characterPicker->setCompleter(nullptr);

  connect(characterPicker, &QComboBox::highlighted, this, &MainWindow::FollowPickerHighlight);
  connect(characterPicker->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
    editor_.PickerTyped(typed.toStdU16String(), nameEdit->cursorPosition());
  });
  // The combo box takes keys first when it has the focus (Ctrl+Z among them).
  characterPicker->installEventFilter(this);
  characterPicker->view()->installEventFilter(this);
  characterPicker->view()->viewport()->installEventFilter(this);
}

void MainWindow::BuildSupportPicture() {
  const std::string& support = editor_.Links().support;
  if (support.empty()) return;
  supportPicture->setPixmap(SupportPicture(devicePixelRatioF()));
  supportPicture->setToolTip(QUrl(QString::fromStdString(support)).toDisplayString());
  supportPicture->installEventFilter(this);
  supportPicture->show();
}

void MainWindow::ArrangeControls() {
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
  // The serial row's box, then the reading in the room the other rows leave,
  // where the support picture sits flush right; when the picture shows, the
  // reading goes just above it.
  grid->addWidget(serialLabel, 2, 0, Qt::AlignRight | Qt::AlignVCenter);
  auto* reading = new QHBoxLayout;
  reading->addWidget(readingLabel);
  reading->addWidget(readingText, 1);
  auto* readingAndSupport = new QVBoxLayout;
  readingAndSupport->addLayout(reading);
  readingAndSupport->addWidget(supportPicture, 0, Qt::AlignRight);
  auto* serialRow = new QHBoxLayout;
  serialRow->addWidget(serialEdit);
  serialRow->addSpacing(fontMetrics().averageCharWidth());
  serialRow->addLayout(readingAndSupport, 1);
  grid->addLayout(serialRow, 2, 1);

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

void MainWindow::NameControlsForAssistiveTools() {
  // What a screen reader says is what a sighted user reads next to or on each control.
  nameEdit->setAccessibleName(UiText(TextCode::NameName));
  translateButton->setAccessibleName(UiText(TextCode::TranslateName));
  translateButton->setAccessibleDescription(
      UiText(TextCode::TranslateDescription));
  characterPicker->setAccessibleName(UiText(TextCode::CharacterName));
  characterPicker->setAccessibleDescription(UiText(TextCode::CharacterDescription));
  restoreButton->setAccessibleName(UiText(TextCode::RestoreName));
  restoreButton->setAccessibleDescription(UiText(TextCode::RestoreDescription));
  saveButton->setAccessibleName(UiText(TextCode::SaveName));
  saveButton->setAccessibleDescription(UiText(TextCode::SaveDescription));
  serialEdit->setAccessibleName(UiText(TextCode::SerialName));
  nameDescription_ = UiText(TextCode::NameDescription);
  nameEdit->setAccessibleDescription(nameDescription_);
  serialEdit->setAccessibleDescription(UiText(TextCode::SerialDescription));
  supportPicture->setAccessibleName(UiText(TextCode::SupportName));
  supportPicture->setAccessibleDescription(UiText(TextCode::SupportDescription));
  ShowDescriptionsAsToolTips();
}

void MainWindow::ShowDescriptionsAsToolTips() {
  // A sighted user gets on hover what a screen reader says, with the keys
  // that reach the control where there are any.
  const auto tip = [](QWidget* control, QList<QKeySequence> keys) {
    QStringList names;
    for (const QKeySequence& key : keys) {
      if (!key.isEmpty()) names << key.toString(QKeySequence::NativeText);
    }
    QString text = control->accessibleDescription();
    if (!names.isEmpty()) text += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    control->setToolTip(text);
  };
  tip(nameEdit, {QKeySequence::mnemonic(nameLabel->text())});
  tip(translateButton, {QKeySequence::mnemonic(translateButton->text())});
  tip(characterPicker, {QKeySequence::mnemonic(characterLabel->text())});
  tip(restoreButton, {QKeySequence::mnemonic(restoreButton->text())});
  tip(saveButton, {QKeySequence::mnemonic(saveButton->text()), saveAction->shortcut()});
  tip(serialEdit, {QKeySequence::mnemonic(serialLabel->text())});
}

}  // namespace velmor
