// The two commands of velmor-cli, apart from argument parsing so each reads
// as the steps it takes.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace velmor::cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

struct RenameRequest {
  std::optional<std::u16string> name;
  std::optional<std::string> serial;
  std::optional<bool> english;
};

// Text goes to `out` and `err` as UTF-8; errors are one line each.
int Show(const std::filesystem::path& file, bool forceMaxNameLength, std::ostream& out, std::ostream& err);
int Rename(const std::filesystem::path& file, bool forceMaxNameLength, const RenameRequest& request,
           std::ostream& out, std::ostream& err);

}  // namespace velmor::cli
