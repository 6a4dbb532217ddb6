#include "file_error.h"

#include <cerrno>

namespace velmor {

FileError FileErrorFrom(std::error_code error) {
  const auto is = [&](std::errc e) { return error == std::make_error_condition(e); };
  if (is(std::errc::no_such_file_or_directory) || is(std::errc::not_a_directory)) {
    return FileError("File not found");
  }
  if (is(std::errc::permission_denied) || is(std::errc::operation_not_permitted) ||
      is(std::errc::is_a_directory) || is(std::errc::read_only_file_system) ||
      is(std::errc::text_file_busy) || is(std::errc::device_or_resource_busy)) {
    return FileError("File access denied");
  }
  if (is(std::errc::no_space_on_device) || is(std::errc::file_too_large)
#ifdef EDQUOT
      || error.default_error_condition() == std::error_condition(EDQUOT, std::generic_category())
#endif
  ) {
    return FileError("Disk full");
  }
  return FileError("I/O error " + std::to_string(error.value()));
}

FileError FileErrorFromErrno(int errnoValue) {
  return FileErrorFrom(std::error_code(errnoValue, std::generic_category()));
}

FileError ReadBeyondEndError() { return FileError("Read beyond end of file"); }


std::string WithClosingPeriod(std::string_view text) {
  std::string result(text);
  if (!result.empty() && static_cast<unsigned char>(result.back()) > '.') result += '.';
  return result;
}

std::string ReportText(const FileError& error) { return WithClosingPeriod(error.what()); }

}  // namespace velmor
