#include "serial_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace velmor {
namespace {

struct SerialCase {
  std::string text;
  std::int32_t value;
};

void PrintTo(const SerialCase& c, std::ostream* os) {
  *os << '"';
  for (char ch : c.text) *os << (ch == '\t' ? std::string("\\t") : std::string(1, ch));
  *os << "\" -> " << c.value;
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

INSTANTIATE_TEST_SUITE_P(LeadingBlanks, ParseSerialTest,
                         ::testing::Values(SerialCase{" 42", 42}, SerialCase{"\t42", 42},
                                           SerialCase{" \t 7", 7}, SerialCase{"  -9", -9}));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, ParseSerialTest,
                         ::testing::Values(SerialCase{"$FF", 255}, SerialCase{"$ff", 255}, SerialCase{"xFF", 255},
                                           SerialCase{"XfF", 255}, SerialCase{"0x1A", 26}, SerialCase{"0X1a", 26},
                                           SerialCase{"$0000FF", 255}, SerialCase{" $10", 16},
                                           SerialCase{"$7FFFFFFF", kMax},
                                           // Hex covers all 32 bits and wraps to negative.
                                           SerialCase{"$FFFFFFFF", -1}, SerialCase{"0x80000000", kMin}));

// Everything that does not parse counts as 0.
INSTANTIATE_TEST_SUITE_P(NotANumber, ParseSerialTest,
                         ::testing::Values(SerialCase{"", 0}, SerialCase{" ", 0}, SerialCase{"abc", 0},
                                           SerialCase{"42abc", 0}, SerialCase{"42 ", 0}, SerialCase{"4 2", 0},
                                           SerialCase{"12.5", 0}, SerialCase{"-", 0}, SerialCase{"+", 0},
                                           SerialCase{"$", 0}, SerialCase{"x", 0}, SerialCase{"0x", 0},
                                           SerialCase{"$G", 0}, SerialCase{"$FFx", 0}, SerialCase{"--1", 0},
                                           SerialCase{"1e3", 0}));

INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseSerialTest,
                         ::testing::Values(SerialCase{"2147483648", 0}, SerialCase{"-2147483649", 0},
                                           SerialCase{"99999999999999999999", 0}, SerialCase{"$100000000", 0},
                                           SerialCase{"0x123456789", 0}));

}  // namespace
}  // namespace velmor
