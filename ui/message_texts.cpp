#include "ui/message_texts.h"

#include <QCoreApplication>
#include <string>

#include "editor/window_texts.h"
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
  // Reached only by a value outside the three cases; the box then has no icon.
  return QMessageBox::NoIcon;
}

}  // namespace

QString MessageText(const Message& message) {
  return QString::fromStdU16String(WithNumber(Translated(EntryOf(message.code).text).toStdU16String(), message.number));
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
