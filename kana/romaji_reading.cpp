#include "kana/romaji_reading.h"

#include <array>

#include "kana/kana_case.h"

namespace velmor {

namespace {

struct Reading {
  std::u16string_view kana;
  std::u16string_view romaji;
};

// ん and っ depend on what follows them; these are their forms on their own.
constexpr std::array<Reading, 80> kSyllables{{
    {u"あ", u"a"},    {u"い", u"i"},    {u"う", u"u"},   {u"え", u"e"},   {u"お", u"o"},
    {u"か", u"ka"},   {u"き", u"ki"},   {u"く", u"ku"},  {u"け", u"ke"},  {u"こ", u"ko"},
    {u"さ", u"sa"},   {u"し", u"shi"},  {u"す", u"su"},  {u"せ", u"se"},  {u"そ", u"so"},
    {u"た", u"ta"},   {u"ち", u"chi"},  {u"つ", u"tsu"}, {u"て", u"te"},  {u"と", u"to"},
    {u"な", u"na"},   {u"に", u"ni"},   {u"ぬ", u"nu"},  {u"ね", u"ne"},  {u"の", u"no"},
    {u"は", u"ha"},   {u"ひ", u"hi"},   {u"ふ", u"fu"},  {u"へ", u"he"},  {u"ほ", u"ho"},
    {u"ま", u"ma"},   {u"み", u"mi"},   {u"む", u"mu"},  {u"め", u"me"},  {u"も", u"mo"},
    {u"や", u"ya"},   {u"ゆ", u"yu"},   {u"よ", u"yo"},
    {u"ら", u"ra"},   {u"り", u"ri"},   {u"る", u"ru"},  {u"れ", u"re"},  {u"ろ", u"ro"},
    {u"わ", u"wa"},   {u"を", u"wo"},   {u"ん", u"n"},
    {u"ぁ", u"xa"},   {u"ぃ", u"xi"},   {u"ぅ", u"xu"},  {u"ぇ", u"xe"},  {u"ぉ", u"xo"},
    {u"っ", u"xtsu"}, {u"ゃ", u"xya"},  {u"ゅ", u"xyu"}, {u"ょ", u"xyo"},
    {u"が", u"ga"},   {u"ぎ", u"gi"},   {u"ぐ", u"gu"},  {u"げ", u"ge"},  {u"ご", u"go"},
    {u"ざ", u"za"},   {u"じ", u"ji"},   {u"ず", u"zu"},  {u"ぜ", u"ze"},  {u"ぞ", u"zo"},
    {u"だ", u"da"},   {u"ぢ", u"di"},   {u"づ", u"du"},  {u"で", u"de"},  {u"ど", u"do"},
    {u"ば", u"ba"},   {u"び", u"bi"},   {u"ぶ", u"bu"},  {u"べ", u"be"},  {u"ぼ", u"bo"},
    {u"ぱ", u"pa"},   {u"ぴ", u"pi"},   {u"ぷ", u"pu"},  {u"ぺ", u"pe"},  {u"ぽ", u"po"},
}};

// A kana and the small kana after it, read as one sound.
constexpr std::array<Reading, 49> kDigraphs{{
    {u"きゃ", u"kya"}, {u"きゅ", u"kyu"}, {u"きょ", u"kyo"},
    {u"ぎゃ", u"gya"}, {u"ぎゅ", u"gyu"}, {u"ぎょ", u"gyo"},
    {u"しゃ", u"sha"}, {u"しゅ", u"shu"}, {u"しょ", u"sho"}, {u"しぇ", u"she"},
    {u"じゃ", u"ja"},  {u"じゅ", u"ju"},  {u"じょ", u"jo"},  {u"じぇ", u"je"},
    {u"ちゃ", u"cha"}, {u"ちゅ", u"chu"}, {u"ちょ", u"cho"}, {u"ちぇ", u"che"},
    {u"ぢゃ", u"dya"}, {u"ぢゅ", u"dyu"}, {u"ぢょ", u"dyo"},
    {u"にゃ", u"nya"}, {u"にゅ", u"nyu"}, {u"にょ", u"nyo"},
    {u"ひゃ", u"hya"}, {u"ひゅ", u"hyu"}, {u"ひょ", u"hyo"},
    {u"びゃ", u"bya"}, {u"びゅ", u"byu"}, {u"びょ", u"byo"},
    {u"ぴゃ", u"pya"}, {u"ぴゅ", u"pyu"}, {u"ぴょ", u"pyo"},
    {u"みゃ", u"mya"}, {u"みゅ", u"myu"}, {u"みょ", u"myo"},
    {u"りゃ", u"rya"}, {u"りゅ", u"ryu"}, {u"りょ", u"ryo"},
    {u"ふぁ", u"fa"},  {u"ふぃ", u"fi"},  {u"ふぇ", u"fe"},  {u"ふぉ", u"fo"},
    {u"てぃ", u"thi"}, {u"てゅ", u"thu"}, {u"でぃ", u"dhi"}, {u"でゅ", u"dhu"},
    {u"うぃ", u"wi"},  {u"うぇ", u"we"},
}};

// The hiragana block from U+3041, indexed from its start; empty where the
// device has no such kana.
constexpr char16_t kBlockStart = 0x3041;
constexpr std::size_t kBlockSize = 0x5F;

const std::array<std::u16string_view, kBlockSize>& SyllableIndex() {
  static const auto index = [] {
    std::array<std::u16string_view, kBlockSize> built{};
    for (const Reading& r : kSyllables) {
      built[r.kana[0] - kBlockStart] = r.romaji;
    }
    return built;
  }();
  return index;
}

std::u16string_view SyllableOf(char16_t kana) {
  if (kana == u'ー') return u"-";  // the long-vowel mark lies in the katakana block
  if (kana < kBlockStart || kana >= kBlockStart + kBlockSize) return {};
  return SyllableIndex()[kana - kBlockStart];
}

bool IsSmall(char16_t kana) {
  return std::u16string_view(u"ぁぃぅぇぉゃゅょ").find(kana) != std::u16string_view::npos;
}

// The piece of the name that starts at `at`: a digraph, one kana or any
// other character; its reading, and how many characters it takes.
struct Piece {
  std::u16string_view text;
  std::size_t length;
};

Piece PieceAt(std::u16string_view name, std::size_t at) {
  if (at + 1 < name.size() && IsSmall(name[at + 1])) {
    const std::u16string_view pair = name.substr(at, 2);
    for (const Reading& d : kDigraphs) {
      if (d.kana == pair) return {d.romaji, 2};
    }
  }
  const std::u16string_view syllable = SyllableOf(name[at]);
  if (!syllable.empty()) return {syllable, 1};
  return {name.substr(at, 1), 1};
}

// Consonants typed twice for っ. Not n (nn is ん) and not x (x starts a
// small kana, which reads better after an explicit xtsu).
bool Doubles(char16_t c) {
  return std::u16string_view(u"bcdfghjkmprstwyz").find(c) != std::u16string_view::npos;
}

// After these, a plain n would join the next syllable (な, にゃ) or read as ん
// twice (nn).
bool NeedsApostropheAfterN(char16_t c) {
  return std::u16string_view(u"aiueoyn").find(c) != std::u16string_view::npos;
}

}  // namespace

std::u16string RomajiReading(std::u16string_view name) {
  const std::u16string hiragana = ToHiragana(name);
  std::u16string out;
  out.reserve(hiragana.size() * 3);
  std::size_t at = 0;
  while (at < hiragana.size()) {
    const Piece piece = PieceAt(hiragana, at);
    const std::size_t nextAt = at + piece.length;
    const std::u16string_view next = nextAt < hiragana.size() ? PieceAt(hiragana, nextAt).text : u"";
    if (piece.length == 1 && hiragana[at] == u'っ') {
      if (!next.empty() && Doubles(next[0])) {
        out += next.starts_with(u"ch") ? u't' : next[0];
      } else {
        out += u"xtsu";
      }
    } else if (piece.length == 1 && hiragana[at] == u'ん') {
      out += !next.empty() && NeedsApostropheAfterN(next[0]) ? u"n'" : u"n";
    } else {
      out += piece.text;
    }
    at = nextAt;
  }
  return out;
}

}  // namespace velmor
