#include "kana/kana_case.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

// The table's kana, written out in both scripts rather than derived from the
// table, so a wrong offset or a missed kana shows.
constexpr char16_t kHiragana[] =
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    u"ぁぃぅぇぉっゃゅょがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
constexpr char16_t kKatakana[] =
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    u"ァィゥェォッャュョガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";

TEST(KanaCaseTest, EveryKanaOfTheTableHasItsPartner) {
  EXPECT_EQ(ToKatakana(kHiragana), kKatakana);
  EXPECT_EQ(ToHiragana(kKatakana), kHiragana);
}

TEST(KanaCaseTest, EverythingElseStaysAsItIs) {
  const struct {
    std::u16string text;
    std::u16string katakana;
    std::u16string hiragana;
  } cases[] = {
      {u"たまごっち", u"タマゴッチ", u"たまごっち"},
      {u"ケーキ", u"ケーキ", u"けーき"},  // ー belongs to both
      {u"AB 12!?♥#i", u"AB 12!?♥#i", u"AB 12!?♥#i"},
      // Kana the device lacks have no partner there: ゎ/ヮ, ゔ/ヴ, ヵ.
      {u"ゎヮゔヴヵ", u"ゎヮゔヴヵ", u"ゎヮゔヴヵ"},
      {u"あア", u"アア", u"ああ"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(ToKatakana(c.text), c.katakana);
    EXPECT_EQ(ToHiragana(c.text), c.hiragana);
  }
}

}  // namespace
}  // namespace velmor
