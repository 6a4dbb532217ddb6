#include "name_box_limit.h"

#include <QLineEdit>
#include <algorithm>

NameBoxLimit::NameBoxLimit(QLineEdit& box) : box_(box), limit_(box.maxLength()) {}

void NameBoxLimit::Set(int limit) {
  limit_ = limit;
  const int wanted = std::max(limit_, static_cast<int>(box_.text().size()));
  if (box_.maxLength() == wanted) return;
  // QLineEdit re-sets its own text when the limit changes, which sends the
  // caret to the end; keep it where the user left it.
  const int caret = box_.cursorPosition();
  box_.setMaxLength(wanted);
  box_.setCursorPosition(caret);
}
