// Runs a program without a shell and collects what it writes, for tests that
// drive a real executable. POSIX systems use fork and exec; Windows uses
// CreateProcessW with a command line quoted as its C runtime splits it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace velmor::testing {

struct ProcessResult {
  bool finished = false;  // false: it crashed, hung past the limit or could not start
  int exitCode = -1;
  std::string out;
  std::string err;
  std::string problem;  // why it did not finish
};

// `args` are bytes on POSIX systems and UTF-8 on Windows (where unpaired
// surrogates may come in their three-byte form). `envOverrides` are
// NAME=VALUE entries that replace inherited ones. Standard input is empty.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& envOverrides = {},
                         std::chrono::seconds limit = std::chrono::seconds(30));

}  // namespace velmor::testing
