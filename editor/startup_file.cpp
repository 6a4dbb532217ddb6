/*
 * Both overloads hand back the first argument without opening or checking it, or nothing when it
 * is absent or null.
 */
#include "editor/startup_file.h"

namespace velmor {

std::optional<std::filesystem::path> StartupFile(int argc, char* argv[]) {
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  return std::filesystem::path(argv[1]);
}

std::optional<std::filesystem::path> StartupFile(int argc, wchar_t* argv[]) {
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  return std::filesystem::path(argv[1]);
}

}  // namespace velmor
