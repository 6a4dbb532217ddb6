// The strict UTF-8 decoder that stands between --name and the item core, and
// the encoder for names and Windows arguments.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "kana/utf8.h"

namespace {

using velmor::Surrogates;
using velmor::Utf16FromUtf8;
using velmor::Utf8FromUtf16;

// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct DecodeCase {
  const char* label;
  std::string utf8;
  std::optional<std::u16string> expected;  // nullopt: refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase; without it a failure prints the struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.label; }

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesValidTextAndRefusesTheRest) {
  // Refusal and empty text stay distinct: nullopt never equals an engaged empty string.
  EXPECT_EQ(Utf16FromUtf8(GetParam().utf8), GetParam().expected);
}

// Worked pair: U+1F600 less 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D and its low ten,
// 0x200, give DE00. The split literal keeps a hex escape from swallowing the A.
const DecodeCase kDecodeCases[] = {
    {"Empty", "", u""},
    {"Ascii", "AB c", u"AB c"},
    {"TwoByte", "\xC3\xA9", u"\u00E9"},
    {"Kana", "\xE3\x81\x9F\xE3\x83\xBC", u"\u305F\u30FC"},
    {"FourByteBecomesAPair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"LargestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"StrayContinuation", "A\x80", std::nullopt},
    {"Latin1Byte", "caf\xE9", std::nullopt},
    {"TruncatedAtTheEnd", "\xE3\x81", std::nullopt},
    {"TruncatedBeforeAscii", "\xE3\x81" "A", std::nullopt},
    {"OverlongSlash", "\xC0\xAF", std::nullopt},
    {"OverlongThreeByte", "\xE0\x80\xAF", std::nullopt},
    {"OverlongFourByte", "\xF0\x80\x80\xAF", std::nullopt},
    {"PastU10FFFF", "\xF4\x90\x80\x80", std::nullopt},
    {"LeadF8", "\xF8\x88\x80\x80\x80", std::nullopt},
    {"ByteFF", "\xFF", std::nullopt},
    {"EncodedSurrogate", "\xED\xA0\x80", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, Utf8DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Utf8Surrogates, UnpairedOnesTravelInTheirThreeByteForm) {
  // The literals are split before b, a hex digit the escape would otherwise take in.
  const std::u16string windowsName = u"a\xDC00" u"b\xD800";
  const std::string encoded = Utf8FromUtf16(windowsName);
  EXPECT_EQ(encoded, "a\xED\xB0\x80" "b\xED\xA0\x80");
  EXPECT_EQ(Utf16FromUtf8(encoded, Surrogates::Keep), windowsName);
  EXPECT_EQ(Utf16FromUtf8(encoded), std::nullopt);
}

TEST(Utf8Encode, PairsBecomeOneFourByteSequence) {
  EXPECT_EQ(Utf8FromUtf16(u"\u305F\xD83D\xDE00!"), "\xE3\x81\x9F\xF0\x9F\x98\x80!");
}

}  // namespace
