// The one exception type for file access failures: a code, and the system's
// number where there is one. Its texts are in the table of texts (i18n/text_table.h).
#pragma once

#include <exception>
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
  FileTooLarge,  // the write would reach past the program's limit on file size (RLIMIT_FSIZE)
  // The record was written, but the flush or the close after it failed: the
  // file most likely holds the new record, unconfirmed.
  WrittenNotConfirmed,
  // The browser failed a file call for a reason it names none of these for.
  BrowserRefused,
  SystemError,
};

// Every code, for tables that must cover them all.
inline constexpr FileErrorCode kAllFileErrorCodes[] = {
    FileErrorCode::NotFound,      FileErrorCode::AccessDenied,       FileErrorCode::DiskFull,
    FileErrorCode::ReadBeyondEnd, FileErrorCode::ChangedSinceOpened, FileErrorCode::InUse,
    FileErrorCode::IsAFolder,     FileErrorCode::NotARegularFile,    FileErrorCode::PathTooLong,
    FileErrorCode::SymbolicLinkLoop, FileErrorCode::TooManyOpenFiles, FileErrorCode::OutOfMemory,
    FileErrorCode::BrowserRefused, FileErrorCode::FileTooLarge, FileErrorCode::WrittenNotConfirmed,
    FileErrorCode::SystemError,
};

class FileError : public std::exception {
 public:
  explicit FileError(FileErrorCode code, long systemError = 0)
      : code_(code), systemError_(code == FileErrorCode::SystemError ? systemError : 0) {}

  // For a log, not a user: users read the text of Code().
  const char* what() const noexcept override { return "file access failed"; }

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

}  // namespace velmor
