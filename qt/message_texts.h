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
// The box of the message's entry: its buttons as Qt's standard ones (Reload
// and Save over it on Discard and Save, with their own texts), its default
// and Escape answer, its detail beneath the text.
MessageBoxContent BoxFor(const Message& message);
// What the button the box answered with stands for; a button the box does
// not have (none: closed some other way) is the box's Escape answer.
BoxButton AnswerOf(const Message& message, QMessageBox::StandardButton answered);

}  // namespace velmor
