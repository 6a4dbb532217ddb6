#include "item/char_table.h"

#include <string_view>

namespace velmor {

namespace {
// Sixteen codes a line. Look-alike symbols are the device's own code points
// (e.g. U+2B24 and U+271D at 95 and 96), not the common forms.
constexpr std::u16string_view kTableText =
    u"#あいうえおかきくけこさしすせそ"
    u"たちつてとなにぬねのはひふへほま"
    u"みむめもやゆよらりるれろわをんぁ"
    u"ぃぅぇぉっゃゅょがぎぐげござじず"
    u"ぜぞだぢづでどばびぶべぼぱぴぷぺ"
    u"ぽー～…､｡()｢｣.・!?&⬤"
    u"✝♥☼★@♪╬↑↓→←$ 012"
    u"3456789アイウエオカキクケ"
    u"コサシスセソタチツテトナニヌネノ"
    u"ハヒフヘホマミムメモヤユヨラリル"
    u"レロワヲンァィゥェォッャュョガギ"
    u"グゲゴザジズゼゾダヂヅデドバビブ"
    u"ベボパピプペポ#########"
    u"################"
    u"ABCDEFGHIJKLMNOP"
    u"QRSTUVWXYZi_###<";
static_assert(kTableText.size() == 256, "the character table holds exactly 256 code units");

constexpr std::array<char16_t, 256> MakeTable() {
  std::array<char16_t, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = kTableText[i];
  return table;
}
}  // namespace

const std::array<char16_t, 256> CharTable = MakeTable();

std::optional<std::uint8_t> CodeOf(char16_t character) {
  for (std::size_t code = 0; code < CharTable.size(); ++code) {
    if (CharTable[code] == character) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

}  // namespace velmor
