// The name box's character limit. Unlike QLineEdit::setMaxLength, lowering the
// limit never cuts text already in the box: a 12-character English name stays
// whole on screen after a switch to Japanese (Save stores what fits), and the
// user simply cannot make it longer until it is back under the limit.
#pragma once

class QLineEdit;

class NameBoxLimit {
 public:
  explicit NameBoxLimit(QLineEdit& box);

  // Call again after every text change, so a box over the limit tightens as
  // the user shortens its text.
  void Set(int limit);
  int Get() const { return limit_; }

 private:
  QLineEdit& box_;
  int limit_;
};
