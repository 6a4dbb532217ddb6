// The one exception type for file access failures, and the text users see.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace velmor {

// Carries the file layer's own text: "File not found", "File access denied",
// "Disk full", "Read beyond end of file" or "I/O error N".
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& text) : std::runtime_error(text) {}
};

FileError FileErrorFrom(std::error_code error);
FileError FileErrorFromErrno(int errnoValue);
FileError ReadBeyondEndError();

// Appends a period when the text's last character sorts after '.', so
// "File not found" reads "File not found." while "...)." stays as it is.
std::string WithClosingPeriod(std::string_view text);

// What the window and the command-line tool show for a failure.
std::string ReportText(const FileError& error);

}  // namespace velmor
