#include "qt/file_chooser_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "editor/title_and_filters.h"
#include "qt/elided_label.h"
#include "qt/path_text.h"
#include "qt/translations.h"

namespace velmor {

FileChooserDialog::FileChooserDialog(QWidget* owner, const std::filesystem::path& folder)
    : QDialog(owner), chooser_(folder) {
  setWindowTitle(UiText(TextCode::OpenFileTitle));

  auto* folderCaption = new QLabel(UiText(TextCode::FolderLabel), this);
  folderLabel = new ElidedLabel(this);
  upButton = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), UiText(TextCode::UpButton), this);
  upButton->setAccessibleName(UiText(TextCode::UpName));
  upButton->setToolTip(UiText(TextCode::UpName));
  entryList = new QListWidget(this);
  entryList->setAccessibleName(UiText(TextCode::FilesName));
  entryList->installEventFilter(this);
  problemLabel = new QLabel(this);
  problemLabel->setWordWrap(true);
  auto* nameCaption = new QLabel(UiText(TextCode::FileNameLabel), this);
  nameBox = new QLineEdit(this);
  nameCaption->setBuddy(nameBox);
  nameBox->setAccessibleName(UiText(TextCode::FileNameName));
  nameBox->installEventFilter(this);
  auto* typeCaption = new QLabel(UiText(TextCode::FileTypeLabel), this);
  typeBox = new QComboBox(this);
  for (const OpenFilter& filter : OpenDialogFilters()) {
    typeBox->addItem(QString::fromStdString(OpenFilterDisplayName(filter, InterfaceLanguage())));
  }
  typeCaption->setBuddy(typeBox);
  typeBox->setAccessibleName(UiText(TextCode::FileTypeName));
  auto* buttons = new QDialogButtonBox(this);
  openButton = buttons->addButton(UiText(TextCode::OpenButton), QDialogButtonBox::AcceptRole);
  cancelButton = buttons->addButton(UiText(TextCode::Cancel), QDialogButtonBox::RejectRole);
  // Enter in the list is the list's own (see eventFilter); elsewhere it
  // presses the focused button, else Open.
  openButton->setDefault(true);

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folderCaption);
  folderRow->addWidget(folderLabel, 1);
  folderRow->addWidget(upButton);
  auto* choiceRows = new QGridLayout;
  choiceRows->addWidget(nameCaption, 0, 0);
  choiceRows->addWidget(nameBox, 0, 1);
  choiceRows->addWidget(typeCaption, 1, 0);
  choiceRows->addWidget(typeBox, 1, 1);
  choiceRows->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(folderRow);
  layout->addWidget(entryList, 1);
  layout->addWidget(problemLabel);
  layout->addLayout(choiceRows);
  layout->addWidget(buttons);
  resize(560, 400);

  connect(upButton, &QPushButton::clicked, this, [this] { GoUp(); });
  connect(entryList, &QListWidget::activated, this, [this] { ActivateCurrent(); });
  connect(openButton, &QPushButton::clicked, this, [this] { OpenTyped(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(typeBox, &QComboBox::currentIndexChanged, this, [this](int filter) {
    if (filter < 0) return;
    chooser_.ChooseFilter(static_cast<std::size_t>(filter));
    Draw(0);
  });
  Draw(0);
  entryList->setFocus(Qt::OtherFocusReason);
}

bool FileChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the name box opens what is typed; left to the box, it would
  // also press the default button.
  if (watched == nameBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OpenTyped();
      return true;
    }
  }
  if (watched == entryList && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool alt = key->modifiers() == Qt::AltModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !alt) {
      ActivateCurrent();
      return true;
    }
    if ((key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier) || (key->key() == Qt::Key_Up && alt)) {
      GoUp();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FileChooserDialog::Draw(std::size_t selected) {
  folderLabel->SetFullText(QString::fromStdU16String(chooser_.ShownFolder()));
  upButton->setEnabled(chooser_.CanGoUp());
  entryList->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const ChooserEntry& entry : chooser_.Entries()) {
    auto* item = new QListWidgetItem(entry.isFolder ? folderIcon : fileIcon, QString::fromStdU16String(entry.shown));
    // A screen reader cannot see the icon.
    if (entry.isFolder) item->setData(Qt::AccessibleDescriptionRole, UiText(TextCode::FolderEntryDescription));
    entryList->addItem(item);
  }
  if (entryList->count() > 0) entryList->setCurrentRow(static_cast<int>(selected));
  const auto problem = chooser_.Problem();
  problemLabel->setText(problem ? UiText(*problem) : QString());
  problemLabel->setVisible(problem.has_value());
}

void FileChooserDialog::ActivateCurrent() {
  const int row = entryList->currentRow();
  if (row >= 0) Follow(chooser_.Activate(static_cast<std::size_t>(row)));
}

void FileChooserDialog::OpenTyped() {
  const int row = entryList->currentRow();
  const std::optional<std::size_t> selected =
      row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt;
  const std::filesystem::path typed = ToPath(nameBox->text());
  Follow(chooser_.Open(typed, selected));
  if (!chosen_ && !typed.empty()) {
    nameBox->clear();
    entryList->setFocus(Qt::OtherFocusReason);
  }
}

void FileChooserDialog::Follow(std::optional<std::filesystem::path> chosen) {
  if (chosen) {
    chosen_ = std::move(chosen);
    accept();
    return;
  }
  Draw(0);
}

void FileChooserDialog::GoUp() {
  if (!chooser_.CanGoUp()) return;
  Draw(chooser_.GoUp());
  entryList->setFocus(Qt::OtherFocusReason);
}

}  // namespace velmor
