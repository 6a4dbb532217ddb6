#include "kana/romaji_input.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmor {

namespace {

struct Rule {
  std::u16string_view romaji;
  std::u16string_view kana;
  std::size_t keep = 0;  // last letters of `romaji` left pending (kk: っ and k)
};

constexpr Rule kRules[] = {
    {u"a", u"あ"}, {u"i", u"い"}, {u"u", u"う"}, {u"e", u"え"}, {u"o", u"お"},
    {u"ka", u"か"}, {u"ki", u"き"}, {u"ku", u"く"}, {u"ke", u"け"}, {u"ko", u"こ"},
    {u"ca", u"か"}, {u"ci", u"し"}, {u"cu", u"く"}, {u"ce", u"せ"}, {u"co", u"こ"},
    {u"ga", u"が"}, {u"gi", u"ぎ"}, {u"gu", u"ぐ"}, {u"ge", u"げ"}, {u"go", u"ご"},
    {u"sa", u"さ"}, {u"si", u"し"}, {u"shi", u"し"}, {u"su", u"す"}, {u"se", u"せ"}, {u"so", u"そ"},
    {u"za", u"ざ"}, {u"zi", u"じ"}, {u"ji", u"じ"}, {u"zu", u"ず"}, {u"ze", u"ぜ"}, {u"zo", u"ぞ"},
    {u"ta", u"た"}, {u"ti", u"ち"}, {u"chi", u"ち"}, {u"tu", u"つ"}, {u"tsu", u"つ"}, {u"te", u"て"}, {u"to", u"と"},
    {u"da", u"だ"}, {u"di", u"ぢ"}, {u"du", u"づ"}, {u"de", u"で"}, {u"do", u"ど"},
    {u"na", u"な"}, {u"ni", u"に"}, {u"nu", u"ぬ"}, {u"ne", u"ね"}, {u"no", u"の"},
    {u"ha", u"は"}, {u"hi", u"ひ"}, {u"hu", u"ふ"}, {u"fu", u"ふ"}, {u"he", u"へ"}, {u"ho", u"ほ"},
    {u"ba", u"ば"}, {u"bi", u"び"}, {u"bu", u"ぶ"}, {u"be", u"べ"}, {u"bo", u"ぼ"},
    {u"pa", u"ぱ"}, {u"pi", u"ぴ"}, {u"pu", u"ぷ"}, {u"pe", u"ぺ"}, {u"po", u"ぽ"},
    {u"ma", u"ま"}, {u"mi", u"み"}, {u"mu", u"む"}, {u"me", u"め"}, {u"mo", u"も"},
    {u"ya", u"や"}, {u"yi", u"い"}, {u"yu", u"ゆ"}, {u"ye", u"いぇ"}, {u"yo", u"よ"},
    {u"ra", u"ら"}, {u"ri", u"り"}, {u"ru", u"る"}, {u"re", u"れ"}, {u"ro", u"ろ"},
    {u"wa", u"わ"}, {u"wi", u"うぃ"}, {u"wu", u"う"}, {u"we", u"うぇ"}, {u"wo", u"を"},
    {u"nn", u"ん"}, {u"n'", u"ん"}, {u"xn", u"ん"},
    {u"qa", u"くぁ"}, {u"qi", u"くぃ"}, {u"qu", u"く"}, {u"qe", u"くぇ"}, {u"qo", u"くぉ"},

    // Consonant + y (or h, for sh ch th dh) + vowel: the i-kana and a small kana.
    {u"kya", u"きゃ"}, {u"kyi", u"きぃ"}, {u"kyu", u"きゅ"}, {u"kye", u"きぇ"}, {u"kyo", u"きょ"},
    {u"gya", u"ぎゃ"}, {u"gyi", u"ぎぃ"}, {u"gyu", u"ぎゅ"}, {u"gye", u"ぎぇ"}, {u"gyo", u"ぎょ"},
    {u"sya", u"しゃ"}, {u"syi", u"しぃ"}, {u"syu", u"しゅ"}, {u"sye", u"しぇ"}, {u"syo", u"しょ"},
    {u"sha", u"しゃ"}, {u"shu", u"しゅ"}, {u"she", u"しぇ"}, {u"sho", u"しょ"},
    {u"zya", u"じゃ"}, {u"zyi", u"じぃ"}, {u"zyu", u"じゅ"}, {u"zye", u"じぇ"}, {u"zyo", u"じょ"},
    {u"ja", u"じゃ"}, {u"ju", u"じゅ"}, {u"je", u"じぇ"}, {u"jo", u"じょ"},
    {u"jya", u"じゃ"}, {u"jyi", u"じぃ"}, {u"jyu", u"じゅ"}, {u"jye", u"じぇ"}, {u"jyo", u"じょ"},
    {u"tya", u"ちゃ"}, {u"tyi", u"ちぃ"}, {u"tyu", u"ちゅ"}, {u"tye", u"ちぇ"}, {u"tyo", u"ちょ"},
    {u"cya", u"ちゃ"}, {u"cyi", u"ちぃ"}, {u"cyu", u"ちゅ"}, {u"cye", u"ちぇ"}, {u"cyo", u"ちょ"},
    {u"cha", u"ちゃ"}, {u"chu", u"ちゅ"}, {u"che", u"ちぇ"}, {u"cho", u"ちょ"},
    {u"tsa", u"つぁ"}, {u"tsi", u"つぃ"}, {u"tse", u"つぇ"}, {u"tso", u"つぉ"},
    {u"tha", u"てゃ"}, {u"thi", u"てぃ"}, {u"thu", u"てゅ"}, {u"the", u"てぇ"}, {u"tho", u"てょ"},
    {u"dya", u"ぢゃ"}, {u"dyi", u"ぢぃ"}, {u"dyu", u"ぢゅ"}, {u"dye", u"ぢぇ"}, {u"dyo", u"ぢょ"},
    {u"dha", u"でゃ"}, {u"dhi", u"でぃ"}, {u"dhu", u"でゅ"}, {u"dhe", u"でぇ"}, {u"dho", u"でょ"},
    {u"nya", u"にゃ"}, {u"nyi", u"にぃ"}, {u"nyu", u"にゅ"}, {u"nye", u"にぇ"}, {u"nyo", u"にょ"},
    {u"hya", u"ひゃ"}, {u"hyi", u"ひぃ"}, {u"hyu", u"ひゅ"}, {u"hye", u"ひぇ"}, {u"hyo", u"ひょ"},
    {u"fa", u"ふぁ"}, {u"fi", u"ふぃ"}, {u"fe", u"ふぇ"}, {u"fo", u"ふぉ"},
    {u"fya", u"ふゃ"}, {u"fyi", u"ふぃ"}, {u"fyu", u"ふゅ"}, {u"fye", u"ふぇ"}, {u"fyo", u"ふょ"},
    {u"qya", u"くゃ"}, {u"qyi", u"くぃ"}, {u"qyu", u"くゅ"}, {u"qye", u"くぇ"}, {u"qyo", u"くょ"},
    {u"bya", u"びゃ"}, {u"byi", u"びぃ"}, {u"byu", u"びゅ"}, {u"bye", u"びぇ"}, {u"byo", u"びょ"},
    {u"pya", u"ぴゃ"}, {u"pyi", u"ぴぃ"}, {u"pyu", u"ぴゅ"}, {u"pye", u"ぴぇ"}, {u"pyo", u"ぴょ"},
    {u"mya", u"みゃ"}, {u"myi", u"みぃ"}, {u"myu", u"みゅ"}, {u"mye", u"みぇ"}, {u"myo", u"みょ"},
    {u"rya", u"りゃ"}, {u"ryi", u"りぃ"}, {u"ryu", u"りゅ"}, {u"rye", u"りぇ"}, {u"ryo", u"りょ"},

    // Consonant + w + vowel: the u-kana (o-kana for t and d) and a small vowel.
    {u"qwa", u"くぁ"}, {u"qwi", u"くぃ"}, {u"qwu", u"くぅ"}, {u"qwe", u"くぇ"}, {u"qwo", u"くぉ"},
    {u"kwa", u"くぁ"}, {u"kwi", u"くぃ"}, {u"kwu", u"くぅ"}, {u"kwe", u"くぇ"}, {u"kwo", u"くぉ"},
    {u"gwa", u"ぐぁ"}, {u"gwi", u"ぐぃ"}, {u"gwu", u"ぐぅ"}, {u"gwe", u"ぐぇ"}, {u"gwo", u"ぐぉ"},
    {u"swa", u"すぁ"}, {u"swi", u"すぃ"}, {u"swu", u"すぅ"}, {u"swe", u"すぇ"}, {u"swo", u"すぉ"},
    {u"twa", u"とぁ"}, {u"twi", u"とぃ"}, {u"twu", u"とぅ"}, {u"twe", u"とぇ"}, {u"two", u"とぉ"},
    {u"dwa", u"どぁ"}, {u"dwi", u"どぃ"}, {u"dwu", u"どぅ"}, {u"dwe", u"どぇ"}, {u"dwo", u"どぉ"},
    {u"fwa", u"ふぁ"}, {u"fwi", u"ふぃ"}, {u"fwu", u"ふぅ"}, {u"fwe", u"ふぇ"}, {u"fwo", u"ふぉ"},
    {u"wha", u"うぁ"}, {u"whi", u"うぃ"}, {u"whu", u"う"}, {u"whe", u"うぇ"}, {u"who", u"うぉ"},

    // Small kana on their own.
    {u"xa", u"ぁ"}, {u"xi", u"ぃ"}, {u"xu", u"ぅ"}, {u"xe", u"ぇ"}, {u"xo", u"ぉ"},
    {u"la", u"ぁ"}, {u"li", u"ぃ"}, {u"lu", u"ぅ"}, {u"le", u"ぇ"}, {u"lo", u"ぉ"},
    {u"xya", u"ゃ"}, {u"xyu", u"ゅ"}, {u"xyo", u"ょ"}, {u"lya", u"ゃ"}, {u"lyu", u"ゅ"}, {u"lyo", u"ょ"},
    {u"xtu", u"っ"}, {u"xtsu", u"っ"}, {u"ltu", u"っ"}, {u"ltsu", u"っ"},

    {u"-", u"ー"},

    // A consonant typed twice is っ, the second one starting the next kana;
    // not n, whose double is ん. tch is the っ of っち.
    {u"bb", u"っ", 1}, {u"cc", u"っ", 1}, {u"dd", u"っ", 1}, {u"ff", u"っ", 1}, {u"gg", u"っ", 1},
    {u"hh", u"っ", 1}, {u"jj", u"っ", 1}, {u"kk", u"っ", 1}, {u"ll", u"っ", 1}, {u"mm", u"っ", 1},
    {u"pp", u"っ", 1}, {u"qq", u"っ", 1}, {u"rr", u"っ", 1}, {u"ss", u"っ", 1}, {u"tt", u"っ", 1}, {u"ww", u"っ", 1},
    {u"xx", u"っ", 1}, {u"yy", u"っ", 1}, {u"zz", u"っ", 1}, {u"tch", u"っ", 2},
};

// The rules as a tree of letters, so each letter typed is one step. No rule
// is the start of a longer one, so a node with a rule has no children.
struct Node {
  std::array<std::uint16_t, 128> next{};  // 0: no rule goes on with that character
  const Rule* rule = nullptr;
};

const std::vector<Node>& RuleTree() {
  static const std::vector<Node> tree = [] {
    std::vector<Node> nodes(1);
    for (const Rule& rule : kRules) {
      std::size_t at = 0;
      for (char16_t c : rule.romaji) {
        if (nodes[at].next[c] == 0) {
          nodes[at].next[c] = static_cast<std::uint16_t>(nodes.size());
          nodes.emplace_back();
        }
        at = nodes[at].next[c];
      }
      nodes[at].rule = &rule;
    }
    return nodes;
  }();
  return tree;
}

class Composer {
 public:
  void Feed(char16_t c) {
    const std::vector<Node>& tree = RuleTree();
    const std::uint16_t next = c < 128 ? tree[node_].next[c] : 0;
    if (next == 0) {
      if (pending_.empty()) {
        kana_ += c;
      } else {
        pending_ += c;
        GiveUpFirst();
      }
      return;
    }
    pending_ += c;
    node_ = next;
    if (const Rule* rule = tree[node_].rule) {
      kana_ += rule->kana;
      const std::u16string kept = pending_.substr(pending_.size() - rule->keep);
      Restart(kept);
    }
  }

  // Ends the text: the pending letters settle as if something followed that
  // no rule goes on with.
  void Finish() {
    while (!pending_.empty()) GiveUpFirst();
  }

  KanaComposition Result() && { return {std::move(kana_), std::move(pending_)}; }

 private:
  // The pending letters make no kana: the first one gives up, n as ん and
  // any other as typed, and the rest are fed again.
  void GiveUpFirst() {
    kana_ += pending_[0] == u'n' ? u'ん' : pending_[0];
    Restart(pending_.substr(1));
  }

  void Restart(const std::u16string& letters) {
    pending_.clear();
    node_ = 0;
    for (char16_t c : letters) Feed(c);
  }

  std::u16string kana_;
  std::u16string pending_;
  std::uint16_t node_ = 0;  // where pending_ leads in the tree
};

}  // namespace

KanaComposition ComposeKana(std::u16string_view text) {
  Composer composer;
  for (char16_t c : text) composer.Feed(c);
  return std::move(composer).Result();
}

std::u16string RomajiToKana(std::u16string_view text) {
  Composer composer;
  for (char16_t c : text) composer.Feed(c);
  composer.Finish();
  return std::move(composer).Result().kana;
}

}  // namespace velmor
