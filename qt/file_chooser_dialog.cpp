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
#include "qt/announced_message.h"
#include "qt/elided_label.h"
#include "qt/path_text.h"
#include "qt/translations.h"

namespace velmor {

FileChooserDialog::FileChooserDialog(QWidget* owner, const std::filesystem::path& folder,
                                     const std::filesystem::path& openFile)
    : QDialog(owner), chooser_(folder, openFile) {
  setWindowTitle(UiText(TextCode::OpenFileTitle));

  auto* folderCaption = new QLabel(UiText(TextCode::FolderLabel), this);
  folderLabel = new ElidedLabel(this);
  // Screen readers say which folder the path is, as for a field.
  folderCaption->setBuddy(folderLabel);
  upButton = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), UiText(TextCode::UpButton), this);
  upButton->setAccessibleName(UiText(TextCode::UpName));
  upButton->setToolTip(UiText(TextCode::UpName));
  entryList = new QListWidget(this);
  entryList->setAccessibleName(UiText(TextCode::FilesName));
  entryList->installEventFilter(this);
  messageLabel = new AnnouncedMessage(this);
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
  // Enter in the list and in "File name" is theirs (see eventFilter);
  // elsewhere it presses the focused button, else Open.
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
  layout->addWidget(messageLabel);
  layout->addLayout(choiceRows);
  layout->addWidget(buttons);
  resize(560, 400);

  connect(upButton, &QPushButton::clicked, this, [this] { GoUp(); });
  connect(entryList, &QListWidget::activated, this, [this] { ActivateCurrent(); });
  connect(entryList, &QListWidget::currentRowChanged, this, [this](int row) { EntryMovedTo(row); });
  connect(openButton, &QPushButton::clicked, this, [this] { OpenTyped(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(typeBox, &QComboBox::currentIndexChanged, this, [this](int filter) {
    if (filter < 0) return;
    chooser_.ChooseFilter(static_cast<std::size_t>(filter));
    Draw(0);
  });
  Draw(chooser_.StartEntry());
  // The keyboard starts in "File name", on the open file's name, ready to
  // be typed over; Tab reaches the list.
  setTabOrder(nameBox, entryList);
  nameBox->setText(QString::fromStdU16String(chooser_.StartName()));
  nameBox->selectAll();
  nameBox->setFocus(Qt::OtherFocusReason);
}

bool FileChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nameBox && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter opens what is typed; left to the box, it would also press the
    // default button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OpenTyped();
      return true;
    }
    // Tab completes what is typed; with nothing to add it moves on.
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && CompleteTyped()) return true;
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

void FileChooserDialog::Draw(std::optional<std::size_t> selected) {
  // Selecting an entry here is not the user moving through the list: it
  // leaves "File name" as it is.
  drawing_ = true;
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
  if (selected && *selected < chooser_.Entries().size()) entryList->setCurrentRow(static_cast<int>(*selected));
  drawing_ = false;
  DrawMessage();
}

void FileChooserDialog::DrawMessage() {
  const auto& message = chooser_.Message();
  if (!message) {
    messageLabel->Clear();
    return;
  }
  messageLabel->Say(UiText(message->code).arg(QString::fromStdU16String(message->name)));
}

std::optional<std::size_t> FileChooserDialog::SelectedEntry() const {
  const int row = entryList->currentRow();
  return row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt;
}

void FileChooserDialog::ActivateCurrent() {
  const auto entry = SelectedEntry();
  if (!entry) return;
  const std::filesystem::path folder = chooser_.Folder();
  auto chosen = chooser_.Activate(*entry);
  Follow(std::move(chosen), chooser_.Folder() != folder);
}

void FileChooserDialog::OpenTyped() {
  TypedOpen opened = chooser_.Open(nameBox->text().toStdU16String(), SelectedEntry());
  if (opened.notFound) {
    // The name stays for the user to mend; the dialog says what is amiss.
    DrawMessage();
    return;
  }
  Follow(std::move(opened.chosen), opened.enteredFolder);
}

bool FileChooserDialog::CompleteTyped() {
  const auto completed = chooser_.Complete(nameBox->text().toStdU16String());
  if (!completed) return false;
  nameBox->setText(QString::fromStdU16String(*completed));
  return true;
}

void FileChooserDialog::Follow(std::optional<std::filesystem::path> chosen, bool enteredFolder) {
  if (chosen) {
    chosen_ = std::move(chosen);
    accept();
    return;
  }
  if (!enteredFolder) return;
  nameBox->clear();
  Draw(0);
}

void FileChooserDialog::GoUp() {
  if (!chooser_.CanGoUp()) return;
  const std::size_t left = chooser_.GoUp();
  nameBox->clear();
  Draw(left);
  entryList->setFocus(Qt::OtherFocusReason);
}

void FileChooserDialog::EntryMovedTo(int row) {
  if (drawing_ || row < 0) return;
  if (const auto name = chooser_.NameFor(static_cast<std::size_t>(row))) {
    nameBox->setText(QString::fromStdU16String(*name));
  }
}

}  // namespace velmor
