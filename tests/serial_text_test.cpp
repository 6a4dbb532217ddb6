/*
 * Checks ParseSerial against tables of text and expected result. Each suite instantiation feeds
 * its SerialCase rows to one parameterised body, so a new rule usually needs only a new row. The
 * suites split the input by kind: plain decimal, blanks in front, hexadecimal, text that is no
 * number, and values outside 32 bits. PrintTo makes a failing row readable in the report.
 */
#include "item/serial_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace velmor {
namespace {

struct SerialCase {
  std::string text;
  std::optional<std::int32_t> value;  // nothing: not a serial
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as SerialCase.
void PrintTo(const SerialCase& c, std::ostream* os) {
  *os << '"';
  // A tab is written as \t, so that a failing "\t42" cannot be mistaken for " 42".
  for (char ch : c.text) *os << (ch == '\t' ? std::string("\\t") : std::string(1, ch));
  *os << "\" -> ";
  if (c.value) *os << *c.value;
  else *os << "not a serial";
}

class ParseSerialTest : public ::testing::TestWithParam<SerialCase> {};

TEST_P(ParseSerialTest, ParsesLikeTheClassicIntegerConversion) {
  EXPECT_EQ(ParseSerial(GetParam().text), GetParam().value);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Decimal, ParseSerialTest,
                         ::testing::Values(SerialCase{"0", 0}, SerialCase{"42", 42}, SerialCase{"00012", 12},
                                           SerialCase{"+5", 5}, SerialCase{"-5", -5},
                                           SerialCase{"65535", 65535}, SerialCase{"65536", 65536},
                                           SerialCase{"2147483647", kMax}, SerialCase{"-2147483648", kMin}));

// Blanks count only in front, where a sign may still follow them; "42 " is among the refused texts
// below.
INSTANTIATE_TEST_SUITE_P(LeadingBlanks, ParseSerialTest,
                         ::testing::Values(SerialCase{" 42", 42}, SerialCase{"\t42", 42},
                                           SerialCase{" \t 7", 7}, SerialCase{"  -9", -9}));

// The prefixes $, x and 0x mean the same, and letter case does not matter: 0x1A is 16 + 10 = 26.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, ParseSerialTest,
                         ::testing::Values(SerialCase{"$FF", 255}, SerialCase{"$ff", 255}, SerialCase{"xFF", 255},
                                           SerialCase{"XfF", 255}, SerialCase{"0x1A", 26}, SerialCase{"0X1a", 26},
                                           SerialCase{"$0000FF", 255}, SerialCase{" $10", 16},
                                           SerialCase{"$7FFFFFFF", kMax},
                                           // Hex covers all 32 bits and wraps to negative.
                                           SerialCase{"$FFFFFFFF", -1}, SerialCase{"0x80000000", kMin}));

// Everything that does not parse is not a serial, rather than 0.
INSTANTIATE_TEST_SUITE_P(NotANumber, ParseSerialTest,
                         ::testing::Values(SerialCase{"", std::nullopt}, SerialCase{" ", std::nullopt}, SerialCase{"abc", std::nullopt},
                                           SerialCase{"42abc", std::nullopt}, SerialCase{"42 ", std::nullopt}, SerialCase{"4 2", std::nullopt},
                                           SerialCase{"12.5", std::nullopt}, SerialCase{"-", std::nullopt}, SerialCase{"+", std::nullopt},
                                           SerialCase{"$", std::nullopt}, SerialCase{"x", std::nullopt}, SerialCase{"0x", std::nullopt},
                                           SerialCase{"$G", std::nullopt}, SerialCase{"$FFx", std::nullopt}, SerialCase{"--1", std::nullopt},
                                           SerialCase{"1e3", std::nullopt}));

// Decimal stops at the signed limits: the first two rows are kMax + 1 and kMin - 1. Hexadecimal
// stops at 32 bits instead, so $100000000, which needs 33, is refused although $FFFFFFFF is taken.
INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseSerialTest,
                         ::testing::Values(SerialCase{"2147483648", std::nullopt}, SerialCase{"-2147483649", std::nullopt},
                                           SerialCase{"99999999999999999999", std::nullopt}, SerialCase{"$100000000", std::nullopt},
                                           SerialCase{"0x123456789", std::nullopt}));

}  // namespace
}  // namespace velmor
