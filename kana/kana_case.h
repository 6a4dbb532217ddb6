// Hiragana and katakana of the device's set, one for the other.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

// Each hiragana of the character table becomes the katakana with the same
// place in the table's katakana run; everything else, the long-vowel mark
// included, stays as it is.
std::u16string ToKatakana(std::u16string_view text);

// The reverse of ToKatakana.
std::u16string ToHiragana(std::u16string_view text);

}  // namespace velmor
