#include "item/file_error.h"

#include <cerrno>

namespace velmor {

FileError FileErrorFrom(std::error_code error) {
  const auto is = [&](std::errc e) { return error == std::make_error_condition(e); };
  if (is(std::errc::no_such_file_or_directory) || is(std::errc::not_a_directory)) {
    return FileError(FileErrorCode::NotFound);
  }
  if (is(std::errc::is_a_directory)) return FileError(FileErrorCode::IsAFolder);
  // A lease another program holds refuses an open for writing this way.
  if (is(std::errc::resource_unavailable_try_again) || is(std::errc::operation_would_block)) {
    return FileError(FileErrorCode::InUse);
  }
  // What only a device or a socket gives: no such device or address, not a
  // file a read can seek in.
  if (is(std::errc::no_such_device_or_address) || is(std::errc::no_such_device) ||
      is(std::errc::invalid_seek)) {
    return FileError(FileErrorCode::NotARegularFile);
  }
  if (is(std::errc::permission_denied) || is(std::errc::operation_not_permitted) ||
      is(std::errc::read_only_file_system) ||
      is(std::errc::text_file_busy) || is(std::errc::device_or_resource_busy)) {
    return FileError(FileErrorCode::AccessDenied);
  }
  if (is(std::errc::filename_too_long)) return FileError(FileErrorCode::PathTooLong);
  if (is(std::errc::too_many_symbolic_link_levels)) return FileError(FileErrorCode::SymbolicLinkLoop);
  if (is(std::errc::too_many_files_open) || is(std::errc::too_many_files_open_in_system)) {
    return FileError(FileErrorCode::TooManyOpenFiles);
  }
  if (is(std::errc::not_enough_memory)) return FileError(FileErrorCode::OutOfMemory);
  // A save never makes a file longer: only the program's limit on file size refuses its write so.
  if (is(std::errc::file_too_large)) return FileError(FileErrorCode::FileTooLarge);
  if (is(std::errc::no_space_on_device)
#ifdef EDQUOT
      || error.default_error_condition() == std::error_condition(EDQUOT, std::generic_category())
#endif
  ) {
    return FileError(FileErrorCode::DiskFull);
  }
  return FileError(FileErrorCode::SystemError, error.value());
}

FileError FileErrorFromErrno(int errnoValue) {
  return FileErrorFrom(std::error_code(errnoValue, std::generic_category()));
}

bool IsInterruption(const FileError& error) {
  return error.Code() == FileErrorCode::SystemError &&
         std::error_code(static_cast<int>(error.SystemNumber()), std::generic_category()) ==
             std::errc::interrupted;
}

}  // namespace velmor
