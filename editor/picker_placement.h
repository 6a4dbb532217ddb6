// Where a character chosen in the picker goes in the name box. The caret never
// advances, so browsing the list shows each candidate in the same place; the
// user moves the caret to write the next character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmor {

struct NameBoxState {
  std::u16string text;
  int caret = 0;

  friend bool operator==(const NameBoxState&, const NameBoxState&) = default;
};

// Replaces the character just after the caret, or appends when the caret is at
// the end and the box has room; nothing when `picked` is empty or the box is full.
std::optional<NameBoxState> PlacePickedCharacter(const NameBoxState& box, int maxLength, std::u16string_view picked);

}  // namespace velmor
