/*
 * Holds the translation of operating-system errors into FileErrorCode to one table, and checks
 * which errors keep their system number. The table test feeds each errno value through both
 * FileErrorFromErrno and FileErrorFrom, so the two entry points cannot drift apart. The other
 * tests cover codes made from std::errc and a FileError built directly from a code and a number.
 */
#include "item/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace velmor {
namespace {

TEST(FileErrorTest, OperatingSystemErrorsGetTheFileLayerCodes) {
  const struct {
    int errnoValue;
    FileErrorCode code;
    // What SystemNumber() must give: 0 where the errno has a code of its own, and the errno itself
    // under SystemError, as with EIO.
    long number;
  } cases[] = {
      {ENOENT, FileErrorCode::NotFound, 0},
      {EACCES, FileErrorCode::AccessDenied, 0},
      {EPERM, FileErrorCode::AccessDenied, 0},
      {EISDIR, FileErrorCode::IsAFolder, 0},
      {EAGAIN, FileErrorCode::InUse, 0},  // a lease refuses an open for writing
      {EWOULDBLOCK, FileErrorCode::InUse, 0},
      {ENXIO, FileErrorCode::NotARegularFile, 0},  // a socket's open
      {ENOSPC, FileErrorCode::DiskFull, 0},
      {EFBIG, FileErrorCode::FileTooLarge, 0},  // past RLIMIT_FSIZE: a save never makes a file longer
      {ENAMETOOLONG, FileErrorCode::PathTooLong, 0},
#ifdef ELOOP
      {ELOOP, FileErrorCode::SymbolicLinkLoop, 0},
#endif
      {EMFILE, FileErrorCode::TooManyOpenFiles, 0},
      {ENFILE, FileErrorCode::TooManyOpenFiles, 0},
      {ENOMEM, FileErrorCode::OutOfMemory, 0},
      {EIO, FileErrorCode::SystemError, EIO},
      {EBADF, FileErrorCode::SystemError, EBADF},  // unmapped errors keep their number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errnoValue);
    // The range-for keeps the braced list's array alive for the whole loop, so the reference stays
    // valid.
    for (const FileError& error :
         {FileErrorFromErrno(c.errnoValue), FileErrorFrom(std::error_code(c.errnoValue, std::generic_category()))}) {
      EXPECT_EQ(error.Code(), c.code);
      EXPECT_EQ(error.SystemNumber(), c.number);
    }
  }
}

TEST(FileErrorTest, FilesystemLibraryErrorsMapTheSameWay) {
  // std::filesystem reports through error codes; those must read like the rest.
  EXPECT_EQ(FileErrorFrom(std::make_error_code(std::errc::no_such_file_or_directory)).Code(), FileErrorCode::NotFound);
  EXPECT_EQ(FileErrorFrom(std::make_error_code(std::errc::permission_denied)).Code(), FileErrorCode::AccessDenied);
  EXPECT_EQ(FileErrorFrom(std::make_error_code(std::errc::no_space_on_device)).Code(), FileErrorCode::DiskFull);
}

TEST(FileErrorTest, OnlyASystemErrorCarriesANumber) {
  EXPECT_EQ(FileError(FileErrorCode::SystemError, 1117).SystemNumber(), 1117);
  // The 5 passed in is dropped: a mapped code reads the same whatever number its maker gave.
  EXPECT_EQ(FileError(FileErrorCode::NotFound, 5).SystemNumber(), 0);
}

}  // namespace
}  // namespace velmor
