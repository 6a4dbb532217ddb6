#include "kana/romaji_input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "item/char_table.h"

namespace velmor {
namespace {

TEST(RomajiToKanaTest, FollowsTheInputMethodRules) {
  const struct {
    std::u16string romaji;
    std::u16string kana;
  } cases[] = {
      {u"tamagotchi", u"たまごっち"},
      {u"kyappu", u"きゃっぷ"},
      {u"kin'en", u"きんえん"},
      {u"ke-ki", u"けーき"},
      {u"aiueo", u"あいうえお"},
      // Each spelling of the sounds that have more than one.
      {u"shisi", u"しし"},
      {u"chiti", u"ちち"},
      {u"tsutu", u"つつ"},
      {u"fuhu", u"ふふ"},
      {u"jizi", u"じじ"},
      {u"didu", u"ぢづ"},
      {u"wowa", u"をわ"},
      {u"cacicucecoce", u"かしくせこせ"},
      // Digraphs.
      {u"kyakyukyo", u"きゃきゅきょ"},
      {u"shasya", u"しゃしゃ"},
      {u"chatyacya", u"ちゃちゃちゃ"},
      {u"jajyazya", u"じゃじゃじゃ"},
      {u"jujo", u"じゅじょ"},
      {u"nyahyobyupyamyoryugyadya", u"にゃひょびゅぴゃみょりゅぎゃぢゃ"},
      {u"fafifefo", u"ふぁふぃふぇふぉ"},
      // Further spellings input methods compose, a row per family.
      {u"yiyu", u"いゆ"},
      {u"xnxa", u"んぁ"},
      {u"qaqiquqeqo", u"くぁくぃくくぇくぉ"},
      {u"qyaqyiqyuqyeqyo", u"くゃくぃくゅくぇくょ"},
      {u"qwaqwiqwuqweqwo", u"くぁくぃくぅくぇくぉ"},
      {u"kwakwikwukwekwo", u"くぁくぃくぅくぇくぉ"},
      {u"gwagwigwugwegwo", u"ぐぁぐぃぐぅぐぇぐぉ"},
      {u"swaswiswusweswo", u"すぁすぃすぅすぇすぉ"},
      {u"twatwitwutwetwo", u"とぁとぃとぅとぇとぉ"},
      {u"dwadwidwudwedwo", u"どぁどぃどぅどぇどぉ"},
      {u"fwafwifwufwefwo", u"ふぁふぃふぅふぇふぉ"},
      {u"fyafyifyufyefyo", u"ふゃふぃふゅふぇふょ"},
      {u"whawhiwhuwhewho", u"うぁうぃううぇうぉ"},
      {u"qqa", u"っくぁ"},
      {u"shechejethidhiwiwe", u"しぇちぇじぇてぃでぃうぃうぇ"},
      // A doubled consonant is っ, and so is the t of tch.
      {u"kka", u"っか"},
      {u"ppu", u"っぷ"},
      {u"matcha", u"まっちゃ"},
      {u"macchi", u"まっち"},
      {u"ttsu", u"っつ"},
      {u"yya", u"っや"},
      {u"kkka", u"っっか"},
      // ん.
      {u"nn", u"ん"},
      {u"n'", u"ん"},
      {u"kanji", u"かんじ"},
      {u"kan", u"かん"},
      {u"n'a", u"んあ"},
      {u"nna", u"んあ"},
      {u"n'na", u"んな"},
      {u"n'ya", u"んや"},
      {u"nya", u"にゃ"},
      {u"n-", u"んー"},
      {u"nA", u"んA"},
      {u"n1", u"ん1"},
      // Small kana.
      {u"xaxixuxexo", u"ぁぃぅぇぉ"},
      {u"lalilulelo", u"ぁぃぅぇぉ"},
      {u"xyaxyuxyo", u"ゃゅょ"},
      {u"lyalyulyo", u"ゃゅょ"},
      {u"xtuxtsultultsu", u"っっっっ"},
      // Capitals, digits and symbols stay, and break a pending syllable.
      {u"ABC 123!", u"ABC 123!"},
      {u"TAMAgotchi", u"TAMAごっち"},
      {u"kA", u"kA"},
      {u"あka", u"あか"},
      // Letters that make no kana stay as typed.
      {u"q", u"q"},
      {u"v", u"v"},
      {u"kva", u"kvあ"},
      {u"qv", u"qv"},
      {u"xka", u"xか"},
      {u"tca", u"tか"},
      {u"ky", u"ky"},
      {u"kany", u"かんy"},
      {u"'", u"'"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.romaji));
    EXPECT_EQ(RomajiToKana(c.romaji), c.kana);
  }
}

TEST(ComposeKanaTest, LeavesPendingTheLettersThatMayStillMakeAKana) {
  const struct {
    std::u16string text;
    std::u16string kana;
    std::u16string pending;
  } cases[] = {
      {u"tamagotchi", u"たまごっち", u""},
      {u"tamagotc", u"たまご", u"tc"},
      {u"tamagotch", u"たまごっ", u"ch"},
      {u"kan", u"か", u"n"},
      {u"kann", u"かん", u""},
      {u"kky", u"っ", u"ky"},
      {u"xts", u"", u"xts"},
      {u"nk", u"ん", u"k"},
      {u"v", u"v", u""},
      {u"q", u"", u"q"},
      {u"あ", u"あ", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const KanaComposition composed = ComposeKana(c.text);
    EXPECT_EQ(composed.kana, c.kana);
    EXPECT_EQ(composed.pending, c.pending);
  }
}

// How the window composes: each key goes after what is still pending, and
// the box shows the kana so far followed by the pending letters as typed.
TEST(ComposeKanaTest, ComposesKeyByKey) {
  const std::u16string shown[] = {u"t",     u"た",     u"たm",       u"たま",       u"たまg",
                                  u"たまご", u"たまごt", u"たまごtc", u"たまごっch", u"たまごっち"};
  const std::u16string typed = u"tamagotchi";
  std::u16string kana;
  std::u16string pending;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    KanaComposition step = ComposeKana(pending + typed[i]);
    kana += step.kana;
    pending = step.pending;
    EXPECT_EQ(kana + pending, shown[i]) << "after " << i + 1 << " letters";
  }
}

// What the composer does next depends only on the letters pending. So
// visiting every pending state it can reach, with every character that can
// follow, and finishing each, covers every text there is: a text's result
// is its steps' results put together. Whatever a step produces that was not
// typed must be in the table.
TEST(ComposeKanaTest, ProducesOnlyCharactersOfTheTable) {
  const std::u16string alphabet = u"abcdefghijklmnopqrstuvwxyz'-A1あ";
  const auto onlyTableCharactersAdded = [](const std::u16string& typed, const std::u16string& produced) {
    for (char16_t c : produced) {
      if (typed.find(c) != std::u16string::npos || CodeOf(c)) continue;
      ADD_FAILURE() << testing::PrintToString(typed) << " gives U+" << std::hex << static_cast<int>(c);
      return false;
    }
    return true;
  };
  std::set<std::u16string> seen = {u""};
  std::vector<std::u16string> toVisit = {u""};
  while (!toVisit.empty()) {
    const std::u16string pending = toVisit.back();
    toVisit.pop_back();
    if (!onlyTableCharactersAdded(pending, RomajiToKana(pending))) return;
    for (char16_t c : alphabet) {
      const std::u16string typed = pending + c;
      const KanaComposition step = ComposeKana(typed);
      if (!onlyTableCharactersAdded(typed, step.kana)) return;
      if (seen.insert(step.pending).second) toVisit.push_back(step.pending);
    }
  }
  // The walk did reach the starts of the longer rules.
  EXPECT_TRUE(seen.contains(u"x") && seen.contains(u"xts") && seen.contains(u"tc"));
}

}  // namespace
}  // namespace velmor
