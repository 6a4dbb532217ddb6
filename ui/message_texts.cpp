#include "ui/message_texts.h"

#include <QCoreApplication>
#include <string>

#include "ui/app_identity.h"

namespace velmor {

namespace {

QString Translated(std::string_view english) {
  const std::string text(english);
  return QCoreApplication::translate("Message", text.c_str());
}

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

QString MessageText(const Message& message) {
  QString text = Translated(EntryOf(message.code).text);
  if (text.contains(QStringLiteral("%1"))) text = text.arg(message.number);
  return text;
}

QString CaptionOf(MessageCaption caption) {
  if (caption == MessageCaption::ProgramTitle) return AppTitle();
  return Translated(CaptionText(caption));
}

QString AnswerText(ChangedFileChoice choice) { return Translated(ChangedFileAnswerText(choice)); }

MessageBoxSpec BoxFor(const Message& message, QMessageBox::StandardButtons buttons) {
  const MessageEntry& entry = EntryOf(message.code);
  return {MessageText(message), CaptionOf(entry.caption), IconOf(entry.icon), buttons, QMessageBox::NoButton, {}};
}

}  // namespace velmor
