/*
 * Checks how item names are read from and written to a record's bytes, and which characters a name
 * may hold. Most codec tests build an image filled with junk, lay known bytes over it at record
 * offsets, run DecodeName or EncodeName and compare the result. The first nine slots lie together
 * at the name offset, 94 or 92, while slots ten to twelve lie apart at 316 with either offset.
 * Comparing whole images shows stray writes as well as wrong ones.
 */
#include "item/name_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "item/char_table.h"
#include "item/name_case.h"
#include "tests/record_builder.h"

namespace velmor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::LatinCodes;

constexpr std::uint8_t kJunk = 0xAA;  // a real code, so stray reads show up as characters

// Raw bytes placed at record offsets.
using Patch = std::vector<std::pair<std::size_t, Bytes>>;

// A record's bytes as far as the file holds them: `recordEnd` of them.
Bytes ImageWith(std::size_t recordEnd, const Patch& patches) {
  // Patches are copied without a bounds check, so each must end at or before recordEnd. Tests that
  // cut the image inside the tail therefore fill the tail themselves.
  Bytes image(recordEnd, kJunk);
  for (const auto& [offset, bytes] : patches) {
    for (std::size_t i = 0; i < bytes.size(); ++i) image[offset + i] = bytes[i];
  }
  return image;
}

// Language/code pairs for a run of codes.
Bytes Pairs(const Bytes& codes, std::uint8_t language) {
  // The language byte comes first in each slot: codes E0 E1 with language 8 become 8 E0 8 E1.
  Bytes out;
  for (auto code : codes) {
    out.push_back(language);
    out.push_back(code);
  }
  return out;
}

struct DecodeCase {
  const char* name;
  NameForm form;
  std::int64_t nameOffset;
  int count;
  Patch patches;
  std::u16string expected;
};

// Only a zero code ends a name early. A zero language byte does not, and languages 4 and 8 read
// alike. With twelve two-byte slots, the first nine fill 94 to 111 and the rest start at 316, 318
// and 320.
TEST(DecodeNameTest, ReadsSlotsUpToTheFirstZeroOrTheCount) {
  const DecodeCase cases[] = {
      {"one-byte stops at code 0", NameForm::OneByte, 94, 9, {{94, {0x01, 0x02, 0x03, 0x00, 0x05}}}, u"あいう"},
      {"two-byte, Japanese language byte", NameForm::TwoByte, 94, 9, {{94, {4, 0xE0, 4, 0xE1, 0, 0}}}, u"AB"},
      {"two-byte, English language byte", NameForm::TwoByte, 94, 9, {{94, {8, 0xE0, 8, 0xE1, 0, 0}}}, u"AB"},
      {"a zero language byte does not end the name", NameForm::TwoByte, 94, 9,
       {{94, {0, 0xE0, 0, 0xE1, 0, 0}}}, u"AB"},
      {"a full name has no terminator", NameForm::OneByte, 92, 9, {{92, LatinCodes("ABCDEFGHI")}}, u"ABCDEFGHI"},
      {"the count cuts a longer run", NameForm::OneByte, 94, 8, {{94, LatinCodes("ABCDEFGHI")}}, u"ABCDEFGH"},
      {"codes that map to # show as #", NameForm::OneByte, 94, 9, {{94, {0xE0, 0xC8, 0xFC, 0xE1, 0}}}, u"A##B"},
      {"twelve characters run on in the tail", NameForm::TwoByte, 94, 12,
       {{94, Pairs(LatinCodes("ABCDEFGHI"), 8)}, {316, Pairs(LatinCodes("JKL"), 8)}}, u"ABCDEFGHIJKL"},
      {"the tail is the same for the short header", NameForm::TwoByte, 92, 12,
       {{92, Pairs(LatinCodes("ABCDEFGHI"), 8)}, {316, Pairs(LatinCodes("JKL"), 8)}}, u"ABCDEFGHIJKL"},
      {"nine slots never look at the tail", NameForm::TwoByte, 94, 9,
       {{94, Pairs(LatinCodes("ABCDEFGHI"), 8)}, {316, Pairs(LatinCodes("JKL"), 8)}}, u"ABCDEFGHI"},
      {"a zero code in the tail ends the name", NameForm::TwoByte, 94, 12,
       {{94, Pairs(LatinCodes("ABCDEFGHI"), 8)}, {316, {8, 0, 8, 0xE1}}}, u"ABCDEFGHI"},
      {"no slots", NameForm::OneByte, 94, 0, {}, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 340 bytes reach past the last tail slot, which ends at 321, so no case here is cut short by
    // the image.
    const Bytes image = ImageWith(340, c.patches);
    EXPECT_EQ(DecodeName(image, c.nameOffset, c.form, c.count), c.expected);
  }
}

TEST(DecodeNameTest, StopsAtTheFirstSlotOutsideTheImage) {
  // A full twelve-character name whose image is cut at `end` (record offset):
  // each slot needs its code byte inside the image to be read.
  const struct {
    // The last slot has its language byte at 320 and its code at 321. An image of 322 bytes holds
    // both, while one of 321 holds the language byte alone and gives eleven characters.
    std::size_t end;
    std::u16string expected;
  } cases[] = {
      {322, u"ABCDEFGHIJKL"}, {321, u"ABCDEFGHIJK"}, {320, u"ABCDEFGHIJK"}, {318, u"ABCDEFGHIJ"},
      {317, u"ABCDEFGHI"},    {316, u"ABCDEFGHI"},   {300, u"ABCDEFGHI"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    Bytes image = ImageWith(c.end, {{94, Pairs(LatinCodes("ABCDEFGHI"), 8)}});
    const Bytes tail = Pairs(LatinCodes("JKL"), 8);
    // Only the tail bytes that lie before the cut are copied; at 317 that is the single language
    // byte of slot ten.
    for (std::size_t i = 0; i < tail.size() && 316 + i < c.end; ++i) image[316 + i] = tail[i];
    EXPECT_EQ(DecodeName(image, 94, NameForm::TwoByte, 12), c.expected);
  }
  // The same holds for one-byte slots in an image that ends inside the name.
  const Bytes shortImage = ImageWith(97, {{94, LatinCodes("ABC")}});
  // The three codes fill 94 to 96 and the image ends at 97, so reading stops there with neither a
  // zero nor the ninth slot reached.
  EXPECT_EQ(DecodeName(shortImage, 94, NameForm::OneByte, 9), u"ABC");
}

struct EncodeCase {
  const char* name;
  NameForm form;
  std::int64_t nameOffset;
  int count;
  std::u16string text;
  std::uint8_t language;
  Patch written;  // every byte expected to change; the rest must stay junk
};

// Unused slots are zeroed in full, language bytes included, so nothing of a longer earlier name
// remains. Slots beyond the count keep their bytes: with eight one-byte slots from 94, the byte at
// 102 stays junk.
TEST(EncodeNameTest, WritesExactlyCountSlots) {
  const EncodeCase cases[] = {
      {"two-byte English pads with zero pairs", NameForm::TwoByte, 94, 9, u"AB", 8,
       {{94, {8, 0xE0, 8, 0xE1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
      {"two-byte Japanese", NameForm::TwoByte, 92, 9, u"AB", 4,
       {{92, {4, 0xE0, 4, 0xE1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
      {"one-byte pads with zeros", NameForm::OneByte, 94, 9, u"AB", 4, {{94, {0xE0, 0xE1, 0, 0, 0, 0, 0, 0, 0}}}},
      {"eight slots leave the ninth alone", NameForm::OneByte, 94, 8, u"ABCDEFGHI", 4,
       {{94, LatinCodes("ABCDEFGH")}}},
      {"# is stored as code 0", NameForm::OneByte, 94, 9, u"A#B", 4, {{94, {0xE0, 0x00, 0xE1, 0, 0, 0, 0, 0, 0}}}},
      {"i, _ and < keep their own codes", NameForm::OneByte, 94, 9, u"i_<", 4,
       {{94, {0xFA, 0xFB, 0xFF, 0, 0, 0, 0, 0, 0}}}},
      {"kana, space and digits", NameForm::OneByte, 94, 9, u"あ ア09", 4,
       {{94, {0x01, 0x6C, 0x77, 0x6D, 0x76, 0, 0, 0, 0}}}},
      {"twelve slots use the tail", NameForm::TwoByte, 94, 12, u"ABCDEFGHIJKL", 8,
       {{94, Pairs(LatinCodes("ABCDEFGHI"), 8)}, {316, Pairs(LatinCodes("JKL"), 8)}}},
      {"short header tail is at 316 too", NameForm::TwoByte, 92, 12, u"ABCDEFGHIJ", 8,
       {{92, Pairs(LatinCodes("ABCDEFGHI"), 8)}, {316, {8, 0xE9, 0, 0, 0, 0}}}},
      {"text beyond twelve is dropped", NameForm::TwoByte, 94, 12, u"ABCDEFGHIJKLMN", 8,
       {{94, Pairs(LatinCodes("ABCDEFGHI"), 8)}, {316, Pairs(LatinCodes("JKL"), 8)}}},
      {"nine two-byte slots leave the tail alone", NameForm::TwoByte, 94, 9, u"ABCDEFGHIJKL", 4,
       {{94, Pairs(LatinCodes("ABCDEFGHI"), 4)}}},
      {"text beyond nine one-byte slots is dropped", NameForm::OneByte, 94, 9, u"ABCDEFGHIJ", 4,
       {{94, LatinCodes("ABCDEFGHI")}}},
      {"empty text zeroes every slot", NameForm::TwoByte, 94, 12, u"", 8,
       {{94, Bytes(18, 0)}, {316, Bytes(6, 0)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes image = ImageWith(340, {});
    // The expected image starts from the same junk, so a write outside the listed patches makes
    // the comparison fail.
    const Bytes expected = ImageWith(340, c.written);
    // Text longer than the count still returns true; the surplus is dropped without being
    // reported.
    EXPECT_TRUE(EncodeName(image, c.nameOffset, c.form, c.count, c.text, c.language));
    EXPECT_EQ(image, expected);
  }
}

TEST(EncodeNameTest, HashEndsTheNameAsReadBack) {
  Bytes image = ImageWith(340, {});
  ASSERT_TRUE(EncodeName(image, 94, NameForm::OneByte, 9, u"A#B", 4));
  // The "#" was stored as code 0, so the bytes are E0 00 E1 and reading stops at the second slot,
  // although the code for "B" is still in the third.
  EXPECT_EQ(DecodeName(image, 94, NameForm::OneByte, 9), u"A");
}

// The whole text has to be checked before the first byte is written. Otherwise "ABc" would leave
// two new characters in the image before failing at the third. In the last text the illegal
// character is the eighteenth, far beyond the nine slots, and still causes a refusal.
TEST(EncodeNameTest, IllegalTextWritesNothing) {
  const std::u16string texts[] = {
      u"\u00C9AB",   // first
      u"A~B",        // middle: ASCII tilde is not the fullwidth one
      u"ABc",        // last: lower case is not in the set
      u"ABCDEFGHIJKLMNOPQ\u3000",  // past every slot still counts
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    for (NameForm form : {NameForm::OneByte, NameForm::TwoByte}) {
      Bytes image = ImageWith(340, {});
      const Bytes before = image;
      EXPECT_FALSE(EncodeName(image, 94, form, 9, text, 4));
      EXPECT_EQ(image, before);
    }
  }
}

TEST(EncodeNameTest, SkipsTailSlotsOutsideTheImage) {
  const struct {
    std::size_t end;
    // Tail slots are written as whole pairs: an image ending at 320 has room for 316 to 319, which
    // is two slots or four bytes.
    std::size_t tailBytesWritten;
  } cases[] = {{322, 6}, {320, 4}, {318, 2}, {316, 0}, {300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    Bytes image = ImageWith(c.end, {});
    // Missing tail slots are not an error, so the call returns true even when only nine of the
    // twelve characters were stored.
    EXPECT_TRUE(EncodeName(image, 94, NameForm::TwoByte, 12, u"ABCDEFGHIJKL", 8));
    const Bytes tail = Pairs(LatinCodes("JKL"), 8);
    Bytes expected = ImageWith(c.end, {{94, Pairs(LatinCodes("ABCDEFGHI"), 8)}});
    for (std::size_t i = 0; i < c.tailBytesWritten; ++i) expected[316 + i] = tail[i];
    EXPECT_EQ(image, expected);
  }
  // A slot split by the end of the image: the head must still be written and
  // nothing may land past the end (AddressSanitizer watches the last byte).
  Bytes split = ImageWith(317, {});
  // At 317 the language byte of slot ten would fit but its code would not. The check below covers
  // only the eighteen head bytes, 94 to 111.
  EXPECT_TRUE(EncodeName(split, 94, NameForm::TwoByte, 12, u"ABCDEFGHIJKL", 8));
  const Bytes head = Pairs(LatinCodes("ABCDEFGHI"), 8);
  EXPECT_EQ(Bytes(split.begin() + 94, split.begin() + 112), head);
}

TEST(NameIsLegalTest, EveryCharacterMustBeInTheSet) {
  // Taking the text from the table itself requires each of its characters to be accepted, wherever
  // it stands in the table.
  std::u16string wholeTable(CharTable.begin(), CharTable.end());
  const struct {
    std::u16string text;
    bool legal;
  } cases[] = {
      {u"", true},
      {u" ", true},
      {u"ABC", true},
      {wholeTable, true},
      {u"たまご♥", true},
      {u"aBC", false},
      {u"AB\u00E9", false},
      {u"A B~", false},
      {u"A\u3000B", false},  // ideographic space is not the device's space
      {u"A\nB", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(NameIsLegal(c.text), c.legal);
  }
}

// The small "i" has a code of its own and can be encoded, yet this function turns it into "I" like
// any other letter. The backtick and the brace sit just outside a to z, so they show a range that
// is one too wide.
TEST(UpperCaseNameTest, OnlyLatinSmallLettersChange) {
  const struct {
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {u"", u""},
      {u"ab", u"AB"},
      {u"azAZ", u"AZAZ"},
      {u"i_<", u"I_<"},
      {u"たまごタマゴ", u"たまごタマゴ"},
      {u"09 .!?$@&()", u"09 .!?$@&()"},
      {u"\u00E9\uFF41\u03B1", u"\u00E9\uFF41\u03B1"},  // é, fullwidth a, alpha: not a-z
      {u"`{", u"`{"},                                   // neighbours of a and z
      {u"a#b", u"A#B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(UpperCaseName(c.text), c.expected);
  }
}

}  // namespace
}  // namespace velmor
