/*
 * Works out the name box after a pick without changing the state passed in: overwrite at the
 * caret, or append at the end.
 */
#include "editor/picker_placement.h"

namespace velmor {

std::optional<NameBoxState> PlacePickedCharacter(const NameBoxState& box, int maxLength, std::u16string_view picked) {
  if (picked.empty()) return std::nullopt;
  const char16_t character = picked.front();
  const int caret = box.caret;
  const auto length = static_cast<int>(box.text.size());
  if (caret < 0 || caret > length) return std::nullopt;
  if (caret < length) {
    NameBoxState placed = box;
    placed.text[static_cast<std::size_t>(caret)] = character;
    return placed;
  }
  // Only appending grows the text, so overwriting still works in a full box.
  if (length >= maxLength) return std::nullopt;
  return NameBoxState{box.text + character, caret};
}

}  // namespace velmor
