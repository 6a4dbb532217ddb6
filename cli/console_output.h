// Where velmor-cli's text goes. Text is UTF-8 everywhere in the program.
#pragma once

#include <string_view>

namespace velmor::cli {

enum class Stream { Out, Err };

// Writes the text whole. On Windows a console gets it through WriteConsoleW,
// so kana show whatever the console's code page; a redirected stream gets
// the UTF-8 bytes, as on every other system. False when the text could not
// be written in full (a full disk, a closed pipe, /dev/full); OutputFailed
// then stays true for the rest of the run.
bool Write(Stream stream, std::string_view text);

// Whether any Write so far failed, so a script never takes cut output for
// whole.
bool OutputFailed();

}  // namespace velmor::cli
