// Text as a JSON string, for the --json output of velmor-cli.
#pragma once

#include <string>
#include <string_view>

namespace velmor::cli {

// The text as a JSON string, quotes included. Valid UTF-8 is written as it
// is, with only what JSON requires escaped. What is not, is escaped visibly
// and reversibly: on POSIX each stray byte 0xHH as \udcHH (the convention of
// Python's os.fsdecode, so os.fsencode gives the bytes back); on Windows an
// unpaired surrogate as its own \uXXXX.
std::string JsonString(std::string_view text);

}  // namespace velmor::cli
