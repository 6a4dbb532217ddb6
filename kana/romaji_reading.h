// A name's kana in Latin letters, for readers without kana.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

// Lower-case romaji, written so that typing it back (RomajiToKana) gives the
// same hiragana: し shi, ち chi, つ tsu, ふ fu, じ ji, ぢ di, づ du, を wo,
// きゃ kya, ふぁ fa; っ doubles the consonant after it (っち tchi) and is
// "xtsu" where there is none; ん is "n", or "n'" before a vowel, y or n; a
// small kana that joins nothing is "x" and its sound; ー is "-". Katakana read
// as hiragana do. Every other character stays as it is.
std::u16string RomajiReading(std::u16string_view name);

}  // namespace velmor
