/*
 * Turns a message into the content of a message box, and the button the box reports back into the
 * editor's own answer. BoxFor combines the message's entry with texts in the interface language;
 * AnswerOf later searches the buttons of the same message code. Both use StandardButtonOf, so two
 * buttons of one box must not map to the same standard button.
 */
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

// The standard button whose role fits; Reload discards the edits, Save over it saves them.
QMessageBox::StandardButton StandardButtonOf(BoxButton button) {
  switch (button) {
    case BoxButton::Ok:
      return QMessageBox::Ok;
    case BoxButton::Yes:
      return QMessageBox::Yes;
    case BoxButton::No:
      return QMessageBox::No;
    case BoxButton::Reload:
      return QMessageBox::Discard;
    case BoxButton::SaveOver:
      return QMessageBox::Save;
    case BoxButton::Cancel:
      break;
  }
  // Cancel leaves the switch to arrive here, as would a value with no case.
  return QMessageBox::Cancel;
}

}  // namespace

QString MessageText(const Message& message) { return QString::fromStdString(TextOf(message, InterfaceLanguage())); }

QString CaptionOf(MessageCaption caption) {
  if (caption == MessageCaption::ProgramTitle) return AppTitle();
  return QString::fromUtf8(CaptionText(caption, InterfaceLanguage()));
}

MessageBoxContent BoxFor(const Message& message) {
  const MessageEntry& entry = EntryOf(message.code);
  // Filled by position, so the order must follow the fields of MessageBoxContent; the loop below
  // adds the buttons and their own texts.
  MessageBoxContent box{MessageText(message),
                     QString::fromUtf8(DetailOf(message, InterfaceLanguage())),
                     CaptionOf(entry.caption),
                     IconOf(entry.icon),
                     {},
                     StandardButtonOf(entry.buttons.byDefault),
                     StandardButtonOf(entry.buttons.onEscape),
                     {}};
  for (const BoxButton button : entry.buttons.buttons) {
    box.buttons |= StandardButtonOf(button);
    // Qt words its standard buttons itself; these say what they do.
    if (button == BoxButton::Reload || button == BoxButton::SaveOver) {
      box.buttonTexts.append({StandardButtonOf(button), QString::fromUtf8(ButtonText(button, InterfaceLanguage()))});
    }
  }
  return box;
}

BoxButton AnswerOf(const Message& message, QMessageBox::StandardButton answered) {
  const BoxButtons& buttons = ButtonsOf(message.code);
  // Only a button the message offers can match: Discard gives Reload where the box has it, and
  // otherwise falls through to onEscape.
  for (const BoxButton button : buttons.buttons) {
    if (StandardButtonOf(button) == answered) return button;
  }
  return buttons.onEscape;
}

}  // namespace velmor
