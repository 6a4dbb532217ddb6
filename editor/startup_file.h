// Which file the program opens at start: the first command-line argument.
#pragma once

#include <filesystem>
#include <optional>

namespace velmor {

// `argv` as the window's toolkit leaves it (its own options taken out).
// Further arguments are ignored. The bytes are taken exactly as given, so a
// name in any encoding opens.
std::optional<std::filesystem::path> StartupFile(int argc, char* argv[]);
// The same from Windows' wide command line, which keeps every character.
std::optional<std::filesystem::path> StartupFile(int argc, wchar_t* argv[]);

}  // namespace velmor
