#include "item/char_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velmor {
namespace {

TEST(CharTableTest, HoldsTheDeviceCharacterSet) {
  // Symbols whose look-alikes differ in code point are spelled as escapes so
  // an editor cannot silently swap them (～ is FF5E, not 301C; ・ is 30FB).
  const struct {
    int first;
    std::u16string row;
  } rows[] = {
      {0, u"#あいうえおかきくけこさしすせそ"},
      {16, u"たちつてとなにぬねのはひふへほま"},
      {32, u"みむめもやゆよらりるれろわをんぁ"},
      {48, u"ぃぅぇぉっゃゅょがぎぐげござじず"},
      {64, u"ぜぞだぢづでどばびぶべぼぱぴぷぺ"},
      {80, u"\u307D\u30FC\uFF5E\u2026\uFF64\uFF61()\uFF62\uFF63.\u30FB!?&\u2B24"},
      {96, u"\u271D\u2665\u263C\u2605@\u266A\u256C\u2191\u2193\u2192\u2190$ 012"},
      {112, u"3456789アイウエオカキクケ"},
      {128, u"コサシスセソタチツテトナニヌネノ"},
      {144, u"ハヒフヘホマミムメモヤユヨラリル"},
      {160, u"レロワヲンァィゥェォッャュョガギ"},
      {176, u"グゲゴザジズゼゾダヂヅデドバビブ"},
      {192, u"ベボパピプペポ#########"},
      {208, u"################"},
      {224, u"ABCDEFGHIJKLMNOP"},
      {240, u"QRSTUVWXYZi_###<"},
  };
  for (const auto& r : rows) {
    ASSERT_EQ(r.row.size(), 16u) << "row " << r.first;
    for (int i = 0; i < 16; ++i) {
      const int code = r.first + i;
      EXPECT_EQ(static_cast<int>(CharTable[code]), static_cast<int>(r.row[i])) << "code " << code;
    }
  }
}

TEST(CharTableTest, KatakanaMirrorTheHiraganaOrder) {
  // Codes 119-198 repeat codes 1-80 in katakana; in Unicode that is +0x60.
  for (int code = 1; code <= 80; ++code) {
    EXPECT_EQ(static_cast<int>(CharTable[code + 118]), CharTable[code] + 0x60) << "code " << code;
  }
}

// As int, so a failure prints a number rather than a raw byte.
std::optional<int> Code(char16_t character) {
  const auto code = CodeOf(character);
  if (!code) return std::nullopt;
  return *code;
}

TEST(CodeOfTest, FindsTheLowestCodeOfACharacter) {
  const struct {
    char16_t character;
    std::optional<int> code;
  } cases[] = {
      {u'#', 0},          // shared by many codes; the lowest wins
      {u'あ', 1},
      {u'ぽ', 80},
      {u'\u30FC', 81},    // ー
      {u'\uFF5E', 82},    // fullwidth tilde
      {u'.', 90},
      {u'\u2B24', 95},    // ⬤
      {u'$', 107},
      {u' ', 108},
      {u'0', 109},
      {u'9', 118},
      {u'ア', 119},
      {u'ポ', 198},
      {u'A', 224},
      {u'Z', 249},
      {u'i', 250},
      {u'_', 251},
      {u'<', 255},
      {u'a', std::nullopt},       // callers upper-case first
      {u'I', 232},
      {u'~', std::nullopt},       // only the fullwidth tilde is in the set
      {u'\u301C', std::nullopt},  // wave dash look-alike
      {u'-', std::nullopt},
      {u'>', std::nullopt},
      {u'\u00E9', std::nullopt},
      {u'\0', std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.character));
    EXPECT_EQ(Code(c.character), c.code);
  }
}

TEST(CodeOfTest, EveryCharacterButTheHashMapsBackToItsOwnCode) {
  for (int code = 0; code < 256; ++code) {
    const char16_t character = CharTable[code];
    EXPECT_EQ(Code(character), character == u'#' ? 0 : code) << "code " << code;
  }
}

}  // namespace
}  // namespace velmor
