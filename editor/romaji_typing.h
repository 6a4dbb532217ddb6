// Romaji typed into the name box, composed into kana as it is typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmor {

struct TypedName {
  std::u16string text;
  int caret = 0;
  // Letters just before `caret` that make no kana yet (the "ky" of "ky|a").
  int pendingLetters = 0;
};

// `after` is `before` with text inserted just before `caret`, as typing or a
// paste leaves it. The letters of the insertion, with those left pending in
// front of it, are composed; the rest of the name stays as it is. Nothing
// when the edit inserted nothing (a deletion, an undo that swaps text) or
// there is nothing to compose.
std::optional<TypedName> ComposeTyped(std::u16string_view before, std::u16string_view after, int caret);

}  // namespace velmor
