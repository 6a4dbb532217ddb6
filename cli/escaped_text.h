// Text from the command line, such as a path, made safe to print on a line of
// its own: nothing in it can start a new line or reach the terminal as a
// control sequence.
#pragma once

#include <string>
#include <string_view>

namespace velmor::cli {

// Valid UTF-8 is kept as it is, apart from control characters: \n, \t and \r
// by name, the others byte by byte as \xNN (ESC is \x1b, U+009B is
// \xc2\x9b). A byte that is not part of valid UTF-8 is \xNN too. On POSIX
// systems a backslash is doubled, so the line reads back as the exact bytes
// of the name. On Windows, where a backslash separates folders and cannot be
// part of a name, it stays single, and an unpaired surrogate is written as
// \uXXXX.
std::string EscapedText(std::string_view text);

}  // namespace velmor::cli
