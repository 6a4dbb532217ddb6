// Kana typed as romaji, the way Japanese input methods compose it.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

// What the letters typed so far make: `kana` is settled, `pending` holds the
// last letters, which do not make a kana yet but may with more typing (the
// "ky" of "ky|a", the "n" of "kan"). Composing `pending` followed by more text
// goes on exactly where the first call stopped.
struct KanaComposition {
  std::u16string kana;
  std::u16string pending;
};

// Lower-case romaji become hiragana: vowels and consonant + vowel, shi/si,
// chi/ti, tsu/tu, fu/hu, ji/zi, di, du, wo; digraphs (kya, sha/sya,
// cha/tya/cya, ja/jya/zya...); fa fi fe fo; a doubled consonant, or tch, is
// っ; nn and n' are ん, and so is n before anything but a vowel, y, n or ';
// x or l before a vowel, ya yu yo, tu or tsu gives the small kana; "-" is ー.
// Capitals, digits, symbols and kana stay as they are, and so do letters
// that make no kana.
KanaComposition ComposeKana(std::u16string_view text);

// ComposeKana for text that is complete: a pending n becomes ん and any
// other pending letters stay as typed.
std::u16string RomajiToKana(std::u16string_view text);

}  // namespace velmor
