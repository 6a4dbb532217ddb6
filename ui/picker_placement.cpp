/*
 * Overwrites the character at the caret with the pick, or appends it at the end while maxLength
 * allows.
 */
#include "picker_placement.h"

std::optional<NameBoxState> PlacePickedCharacter(const NameBoxState& box, int maxLength, const QString& picked) {
  if (picked.isEmpty()) return std::nullopt;
  const QChar character = picked.front();
  const int caret = box.caret;
  if (caret < 0 || caret > box.text.size()) return std::nullopt;
  if (caret < box.text.size()) {
    QString text = box.text;
    text[caret] = character;
    return NameBoxState{text, caret};
  }
  if (box.text.size() >= maxLength) return std::nullopt;
  // The caret stays before the added character, so another pick from this state replaces it.
  return NameBoxState{box.text + character, caret};
}
