#include "item/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace velmor {
namespace {

TEST(FileErrorTest, OperatingSystemErrorsGetTheFileLayerTexts) {
  const struct {
    int errnoValue;
    const char* text;
  } cases[] = {
      {ENOENT, "File not found"},
      {EACCES, "File access denied"},
      {EPERM, "File access denied"},
      {EISDIR, "The path is a folder, not a file"},
      {EAGAIN, "The file is in use by another program"},  // a lease refuses an open for writing
      {EWOULDBLOCK, "The file is in use by another program"},
      {ENXIO, "The path is not a regular file"},  // a socket's open
      {ENOSPC, "Disk full"},
      {ENAMETOOLONG, "The path is too long"},
#ifdef ELOOP
      {ELOOP, "Too many levels of symbolic links"},
#endif
      {EMFILE, "Too many files are open"},
      {ENFILE, "Too many files are open"},
      {ENOMEM, "Not enough memory"},
      {EIO, "I/O error 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errnoValue);
    EXPECT_STREQ(FileErrorFromErrno(c.errnoValue).what(), c.text);
    EXPECT_STREQ(FileErrorFrom(std::error_code(c.errnoValue, std::generic_category())).what(), c.text);
  }
}

TEST(FileErrorTest, UnmappedErrorsNameTheirNumber) {
  EXPECT_STREQ(FileErrorFromErrno(EBADF).what(), ("I/O error " + std::to_string(EBADF)).c_str());
}

TEST(FileErrorTest, FilesystemLibraryErrorsMapTheSameWay) {
  // std::filesystem reports through error codes; those must read like the rest.
  EXPECT_STREQ(FileErrorFrom(std::make_error_code(std::errc::no_such_file_or_directory)).what(), "File not found");
  EXPECT_STREQ(FileErrorFrom(std::make_error_code(std::errc::permission_denied)).what(), "File access denied");
  EXPECT_STREQ(FileErrorFrom(std::make_error_code(std::errc::no_space_on_device)).what(), "Disk full");
}

TEST(FileErrorTest, EachCodeCarriesItsEnglishText) {
  EXPECT_STREQ(FileError(FileErrorCode::ReadBeyondEnd).what(), "Read beyond end of file");
  EXPECT_STREQ(FileError(FileErrorCode::ChangedSinceOpened).what(), "The file has changed since it was opened");
  const FileError io(FileErrorCode::SystemError, 1117);
  EXPECT_STREQ(io.what(), "I/O error 1117");
  EXPECT_EQ(io.SystemNumber(), 1117);
  EXPECT_EQ(FileErrorFromErrno(ENOENT).Code(), FileErrorCode::NotFound);
  EXPECT_EQ(FileError(FileErrorCode::NotFound, 5).SystemNumber(), 0);  // only a system error has a number
}

TEST(WithClosingPeriodTest, AppendsAPeriodWhenTheLastCharacterSortsAfterIt) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"File not found", "File not found."},
      {"I/O error 5", "I/O error 5."},
      {"Read beyond end of file", "Read beyond end of file."},
      {"Done.", "Done."},
      {"(see above)", "(see above)"},
      {"Stop!", "Stop!"},
      {"a-", "a-"},          // '-' sorts before '.'
      {"a/", "a/."},         // '/' sorts after '.'
      {"trailing ", "trailing "},
      {"", ""},
      {"caf\xC3\xA9", "caf\xC3\xA9."},  // UTF-8 bytes sort after '.': unsigned, not signed char
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WithClosingPeriod(c.text), c.expected);
  }
}

TEST(ReportTextTest, IsTheErrorTextWithItsPeriod) {
  EXPECT_EQ(ReportText(FileErrorFromErrno(ENOENT)), "File not found.");
  EXPECT_EQ(ReportText(FileErrorFromErrno(ENOSPC)), "Disk full.");
  EXPECT_EQ(ReportText(FileErrorFromErrno(EIO)), "I/O error 5.");
}

}  // namespace
}  // namespace velmor
