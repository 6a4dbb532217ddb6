/*
 * Reads the text once from left to right: blanks, sign, base prefix, then digits gathered in a
 * 64-bit value that is checked after each digit, so it is refused long before it could overflow.
 */
#include "item/serial_text.h"

#include <cstddef>

namespace velmor {

namespace {
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  // Compared with the base last, so 'a' is 10 in hexadecimal but -1 in decimal.
  return value < base ? value : -1;
}
}  // namespace

std::optional<std::int32_t> ParseSerial(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Refuses a lone sign or a bare "0x", which would otherwise come out as 0.
  if (i == text.size()) return std::nullopt;

  // Hexadecimal takes all 32 bits (so $FFFFFFFF is -1); decimal must fit a
  // signed 32-bit value.
  const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  if (negative) value = -value;
  // Keeps the low 32 bits, so -$FFFFFFFF becomes 1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFFLL));
}

}  // namespace velmor
