#include "qt/message_texts.h"

#include <string>

#include "qt/app_identity.h"
#include "qt/translations.h"

namespace velmor {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString MessageText(const Message& message) { return QString::fromStdString(TextOf(message, InterfaceLanguage())); }

QString CaptionOf(MessageCaption caption) {
  if (caption == MessageCaption::ProgramTitle) return AppTitle();
  return QString::fromUtf8(CaptionText(caption, InterfaceLanguage()));
}

QString AnswerText(ChangedFileChoice choice) {
  return QString::fromUtf8(ChangedFileAnswerText(choice, InterfaceLanguage()));
}

MessageBoxSpec BoxFor(const Message& message, QMessageBox::StandardButtons buttons) {
  const MessageEntry& entry = EntryOf(message.code);
  return {MessageText(message), CaptionOf(entry.caption), IconOf(entry.icon), buttons, QMessageBox::NoButton, {}};
}

}  // namespace velmor
