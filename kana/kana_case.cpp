#include "kana/kana_case.h"

#include <array>

#include "item/char_table.h"

namespace velmor {

namespace {
// The table holds its hiragana at codes 1-80 and the same kana in katakana,
// in the same order, at codes 119-198.
constexpr int kFirstHiragana = 1;
constexpr int kLastHiragana = 80;
constexpr int kKatakanaShift = 118;

// Each kana's partner, indexed from the start of the hiragana block to the
// end of the katakana one; 0 where the table has no partner, so a kana the
// device lacks is never produced.
constexpr char16_t kKanaStart = 0x3040;
constexpr std::size_t kKanaSize = 0xC0;

const std::array<char16_t, kKanaSize>& Partners() {
  static const auto partners = [] {
    std::array<char16_t, kKanaSize> built{};
    for (int code = kFirstHiragana; code <= kLastHiragana; ++code) {
      const char16_t hiragana = CharTable[code];
      const char16_t katakana = CharTable[code + kKatakanaShift];
      built[hiragana - kKanaStart] = katakana;
      built[katakana - kKanaStart] = hiragana;
    }
    return built;
  }();
  return partners;
}

// Replaces each character of the one script by its partner in the other.
std::u16string Swapped(std::u16string_view text, char16_t scriptStart, char16_t scriptEnd) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= scriptStart && c < scriptEnd && Partners()[c - kKanaStart] != 0) c = Partners()[c - kKanaStart];
  }
  return out;
}
}  // namespace

std::u16string ToKatakana(std::u16string_view text) {
  return Swapped(text, 0x3040, 0x30A0);
}

std::u16string ToHiragana(std::u16string_view text) {
  return Swapped(text, 0x30A0, 0x3100);
}

}  // namespace velmor
