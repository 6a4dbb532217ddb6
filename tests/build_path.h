// Paths the build writes into a test are the build machine's. A Windows test
// runs under wine there, where the Unix root is drive Z:.
#pragma once

#include <filesystem>
#include <string>

namespace velmor::testing {

inline std::filesystem::path BuildPath(const std::string& path) {
#ifdef _WIN32
  if (!path.empty() && path.front() == '/') return std::filesystem::path("Z:" + path);
#endif
  return std::filesystem::path(path);
}

}  // namespace velmor::testing
