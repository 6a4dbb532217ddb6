// Typing a name's reading gives the name back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item/char_table.h"
#include "kana/kana_case.h"
#include "kana/romaji_input.h"
#include "kana/romaji_reading.h"

namespace velmor {
namespace {

// The table's hiragana (codes 1-80) and the long-vowel mark, or the same in
// katakana.
std::vector<char16_t> Kana(bool katakana) {
  std::vector<char16_t> kana;
  for (int code = 1; code <= 80; ++code) kana.push_back(CharTable[code + (katakana ? 118 : 0)]);
  kana.push_back(u'ー');
  return kana;
}

// True when the reading is plain lower-case romaji and types back to the
// name; otherwise a failure naming the name.
bool RoundTrips(const std::u16string& name, bool katakana) {
  const std::u16string reading = RomajiReading(name);
  for (char16_t c : reading) {
    if ((c < u'a' || c > u'z') && c != u'\'' && c != u'-') {
      ADD_FAILURE() << testing::PrintToString(name) << " reads as " << testing::PrintToString(reading);
      return false;
    }
  }
  const std::u16string typed = RomajiToKana(reading);
  const std::u16string back = katakana ? ToKatakana(typed) : typed;
  if (back == name) return true;
  ADD_FAILURE() << testing::PrintToString(name) << " reads as " << testing::PrintToString(reading)
                << ", which types " << testing::PrintToString(back);
  return false;
}

// Every name of one to three kana; stops at the first that fails.
void CheckAllShortNames(bool katakana) {
  const std::vector<char16_t> kana = Kana(katakana);
  for (char16_t a : kana) {
    if (!RoundTrips({a}, katakana)) return;
    for (char16_t b : kana) {
      if (!RoundTrips({a, b}, katakana)) return;
      for (char16_t c : kana) {
        if (!RoundTrips({a, b, c}, katakana)) return;
      }
    }
  }
}

TEST(RomajiRoundTripTest, EveryHiraganaNameOfUpToThreeKana) { CheckAllShortNames(false); }

TEST(RomajiRoundTripTest, EveryKatakanaNameOfUpToThreeKanaThroughKatakana) { CheckAllShortNames(true); }

}  // namespace
}  // namespace velmor
