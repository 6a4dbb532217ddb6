// The two commands of velmor-cli, apart from argument parsing so each reads
// as the steps it takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/file_argument.h"

namespace velmor::cli {

// kOutputFailed: all was done (a rename saved the file) but what the tool
// had to say could not be written in full.
enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2, kOutputFailed = 3 };

struct ShowOptions {
  bool forceMaxNameLength = false;
  bool json = false;
};

struct RenameRequest {
  std::optional<std::string> name;  // UTF-8; anything else is an illegal name
  bool nameIsRomaji = false;        // name is typed romaji, composed into kana
  bool katakana = false;            // with nameIsRomaji: the kana as katakana
  std::optional<std::int32_t> serial;  // as parsed; stored modulo 2^16
  std::optional<bool> english;
};

// Text goes to standard output and error as UTF-8; errors are one line each.
// Every file is shown even when an earlier one fails; the result is
// kFailure when any did.
int Show(const std::vector<FileArgument>& files, const ShowOptions& options);
int Rename(const FileArgument& file, bool forceMaxNameLength, const RenameRequest& request);

}  // namespace velmor::cli
