// The editor's messages as the window shows them, in the interface language.
#pragma once

#include <QMessageBox>
#include <QString>

#include "i18n/message.h"
#include "qt/user_dialogs.h"

namespace velmor {

// The text in the user's language, with IoError's number filled in.
QString MessageText(const Message& message);
QString CaptionOf(MessageCaption caption);
QString AnswerText(ChangedFileChoice choice);
MessageBoxSpec BoxFor(const Message& message, QMessageBox::StandardButtons buttons);

}  // namespace velmor
