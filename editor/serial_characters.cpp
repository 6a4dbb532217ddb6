/*
 * Turns each typed character into its ASCII form and keeps it only if it is in the accepted set,
 * without judging order or length.
 */
#include "editor/serial_characters.h"

namespace velmor {

namespace {

constexpr std::u16string_view kSerialCharacters = u" \t+-0123456789ABCDEFabcdef$xX";

// The full-width forms block mirrors printable ASCII at this distance.
constexpr char16_t kFullWidthFirst = 0xFF01;
constexpr char16_t kFullWidthLast = 0xFF5E;
constexpr char16_t kFullWidthOffset = 0xFF01 - 0x21;
constexpr char16_t kIdeographicSpace = 0x3000;

char16_t AsciiForm(char16_t c) {
  // Full-width "１" is 0xFF11; less the offset 0xFEE0 it is 0x31, "1".
  if (c >= kFullWidthFirst && c <= kFullWidthLast) return static_cast<char16_t>(c - kFullWidthOffset);
  if (c == kIdeographicSpace) return u' ';
  return c;
}

}  // namespace

std::u16string AcceptedSerialText(std::u16string_view typed) {
  std::u16string accepted;
  accepted.reserve(typed.size());
  for (const char16_t c : typed) {
    const char16_t ascii = AsciiForm(c);
    // The converted form is tested, so an ideographic space is kept as a blank.
    if (kSerialCharacters.find(ascii) != std::u16string_view::npos) accepted += ascii;
  }
  return accepted;
}

}  // namespace velmor
