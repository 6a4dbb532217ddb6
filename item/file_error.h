// The one exception type for file access failures: a code each front end can
// translate, and the English text the command-line tool prints.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace velmor {

// Every failure of file access a user can meet. SystemError carries the
// system's own number ("I/O error N").
enum class FileErrorCode {
  NotFound,
  AccessDenied,
  DiskFull,
  ReadBeyondEnd,
  ChangedSinceOpened,
  InUse,           // locked or leased by another program, or opened by it without sharing
  IsAFolder,
  NotARegularFile,  // a device, a FIFO, a socket, a file of a system's pseudo file system
  PathTooLong,
  SymbolicLinkLoop,  // too many levels of symbolic links
  TooManyOpenFiles,  // by this program or by the whole system
  OutOfMemory,
  SystemError,
};

// Every code, for tables that must cover them all.
inline constexpr FileErrorCode kAllFileErrorCodes[] = {
    FileErrorCode::NotFound,      FileErrorCode::AccessDenied,       FileErrorCode::DiskFull,
    FileErrorCode::ReadBeyondEnd, FileErrorCode::ChangedSinceOpened, FileErrorCode::InUse,
    FileErrorCode::IsAFolder,     FileErrorCode::NotARegularFile,    FileErrorCode::PathTooLong,
    FileErrorCode::SymbolicLinkLoop, FileErrorCode::TooManyOpenFiles, FileErrorCode::OutOfMemory,
    FileErrorCode::SystemError,
};

// The English text of a code, without its closing period; SystemError's
// holds "%1" where the number goes.
std::string_view EnglishText(FileErrorCode code);

class FileError : public std::runtime_error {
 public:
  explicit FileError(FileErrorCode code, long systemError = 0);

  FileErrorCode Code() const { return code_; }
  // The system's number for SystemError; 0 otherwise.
  long SystemNumber() const { return systemError_; }

 private:
  FileErrorCode code_;
  long systemError_;
};

FileError FileErrorFrom(std::error_code error);
FileError FileErrorFromErrno(int errnoValue);

// A call a signal interrupted before it was done (EINTR): it is made again,
// never reported.
bool IsInterruption(const FileError& error);

// Appends a period when the text's last character sorts after '.', so
// "File not found" reads "File not found." while "...)." stays as it is.
std::string WithClosingPeriod(std::string_view text);

// The English text the command-line tool shows for a failure.
std::string ReportText(const FileError& error);

}  // namespace velmor
