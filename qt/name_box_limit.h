// Setting the name box's character limit without disturbing the user: the
// caret stays where it was. The editor decides the limit (Screen::nameMaxLength),
// never below the text the box holds, so nothing is ever cut.
#pragma once

class QLineEdit;

namespace velmor {

void SetNameBoxMaxLength(QLineEdit& box, int maxLength);

}  // namespace velmor
