#include "item/record_read.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/record_builder.h"
#include "item/record_layout.h"
#include "tests/scripted_file_calls.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ExpectFileError;
using testing::ExpectedFileError;
using testing::LatinCodes;
using testing::RecordBuilder;
using testing::ScriptedCalls;
using testing::TempDir;

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t size) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(from + size));
}

TEST(RecordReadTest, FindsTheFirstRecordWhereverTheFillsMeet) {
  // Each fill keeps the bytes a candidate start still needs, so a signature
  // or a length byte across the edge of two fills is found as in one piece.
  TempDir dir;
  for (std::size_t buffer : {std::size_t{512}, std::size_t{777}, std::size_t{4096}}) {
    for (std::size_t prefix : {std::size_t{0}, std::size_t{300}, buffer - 75, buffer - 74, buffer - 6, buffer - 1,
                               buffer, buffer + 1, 3 * buffer - 100, 5 * buffer + 7}) {
      if (prefix < 250) prefix += 250;  // room for the passed-over signature below
      SCOPED_TRACE("buffer " + std::to_string(buffer) + ", record at " + std::to_string(prefix));
      RecordBuilder record;
      record.Prefix(prefix).Suffix(900).OneByteName(LatinCodes("EDGE"));
      Bytes bytes = record.Build();
      // A signature whose length high byte is 0, which must be passed over.
      std::memcpy(bytes.data() + prefix - 200, "TAMAGO", 6);
      bytes[prefix - 200 + 74] = 0;
      const auto path = dir.Write("big.jpg", bytes);
      RecordOnDisk read;
      ASSERT_EQ(ReadRecord(path, DefaultFileCalls(), {}, read, buffer), ReadOutcome::Found);
      EXPECT_EQ(read.recordPos, static_cast<std::int64_t>(prefix));
      EXPECT_EQ(read.asRead, Slice(bytes, prefix, 0x150));
      EXPECT_EQ(read.identity.size, static_cast<std::int64_t>(bytes.size()));
      EXPECT_EQ(read.path, path);
    }
  }
}

TEST(RecordReadTest, KeepsTheRecordClippedToTheEndOfTheFile) {
  TempDir dir;
  const struct {
    const char* what;
    RecordBuilder record;
    std::size_t kept;  // record bytes kept
  } cases[] = {
      {"length beyond the tail", RecordBuilder().Length(0x0400).Suffix(10), 0x400},
      {"short record: up to the tail at 322", RecordBuilder().Length(0x0100).Suffix(500), 322},
      {"length past the end of the file", RecordBuilder().Length(0x0400).ImageEndsAt(0x200), 0x200},
      {"the last start the locator accepts", RecordBuilder().Length(0x0400).ImageEndsAt(257), 257},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = c.record.Build();
    const auto path = dir.Write("item.jpg", bytes);
    for (std::size_t buffer : {std::size_t{512}, kReadBufferSize}) {
      RecordOnDisk read;
      ASSERT_EQ(ReadRecord(path, DefaultFileCalls(), {}, read, buffer), ReadOutcome::Found);
      EXPECT_EQ(read.asRead, Slice(bytes, c.record.RecordPos(), c.kept));
    }
  }
}

TEST(RecordReadTest, FindsARecordAtTheLastStartWhateverTheLastFillHolds) {
  // When the last fill is short, more than a record's head is kept from the
  // fill before it: up to the whole stretch a last start may lie in.
  TempDir dir;
  for (std::size_t buffer : {std::size_t{512}, std::size_t{777}}) {
    for (std::size_t tail : {1, 74, 75, 181, 182, 255, 256, 257, 400}) {
      const std::size_t size = 4 * buffer + tail;
      SCOPED_TRACE("buffer " + std::to_string(buffer) + ", last fill " + std::to_string(tail));
      RecordBuilder record;
      record.Length(0x0400).Prefix(size - 257).ImageEndsAt(257);
      const Bytes bytes = record.Build();
      ASSERT_EQ(bytes.size(), size);
      RecordOnDisk read;
      ASSERT_EQ(ReadRecord(dir.Write("item.jpg", bytes), DefaultFileCalls(), {}, read, buffer), ReadOutcome::Found);
      EXPECT_EQ(read.recordPos, static_cast<std::int64_t>(size - 257));
      EXPECT_EQ(read.asRead, Slice(bytes, size - 257, 257));
      // One byte later the record is too close to the end.
      const Bytes late = RecordBuilder().Length(0x0400).Prefix(size - 256).ImageEndsAt(256).Build();
      EXPECT_EQ(ReadRecord(dir.Write("late.jpg", late), DefaultFileCalls(), {}, read, buffer), ReadOutcome::NoRecord);
    }
  }
}

// The platform's calls, counting how often the read asks where data lies.
struct HoleCountingCalls : FileCalls {
  std::int64_t NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const override {
    ++asked;
    return FileCalls::NextData(file, offset, fileSize);
  }
  mutable int asked = 0;
};

TEST(RecordReadTest, HolesArePassedOverWithTheSameAnswer) {
  // Blocks of data between holes: a signature whose length byte falls in the
  // hole after it is no record; the record after the next hole is found, as
  // a read of every byte would find it.
  TempDir dir;
  const fs::path path = dir.path() / "sparse.jpg";
  const Bytes record = RecordBuilder().Prefix(0).Suffix(0).OneByteName(LatinCodes("HOLE")).Build();
  Bytes decoy = record;
  decoy.resize(70);
  {
    std::ofstream out(path, std::ios::binary);
    out.seekp(200000 - 1);
    out.put('\0');
  }
  const auto put = [&](std::int64_t offset, const Bytes& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  put(4096 - 70, decoy);           // its byte 74 lies in the hole after the first block
  put(65536 + 4096 - 70, decoy);   // the same in a block of its own
  put(131072 + 100, record);
  const Bytes whole = testing::ReadBytes(path);
  ASSERT_EQ(FindRecord(whole), 131072 + 100);
  for (std::size_t buffer : {std::size_t{512}, std::size_t{4096}, kReadBufferSize}) {
    SCOPED_TRACE(buffer);
    HoleCountingCalls calls;
    RecordOnDisk read;
    ASSERT_EQ(ReadRecord(path, calls, {}, read, buffer), ReadOutcome::Found);
    EXPECT_EQ(read.recordPos, 131072 + 100);
    EXPECT_EQ(read.asRead, Slice(whole, 131072 + 100, 0x150));
#ifndef _WIN32
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Where the file system made holes, they are looked for.
    if (info.st_blocks * 512 < info.st_size) {
      EXPECT_GT(calls.asked, 0);
    }
#endif
  }
}

TEST(RecordReadTest, AFileWithoutHolesIsReadWithoutAskingWhereItsDataLies) {
  // Its blocks cover its size: asking before every fill would cost a system
  // call each time and find nothing to skip.
  TempDir dir;
  const Bytes bytes = RecordBuilder().Prefix(300000).Suffix(1000).Build();
  const auto path = dir.Write("item.jpg", bytes);
  HoleCountingCalls calls;
  RecordOnDisk read;
  ASSERT_EQ(ReadRecord(path, calls, {}, read, 4096), ReadOutcome::Found);
  EXPECT_EQ(read.recordPos, 300000);
  EXPECT_EQ(calls.asked, 0);
}

TEST(RecordReadTest, ASignatureTooCloseToTheEndIsNoRecord) {
  TempDir dir;
  const auto path = dir.Write("item.jpg", RecordBuilder().Prefix(1000).ImageEndsAt(256).Build());
  RecordOnDisk read;
  EXPECT_EQ(ReadRecord(path, DefaultFileCalls(), {}, read, 512), ReadOutcome::NoRecord);
  EXPECT_EQ(ReadRecord(dir.Write("empty.jpg", {}), DefaultFileCalls(), {}, read), ReadOutcome::NoRecord);
}

TEST(RecordReadTest, StopsAtTheFirstRecordAndReportsEachFill) {
  TempDir dir;
  RecordBuilder record;
  record.Prefix(5000).Suffix(100000);
  const auto path = dir.Write("item.jpg", record.Build());
  const std::int64_t size = static_cast<std::int64_t>(fs::file_size(path));
  std::vector<std::int64_t> done;
  RecordOnDisk read;
  ASSERT_EQ(ReadRecord(path, DefaultFileCalls(), [&](std::int64_t bytesDone, std::int64_t fileSize) {
              EXPECT_EQ(fileSize, size);
              done.push_back(bytesDone);
              return true;
            }, read, 1024),
            ReadOutcome::Found);
  ASSERT_FALSE(done.empty());
  EXPECT_LT(done.back(), 8000) << "read on past the record";
  for (std::size_t i = 1; i < done.size(); ++i) EXPECT_GT(done[i], done[i - 1]);

  // Without a record, the last report is the whole file.
  done.clear();
  const auto plain = dir.Write("plain.txt", Bytes(70000, 'x'));
  ASSERT_EQ(ReadRecord(plain, DefaultFileCalls(), [&](std::int64_t bytesDone, std::int64_t) {
              done.push_back(bytesDone);
              return true;
            }, read, 4096),
            ReadOutcome::NoRecord);
  EXPECT_EQ(done.back(), 70000);
}

TEST(RecordReadTest, ProgressCanCancel) {
  TempDir dir;
  const auto path = dir.Write("item.jpg", RecordBuilder().Prefix(50000).Build());
  int calls = 0;
  RecordOnDisk read;
  EXPECT_EQ(ReadRecord(path, DefaultFileCalls(), [&](std::int64_t, std::int64_t) { return ++calls < 3; }, read, 4096),
            ReadOutcome::Cancelled);
  EXPECT_EQ(calls, 3);
}

TEST(RecordReadTest, ReportsWhatWentWrong) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder.jpg");
#ifdef _WIN32
  // A device instead of a file: the console's null device.
  const fs::path fifo = "NUL";
#else
  const auto fifo = dir.path() / "pipe.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
  RecordOnDisk read;
  const auto readOf = [&](const fs::path& path) { return [&, path] { ReadRecord(path, DefaultFileCalls(), {}, read); }; };
  ExpectFileError(readOf(dir.path() / "missing.jpg"), FileErrorCode::NotFound);
  ExpectFileError(readOf(dir.path() / "no-such-folder" / "a.jpg"), FileErrorCode::NotFound);
  ExpectFileError(readOf(dir.path() / "folder.jpg"), FileErrorCode::IsAFolder);
  ExpectFileError(readOf(fifo), FileErrorCode::NotARegularFile);  // and does not wait for a writer
}

TEST(RecordReadTest, AReadThatFailsPartWayIsRaised) {
  TempDir dir;
  const auto path = dir.Write("item.jpg", RecordBuilder().Prefix(20000).Build());
  for (std::int64_t budget : {std::int64_t{0}, std::int64_t{5000}, std::int64_t{20100}}) {
    SCOPED_TRACE(budget);
    ScriptedCalls calls;
    calls.readBudget = budget;
    RecordOnDisk read;
    ExpectFileError([&] { ReadRecord(path, calls, {}, read, 4096); }, ExpectedFileError(FileErrorCode::SystemError, 5));
  }
}

TEST(RecordReadTest, AFileThatShrinksWhileItIsReadIsRaised) {
  // The size comes first; a file that then ends sooner ran out under the read.
  struct Shrinking : FileCalls {
    FileIdentity Identify(NativeFile& file) const override {
      FileIdentity identity = FileCalls::Identify(file);
      identity.size += 3000;
      return identity;
    }
  } calls;
  TempDir dir;
  const auto path = dir.Write("item.jpg", Bytes(10000, 'x'));
  RecordOnDisk read;
  ExpectFileError([&] { ReadRecord(path, calls, {}, read, 4096); }, FileErrorCode::ReadBeyondEnd);
}

}  // namespace
}  // namespace velmor
