// A FILE from the command line: the text to print and the path to open.
#pragma once

#include <filesystem>
#include <string>

namespace velmor::cli {

struct FileArgument {
  // As given: the exact bytes on POSIX systems, whatever their encoding;
  // on Windows the wide argument in UTF-8 (unpaired surrogates kept in
  // their three-byte form).
  std::string text;
  std::filesystem::path path;
};

FileArgument FileArgumentFrom(std::string text);

}  // namespace velmor::cli
