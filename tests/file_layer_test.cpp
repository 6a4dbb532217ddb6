/*
 * Exercises reading a whole file and replacing a file's content, on real files in a temporary
 * folder. Failures are injected through a FileCalls object that stands between the layer and the
 * system, so a full disk or a refusing folder needs no special setup. A replacement normally goes
 * to a new file beside the original and is then renamed over it; where the folder refuses new
 * files, the original is rewritten in place. Most tests therefore check the folder's listing as
 * well as the content, to catch a temporary file left behind.
 */
#include "file_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "file_error.h"
#include "scripted_file_calls.h"
#include "temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ExpectFileError;
using testing::FilesIn;
using testing::ReadBytes;
using testing::ScriptedCalls;
using testing::TempDir;

// Byte i is i * 13 + seed modulo 256: seed 5 gives 5, 18, 31. Two seeds below 256 that differ give
// different bytes at every index, so old content cannot pass for new at any position.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
  return bytes;
}

TEST(ReadWholeFileTest, ReadsEveryByteAsIs) {
  TempDir dir;
  // Bytes that text-mode reading would mangle or stop at.
  Bytes content = Pattern(1000, 0);
  // On Windows a text-mode read ends at 0x1A and turns CR LF into a single LF. The zero byte would
  // cut short anything that treats the content as a C string.
  content[10] = 0x1A;
  content[11] = '\r';
  content[12] = '\n';
  content[13] = 0x00;
  const auto path = dir.Write("carrier.jpg", content);
  const FileBytes read = ReadWholeFile(path);
  ASSERT_EQ(read.size, 1000);
  EXPECT_EQ(Bytes(read.data.get(), read.data.get() + read.size), content);

  // An empty file is a valid result with size 0, not an error.
  const FileBytes empty = ReadWholeFile(dir.Write("empty.txt", {}));
  EXPECT_EQ(empty.size, 0);
}

TEST(ReadWholeFileTest, ProgressSeesEveryByteAsItArrives) {
  TempDir dir;
  // Several pieces of whatever size the layer reads in, and a ragged end.
  const Bytes content = Pattern((3u << 20) + 123, 5);
  const auto path = dir.Write("big.jpg", content);
  std::size_t seen = 0;
  int calls = 0;
  // The callback gets everything read from the start of the file, not just the latest piece,
  // together with the full size of 3,145,851 bytes. "seen" holds the previous length, so only the
  // new bytes are compared. A failing ASSERT leaves the callback alone, not the test.
  const FileBytes read = ReadWholeFile(path, DefaultFileCalls(), [&](ConstImage readSoFar, std::int64_t fileSize) {
    ++calls;
    EXPECT_EQ(fileSize, static_cast<std::int64_t>(content.size()));
    ASSERT_GT(readSoFar.size(), seen) << "each call brings new bytes";
    EXPECT_TRUE(std::equal(readSoFar.begin() + static_cast<std::ptrdiff_t>(seen), readSoFar.end(),
                           content.begin() + static_cast<std::ptrdiff_t>(seen)));
    seen = readSoFar.size();
  });
  EXPECT_GT(calls, 1) << "a big file should arrive in pieces";
  EXPECT_EQ(seen, content.size());
  ASSERT_EQ(read.size, static_cast<std::int64_t>(content.size()));
  EXPECT_TRUE(std::equal(content.begin(), content.end(), read.data.get()));
}

TEST(ReadWholeFileTest, ReportsWhatWentWrong) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder.jpg");
  ExpectFileError([&] { ReadWholeFile(dir.path() / "missing.jpg"); }, "File not found");
  ExpectFileError([&] { ReadWholeFile(dir.path() / "no-such-folder" / "a.jpg"); }, "File not found");
  ExpectFileError([&] { ReadWholeFile(dir.path() / "folder.jpg"); }, "File access denied");
}

TEST(ReadWholeFileTest, AFileThatCannotBeOpenedRaisesTheMappedError) {
  TempDir dir;
  const auto path = dir.Write("a.jpg", Pattern(10, 1));
  // The file exists and can be read, so the error can only come from this override. It sets errno
  // as a failed fopen does, because a null result alone carries no reason.
  struct DenyAll : FileCalls {
    std::FILE* Open(const fs::path&, const char*) const override {
      errno = EACCES;
      return nullptr;
    }
  } denyAll;
  ExpectFileError([&] { ReadWholeFile(path, denyAll); }, "File access denied");
}

TEST(ReplaceFileContentTest, ReplacesTheWholeContent) {
  const struct {
    const char* name;
    std::size_t oldSize;
    std::size_t newSize;
  } cases[] = {
      {"grows", 100, 5000},
      {"shrinks", 5000, 100},
      {"same size", 700, 700},
      {"to empty", 300, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto path = dir.Write("carrier.jpg", Pattern(c.oldSize, 1));
    // Seeds 1 and 77 differ at every index, so in the "same size" row a single byte left from the
    // old content fails the comparison.
    const Bytes content = Pattern(c.newSize, 77);
    ReplaceFileContent(path, content);
    EXPECT_EQ(ReadBytes(path), content);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"carrier.jpg"});
  }
}

#ifdef __linux__
// The count includes the descriptor that the iteration itself opens. That one is there on each
// call, so two counts can be compared, but a single count is one too high.
std::size_t OpenFileCount() {
  const auto entries = fs::directory_iterator("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(fs::begin(entries), fs::end(entries)));
}

TEST(ReplaceFileContentTest, LetsGoOfTheReplacedFile) {
  // The original is held open across the rename and let go on a helper
  // thread; a handle that is never closed would keep its blocks in use.
  for (bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "over a file" : "where the file was removed");
    TempDir dir;
    const auto path = dir.Write("carrier.jpg", Pattern(5000, 1));
    if (!existed) fs::remove(path);
    const std::size_t before = OpenFileCount();
    ReplaceFileContent(path, Pattern(100, 2));
    EXPECT_EQ(ReadBytes(path), Pattern(100, 2));
    // Closing happens on another thread, so the count may still be high when the call returns. The
    // loop allows about five seconds and stops as soon as the count is back; the check after it
    // decides, since the loop also ends on a timeout.
    for (int wait = 0; wait < 5000 && OpenFileCount() != before; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(OpenFileCount(), before);
  }
}
#endif

TEST(ReplaceFileContentTest, WritesANewFileBesideTheOriginal) {
  TempDir dir;
  const auto path = dir.Write("carrier.jpg", Pattern(100, 1));
  ScriptedCalls calls;
  calls.original = path;
  ReplaceFileContent(path, Pattern(200, 2), calls);
  EXPECT_EQ(ReadBytes(path), Pattern(200, 2));
  // Looks for an open in a writing mode of another path in the same folder. The folder matters
  // because a rename can replace a file in one step only within one file system.
  const bool besideTheOriginal = std::any_of(calls.opened.begin(), calls.opened.end(), [&](const auto& o) {
    return o.path != path && o.path.parent_path() == path.parent_path() && o.mode.find('w') != std::string::npos;
  });
  EXPECT_TRUE(besideTheOriginal) << "the new content should go to a new file in the same folder first";
}

TEST(ReplaceFileContentTest, KeepsThePermissionBits) {
  // A file made by plain fopen gets 0644 under the common umask 022. That is none of these values,
  // so the bits have to be carried over from the original.
  for (auto perms : {fs::perms(0640), fs::perms(0604), fs::perms(0755), fs::perms(0600)}) {
    SCOPED_TRACE(static_cast<int>(perms));
    TempDir dir;
    const auto path = dir.Write("carrier.jpg", Pattern(100, 1));
    fs::permissions(path, perms);
    ReplaceFileContent(path, Pattern(150, 9));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, perms);
    EXPECT_EQ(ReadBytes(path), Pattern(150, 9));
  }
}

TEST(ReplaceFileContentTest, AFailedWriteLeavesTheOriginalUntouched) {
  const struct {
    const char* name;
    // The new content is 5000 bytes, so 2500 stops the write half-way and 0 stops it at the first
    // byte. The -1 rows write everything and fail in the flush, which shows that the flush must
    // succeed before the original is replaced.
    std::int64_t budget;  // -1: writes succeed
    int writeErrno;
    int syncErrno;
    const char* text;
  } cases[] = {
      {"disk full half-way", 2500, ENOSPC, 0, "Disk full"},
      {"disk full at once", 0, ENOSPC, 0, "Disk full"},
      {"device gone half-way", 2500, EIO, 0, "I/O error 5"},
      {"flush to disk fails", -1, 0, EIO, "I/O error 5"},
      {"flush finds the disk full", -1, 0, ENOSPC, "Disk full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const Bytes original = Pattern(4000, 3);
    const auto path = dir.Write("carrier.jpg", original);
    ScriptedCalls calls;
    calls.original = path;
    calls.writeBudget = c.budget;
    calls.writeErrno = c.writeErrno;
    calls.syncErrno = c.syncErrno;
    ExpectFileError([&] { ReplaceFileContent(path, Pattern(5000, 4), calls); }, c.text);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"carrier.jpg"}) << "the temporary file must go";
  }
}

TEST(ReplaceFileContentTest, RewritesInPlaceWhereTheFolderRefusesNewFiles) {
  for (int refusal : {EACCES, EPERM, EROFS}) {
    SCOPED_TRACE(refusal);
    TempDir dir;
    const auto path = dir.Write("carrier.jpg", Pattern(3000, 5));
    fs::permissions(path, fs::perms(0640));
    ScriptedCalls calls;
    calls.original = path;
    // Makes creating a new file fail with this errno while the original can still be opened for
    // writing, which leads to the in-place rewrite.
    calls.refuseNewFilesErrno = refusal;
    const Bytes content = Pattern(1200, 6);
    ReplaceFileContent(path, content, calls);
    EXPECT_EQ(ReadBytes(path), content);  // shorter than before: no stale tail
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0640));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"carrier.jpg"});
  }
}

TEST(ReplaceFileContentTest, OtherFailuresToCreateTheNewFileAreRaised) {
  // Only a refusal falls back to the in-place rewrite; a full disk must not
  // lead to truncating the original.
  TempDir dir;
  const Bytes original = Pattern(3000, 5);
  const auto path = dir.Write("carrier.jpg", original);
  ScriptedCalls calls;
  calls.original = path;
  // No write budget is set, so a wrong fallback to rewriting in place would succeed and leave 100
  // bytes. The comparison with the 3000 original bytes would catch that.
  calls.refuseNewFilesErrno = ENOSPC;
  ExpectFileError([&] { ReplaceFileContent(path, Pattern(100, 6), calls); }, "Disk full");
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"carrier.jpg"});
}

TEST(ReplaceFileContentTest, AFailedInPlaceRewriteIsRaised) {
  TempDir dir;
  const auto path = dir.Write("carrier.jpg", Pattern(3000, 5));
  ScriptedCalls calls;
  calls.original = path;
  calls.refuseNewFilesErrno = EACCES;
  // The in-place rewrite fails after 1000 of 3000 bytes. By then the original is already being
  // overwritten, so the test checks the error and the folder's listing but expects nothing of the
  // content.
  calls.writeBudget = 1000;
  ExpectFileError([&] { ReplaceFileContent(path, Pattern(3000, 6), calls); }, "Disk full");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"carrier.jpg"});
}

}  // namespace
}  // namespace velmor
