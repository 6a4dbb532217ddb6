#include "qt/user_dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QIcon>
#include <QStringList>

#include "qt/desktop_open_dialog.h"
#include "qt/file_chooser_dialog.h"
#include "qt/message_box_icon.h"
#include "qt/on_screen.h"

namespace velmor {

void KeepCaptionWhole(QMessageBox& box) {
  // The box's own grid takes a strut as wide as the caption plus room for the
  // title bar's icon and buttons, about a line high each, with margins.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QFontMetrics metrics(box.font());
  const int width = metrics.horizontalAdvance(box.windowTitle()) + 10 * metrics.height();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

void PrepareMessageBox(QMessageBox& message, const MessageBoxContent& box) {
  message.setWindowTitle(box.caption);
  message.setText(box.text);
  message.setInformativeText(box.informativeText);
  message.setStandardButtons(box.buttons);
  message.setDefaultButton(box.defaultButton);
  message.setEscapeButton(box.escapeButton);
  for (const auto& [button, text] : box.buttonTexts) {
    if (QAbstractButton* shown = message.button(button)) {
      shown->setText(text);
      shown->setIcon(QIcon());
    }
  }
  // In the pixels of the screen the box comes up on, which is its owner's.
  const QWidget* on = message.parentWidget() != nullptr ? message.parentWidget() : &message;
  if (box.icon != QMessageBox::NoIcon) {
    message.setIconPixmap(MessageBoxPicture(box.icon, *message.style(), on->devicePixelRatioF()));
  }
  KeepCaptionWhole(message);
}

QMessageBox::StandardButton QtUserDialogs::ShowMessage(QWidget* owner, const MessageBoxContent& box) {
  WaitUntilOnScreen(owner);
  QMessageBox message(box.icon, box.caption, box.text, box.buttons, owner);
  PrepareMessageBox(message, box);
  return static_cast<QMessageBox::StandardButton>(message.exec());
}

std::optional<QUrl> QtUserDialogs::RunOpenDialog(QFileDialog& dialog) {
  WaitUntilOnScreen(dialog.parentWidget());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // As URLs: a desktop's own dialog hands a name that is not UTF-8 over as
  // its bytes there, where a QString would lose them.
  const QList<QUrl> chosen = dialog.selectedUrls();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

bool QtUserDialogs::DesktopHasOpenDialog() { return velmor::DesktopHasOpenDialog(); }

std::optional<std::filesystem::path> QtUserDialogs::RunFileChooser(FileChooserDialog& dialog) {
  WaitUntilOnScreen(dialog.parentWidget());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace velmor
