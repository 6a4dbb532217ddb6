#include "kana/romaji_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

TEST(RomajiReadingTest, ReadsKanaTheWayTheyAreTyped) {
  const struct {
    std::u16string name;
    std::u16string reading;
  } cases[] = {
      {u"たまごっち", u"tamagotchi"},
      {u"きゃっぷ", u"kyappu"},
      {u"きんえん", u"kin'en"},
      {u"ケーキ", u"ke-ki"},
      // The sounds whose spelling has to be chosen.
      {u"しちつふじぢづを", u"shichitsufujididuwo"},
      {u"はひへほ", u"hahiheho"},
      // Digraphs, and the ones a small vowel makes.
      {u"きゃしゅちょじゃぢゅにょひゃびゅぴょみゃりゅぎょ", u"kyashuchojadyunyohyabyupyomyaryugyo"},
      {u"ふぁふぃふぇふぉ", u"fafifefo"},
      {u"しぇちぇじぇ", u"shecheje"},
      {u"てぃでぃてゅでゅうぃうぇ", u"thidhithudhuwiwe"},
      // っ doubles the consonant that follows; tch before ch.
      {u"っぷ", u"ppu"},
      {u"っち", u"tchi"},
      {u"っちゃ", u"tcha"},
      {u"っつ", u"ttsu"},
      {u"っしゃ", u"ssha"},
      {u"っじ", u"jji"},
      {u"っふぁ", u"ffa"},
      {u"っや", u"yya"},
      {u"っを", u"wwo"},
      {u"っうぃ", u"wwi"},
      {u"ってぃ", u"tthi"},
      // ...and is xtsu where no consonant can double.
      {u"っ", u"xtsu"},
      {u"あっ", u"axtsu"},
      {u"っあ", u"xtsua"},
      {u"っな", u"xtsuna"},  // nn would be ん
      {u"っん", u"xtsun"},
      {u"っっか", u"xtsukka"},
      {u"っぁ", u"xtsuxa"},
      {u"っー", u"xtsu-"},
      {u"っA", u"xtsuA"},
      // ん takes an apostrophe where a plain n would join what follows.
      {u"ん", u"n"},
      {u"んか", u"nka"},
      {u"んあ", u"n'a"},
      {u"んや", u"n'ya"},
      {u"んにゃ", u"n'nya"},
      {u"んな", u"n'na"},
      {u"んん", u"n'n"},
      {u"んっか", u"nkka"},
      {u"んぁ", u"nxa"},
      {u"んー", u"n-"},
      {u"ん1", u"n1"},
      // Small kana that join nothing.
      {u"ぁぃぅぇぉゃゅょ", u"xaxixuxexoxyaxyuxyo"},
      {u"きぃ", u"kixi"},
      {u"ふゃ", u"fuxya"},
      {u"うぉ", u"uxo"},
      {u"きゃゃ", u"kyaxya"},
      // Katakana read like hiragana, in the same digraphs.
      {u"タマゴッチ", u"tamagotchi"},
      {u"キャップ", u"kyappu"},
      {u"ファン", u"fan"},
      // Characters that are not kana stay.
      {u"AB 12!?♥#", u"AB 12!?♥#"},
      {u"ZあA", u"ZaA"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    EXPECT_EQ(RomajiReading(c.name), c.reading);
  }
}

}  // namespace
}  // namespace velmor
