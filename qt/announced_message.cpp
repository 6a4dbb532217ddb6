#include "qt/announced_message.h"

#include <QAccessible>

#include "qt/accessible_role.h"

namespace velmor {

AnnouncedMessage::AnnouncedMessage(QWidget* parent) : QLabel(parent) {
  // An alert to assistive tools: on the Linux desktop they read an alert out
  // when it comes to show, which a label is not.
  GiveAccessibleRole<AnnouncedMessage, QAccessible::AlertMessage>();
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  hide();
}

void AnnouncedMessage::Say(const QString& text) {
  setText(text);
  // What the alert says is its name.
  setAccessibleName(text);
  // Shown anew, so that the same words said again are read again.
  if (isVisible()) hide();
  show();
  // Where the desktop has an alert event of its own (Windows), this is it.
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void AnnouncedMessage::Clear() {
  hide();
  clear();
  setAccessibleName(QString());
}

}  // namespace velmor
