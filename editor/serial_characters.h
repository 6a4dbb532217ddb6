// What the serial box takes: the characters a serial can be made of
// (blanks, a sign, decimal and hexadecimal digits, "$" and "x"). Whether the
// whole text is a serial is the editor's to say on Save.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

// `typed` as the serial box keeps it: the full-width forms a Japanese input
// method types (１２, ＄, ｘ, －, ＋ and the ideographic space) read as their
// ASCII forms, and every character no serial holds dropped.
std::u16string AcceptedSerialText(std::u16string_view typed);

}  // namespace velmor
