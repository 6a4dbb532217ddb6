#include "cli/file_argument.h"

#include <utility>

#include "kana/utf8.h"

namespace velmor::cli {

FileArgument FileArgumentFrom(std::string text) {
#ifdef _WIN32
  if (const auto wide = Utf16FromUtf8(text, Surrogates::Keep)) {
    std::filesystem::path path(std::wstring(wide->begin(), wide->end()));
    return {std::move(text), std::move(path)};
  }
#endif
  // The bytes themselves: no reinterpretation, so any name the system
  // allows reaches the file it names.
  std::filesystem::path path(text);
  return {std::move(text), std::move(path)};
}

}  // namespace velmor::cli
