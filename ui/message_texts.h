// The editor's messages as the window shows them: the English text from the
// editor's table, translated by Qt in the "Message" context.
#pragma once

#include <QMessageBox>
#include <QString>

#include "editor/message.h"
#include "ui/user_dialogs.h"

namespace velmor {

// The text in the user's language, with IoError's number filled in.
QString MessageText(const Message& message);
QString CaptionOf(MessageCaption caption);
QString AnswerText(ChangedFileChoice choice);
MessageBoxSpec BoxFor(const Message& message, QMessageBox::StandardButtons buttons);

}  // namespace velmor
