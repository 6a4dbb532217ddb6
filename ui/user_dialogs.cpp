#include "user_dialogs.h"

#include <QFileDialog>
#include <QStringList>

QMessageBox::StandardButton QtUserDialogs::ShowMessage(QWidget* owner, const MessageBoxSpec& box) {
  QMessageBox message(box.icon, box.caption, box.text, box.buttons, owner);
  return static_cast<QMessageBox::StandardButton>(message.exec());
}

std::optional<QString> QtUserDialogs::RunOpenDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}
