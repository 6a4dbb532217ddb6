// Paths printed on a line of their own: nothing in them may break the line
// or reach the terminal as a control sequence, and the escapes read back as
// the name they stand for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cli/escaped_text.h"

namespace {

using velmor::cli::EscapedText;

struct EscapeCase {
  const char* label;
  std::string text;
  std::string expected;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.label; }

class EscapedTextTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedTextTest, EscapesWhatCouldForgeALineOrDriveTheTerminal) {
  EXPECT_EQ(EscapedText(GetParam().text), GetParam().expected);
}

const EscapeCase kEscapeCases[] = {
    {"PlainPathAsItIs", "items/egg 1.jpg", "items/egg 1.jpg"},
    {"KanaAsTheyAre", "\xE3\x81\x9F\xE3\x81\xBE.jpg", "\xE3\x81\x9F\xE3\x81\xBE.jpg"},
    {"NewlineThatWouldForgeAField", "x\nname: HACKED", "x\\nname: HACKED"},
    {"TabAndCarriageReturn", "a\tb\rc", "a\\tb\\rc"},
    {"EscapeSequence", "\x1b[2J", "\\x1b[2J"},
    {"OtherC0ControlsAndDelete", std::string("\x00\x01\x7F", 3), "\\x00\\x01\\x7f"},
    // An 8-bit CSI, valid UTF-8 for U+009B, is a control to many terminals.
    {"C1ControlByItsBytes", "a\xC2\x9B" "b", "a\\xc2\\x9bb"},
    {"LastBeforeC1IsKept", "\xC2\xA0", "\xC2\xA0"},
    {"Latin1Byte", "caf\xE9.jpg", "caf\\xe9.jpg"},
    {"TruncatedSequence", "\xE3\x81" "A", "\\xe3\\x81A"},
    {"OverlongSlash", "\xC0\xAF", "\\xc0\\xaf"},
};

INSTANTIATE_TEST_SUITE_P(Texts, EscapedTextTest, ::testing::ValuesIn(kEscapeCases),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.label; });

#ifndef _WIN32
// Doubled, so a name holding a backslash and an "n" is not read as a newline.
TEST(EscapedText, DoublesABackslashSoEscapesStayUnambiguous) {
  EXPECT_EQ(EscapedText("a\\nb"), "a\\\\nb");
  EXPECT_NE(EscapedText("a\\nb"), EscapedText("a\nb"));
  EXPECT_EQ(EscapedText("\\xe9"), "\\\\xe9");
  EXPECT_NE(EscapedText("\\xe9"), EscapedText("\xE9"));
}
#else
// A backslash separates folders and cannot be part of a name.
TEST(EscapedText, KeepsBackslashesAndWritesAnUnpairedSurrogateAsItself) {
  EXPECT_EQ(EscapedText("C:\\Items\\a.jpg"), "C:\\Items\\a.jpg");
  EXPECT_EQ(EscapedText("a\xED\xB0\x80"), "a\\udc00");
}
#endif

}  // namespace
