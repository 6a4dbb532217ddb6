// Which file the program opens at start: the first command-line argument.
#pragma once

#include <filesystem>
#include <optional>

// `argv` as left by QApplication, which takes out the arguments Qt handles
// itself. Further arguments are ignored.
std::optional<std::filesystem::path> StartupFile(int argc, char* argv[]);
