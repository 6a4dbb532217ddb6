// What the serial box lets the user type: the characters a serial can be
// made of (blanks, a sign, decimal and hexadecimal digits, "$" and "x").
// Whether the whole text is a serial is the editor's to say on Save.
#pragma once

#include <string_view>

namespace velmor {

inline constexpr std::u16string_view kSerialCharacters = u" \t+-0123456789ABCDEFabcdef$xX";

constexpr bool SerialCharacterAccepted(char16_t c) { return kSerialCharacters.find(c) != std::u16string_view::npos; }

}  // namespace velmor
