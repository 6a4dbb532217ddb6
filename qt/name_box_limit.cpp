#include "qt/name_box_limit.h"

#include <QLineEdit>

namespace velmor {

void SetNameBoxMaxLength(QLineEdit& box, int maxLength) {
  if (box.maxLength() == maxLength) return;
  // QLineEdit re-sets its own text when the limit changes, which sends the
  // caret to the end; keep it where the user left it.
  const int caret = box.cursorPosition();
  box.setMaxLength(maxLength);
  box.setCursorPosition(caret);
}

}  // namespace velmor
