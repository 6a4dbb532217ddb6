// Where velmor-cli's text goes. Text is UTF-8 everywhere in the program.
#pragma once

#include <string_view>

namespace velmor::cli {

enum class Stream { Out, Err };

// Writes the text whole. On Windows a console gets it through WriteConsoleW,
// so kana show whatever the console's code page; a redirected stream gets
// the UTF-8 bytes, as on every other system.
void Write(Stream stream, std::string_view text);

}  // namespace velmor::cli
