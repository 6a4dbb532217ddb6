// Save writes the record's changed bytes into the file it opened, and only
// there; a file that changed since it was opened is left alone, and a failed
// write is reported and completed by the next save. The same on every
// platform; what only one platform has is in save_in_place_linux_test.cpp and
// save_in_place_windows_test.cpp.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "item/file_error.h"
#include "item/item_document.h"
#include "tests/save_in_place_fixture.h"
#include "tests/scripted_file_calls.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ExpectFileError;
using testing::ExpectedFileError;
using testing::FilesIn;
using testing::LatinCodes;
using testing::ReadBytes;
using testing::SaveInPlaceTest;
using testing::RecordBuilder;
using testing::ScriptedCalls;

TEST_F(SaveInPlaceTest, ASecondSaveChecksAgainstWhatTheFirstWrote) {
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  ASSERT_EQ(doc.Save(u"MID", 1, false), SaveResult::Saved);
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path_), saved_);

  // Another writer edits the name the second save wrote: the third is refused.
  std::fstream(path_, std::ios::in | std::ios::out | std::ios::binary).seekp(3000 + 94).put('\x01');
  const Bytes edited = ReadBytes(path_);
  ExpectFileError([&] { doc.Save(u"ABC", 3, false); }, FileErrorCode::ChangedSinceOpened);
  EXPECT_EQ(ReadBytes(path_), edited);
}

TEST_F(SaveInPlaceTest, AFileChangedSinceItWasOpenedIsRefusedAndUntouched) {
  const auto patch = [this](std::int64_t offset, char value) {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.put(value);
  };
  const struct {
    const char* what;
    std::function<void()> change;
    std::optional<FileErrorCode> error;  // none: the save goes ahead
  } cases[] = {
      {"a name byte edited", [&] { patch(3000 + 95, 'x'); }, FileErrorCode::ChangedSinceOpened},
      {"the checksum edited", [&] { patch(3000 + 0x150 - 1, 'x'); }, FileErrorCode::ChangedSinceOpened},
      {"a byte past the name tail edited", [&] { patch(3000 + 0x140, 'x'); },
       FileErrorCode::ChangedSinceOpened},
      {"grown", [&] { std::ofstream(path_, std::ios::app | std::ios::binary).put('x'); },
       FileErrorCode::ChangedSinceOpened},
      {"shrunk", [&] { fs::resize_file(path_, original_.size() - 1); }, FileErrorCode::ChangedSinceOpened},
      {"replaced by a copy of itself", [&] {
         fs::copy_file(path_, dir_.path() / "copy.jpg");
         fs::rename(dir_.path() / "copy.jpg", path_);
       }, FileErrorCode::ChangedSinceOpened},
      {"removed", [&] { fs::remove(path_); }, FileErrorCode::NotFound},
      {"a folder in its place", [&] {
         fs::remove(path_);
         fs::create_directory(path_);
       }, FileErrorCode::IsAFolder},
      // Bytes outside the record are not the document's: another writer's edit there stays.
      {"a carrier byte before the record edited", [&] { patch(100, 'x'); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    dir_.Write("item.jpg", original_);
    ItemDocument doc;
    ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
    c.change();
    const bool exists = fs::is_regular_file(path_);
    const Bytes changed = exists ? ReadBytes(path_) : Bytes();
    const std::vector<std::string> listing = FilesIn(dir_.path());

    if (c.error) {
      ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, *c.error);
      if (exists) {
        EXPECT_EQ(ReadBytes(path_), changed);
      }
      // The document keeps the applied values for a later save.
      EXPECT_EQ(doc.RecordBytes()[94], 0xE0 + ('N' - 'A'));
      EXPECT_EQ(doc.OrigName(), u"OLD");
    } else {
      ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
      Bytes expected = saved_;
      expected[100] = 'x';
      EXPECT_EQ(ReadBytes(path_), expected);
    }
    EXPECT_EQ(FilesIn(dir_.path()), listing);
  }
}

// Renames `from` over `to` while `to` is open elsewhere, as a sync tool
// does; false where the system refuses that.
bool RenameOverAnOpenFile(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  // POSIX semantics: the name moves at once although handles hold the old file.
  const HANDLE file = CreateFileW(from.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::wstring target = to.wstring();
  struct RenameInfo {
    DWORD flags;
    HANDLE root;
    DWORD length;
    WCHAR name[MAX_PATH];
  } info{};
  constexpr DWORD kReplaceIfExists = 0x1;
  constexpr DWORD kPosixSemantics = 0x2;
  constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);  // FileRenameInfoEx, Windows 10
  info.flags = kReplaceIfExists | kPosixSemantics;
  info.length = static_cast<DWORD>(target.size() * sizeof(WCHAR));
  target.copy(info.name, MAX_PATH - 1);
  const bool renamed = SetFileInformationByHandle(file, kRenameInfoEx, &info, sizeof info) != 0;
  CloseHandle(file);
  return renamed;
#else
  fs::rename(from, to);
  return true;
#endif
}

// Sync tools and "safe save" editors write a copy and rename it over the
// file, or delete it, while they hold their lock. A save that waited for that
// lock holds the file it opened, which the path no longer names: writing
// there would lose the edit while saying it was saved.
TEST_F(SaveInPlaceTest, AFileReplacedOrDeletedWhileTheSaveWaitsForALockIsLeftAlone) {
  const Bytes copy = record_.Image().Name(9, 0, LatinCodes("COPY")).Seal().bytes;
  const struct {
    const char* what;
    bool replace;  // else deleted
    FileErrorCode error;
  } cases[] = {
      {"replaced by a copy renamed over it", true, FileErrorCode::ChangedSinceOpened},
      {"deleted", false, FileErrorCode::NotFound},
  };
  std::string notShown;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("item.jpg", original_);
    ScriptedCalls calls;
    ItemDocument doc(calls);
    ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
    // The other program's lock, on a handle of its own.
    NativeFile other = DefaultFileCalls().Open(path_, OpenFor::Patching);
    ASSERT_TRUE(DefaultFileCalls().TryLock(other, LockKind::Exclusive));
    int tries = 0;
    bool shown = true;
    calls.beforeCall = [&](int, const char* name) {
      // The save's first try met the lock; before its second the other
      // program is done with the file and lets go.
      if (std::string(name) != "TryLock" || ++tries != 2) return;
      if (c.replace) {
        dir_.Write("copy.jpg", copy);
        shown = RenameOverAnOpenFile(dir_.path() / "copy.jpg", path_);
      } else {
        fs::remove(path_);
        // Where a deleted file keeps its name while it is open, the system
        // must say the delete is pending; wine says nothing.
        shown = !fs::exists(path_) || DefaultFileCalls().Identify(other).links == 0;
      }
      other = NativeFile();
    };
    std::optional<FileErrorCode> raised;
    try {
      doc.Save(u"NEW", 42, false);
    } catch (const FileError& error) {
      raised = error.Code();
    }
    if (!shown) {
      notShown += std::string(notShown.empty() ? "" : "; ") + c.what;
      continue;
    }
    EXPECT_EQ(raised, c.error);
    EXPECT_GE(tries, 2) << "the save did not wait for the lock";
    EXPECT_TRUE(calls.written.empty()) << "written into the file no name reaches";
    if (c.replace) {
      EXPECT_EQ(ReadBytes(path_), copy);
      EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
    } else {
      EXPECT_TRUE(FilesIn(dir_.path()).empty());
    }
    // The edits stay for an answer to the change.
    EXPECT_EQ(doc.RecordBytes()[94], 0xE0 + ('N' - 'A'));
  }
  // Windows' own rename refuses a file that is open (only the newer POSIX
  // kind moves it), and wine hides a pending delete.
  if (!notShown.empty()) GTEST_SKIP() << "not shown on this system: " << notShown;
}

TEST_F(SaveInPlaceTest, AFailedWriteIsReportedAndTheNextSaveCompletesIt) {
  const struct {
    const char* what;
    std::int64_t writeBudget;
    int syncErrno;
    ExpectedFileError error;
  } cases[] = {
      {"disk full at the first byte", 0, 0, FileErrorCode::DiskFull},
      {"disk full after one byte", 1, 0, FileErrorCode::DiskFull},
      {"disk full after four bytes", 4, 0, FileErrorCode::DiskFull},
      // The write landed: the file holds the new record, unconfirmed.
      {"the flush fails", -1, EIO, FileErrorCode::WrittenNotConfirmed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("item.jpg", original_);
    ScriptedCalls calls;
    ItemDocument doc(calls);
    ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
    calls.writeBudget = c.writeBudget;
    calls.syncErrno = c.syncErrno;
    ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, c.error);
    // Whatever reached the disk is the record's own bytes, old or new.
    const Bytes onDisk = ReadBytes(path_);
    for (std::size_t i = 0; i < onDisk.size(); ++i) {
      if (onDisk[i] != original_[i]) {
        EXPECT_EQ(onDisk[i], saved_[i]) << "at " << i;
      }
    }
    if (c.writeBudget == 0) {
      EXPECT_EQ(onDisk, original_);
    }
    EXPECT_EQ(doc.OrigName(), u"OLD");
    EXPECT_EQ(doc.RecordBytes()[94], 0xE0 + ('N' - 'A'));

    // Once the disk has room again, saving writes the rest; the half-written
    // bytes do not count as another writer's change.
    calls.writeBudget = -1;
    calls.syncErrno = 0;
    ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(path_), saved_);
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
  }
}

TEST_F(SaveInPlaceTest, ASaveFailingAtAnyCallLeavesTheOldRecordOrTheNewOne) {
  bool finished = false;
  for (int failAt = 1; !finished; ++failAt) {
    ASSERT_LT(failAt, 100) << "the save never finished";
    SCOPED_TRACE(failAt);
    dir_.Write("item.jpg", original_);
    ScriptedCalls calls;
    ItemDocument doc(calls);
    ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
    calls.calls = 0;
    calls.beforeCall = [failAt](int call, const char*) {
      if (call == failAt) throw FileError(FileErrorCode::SystemError, 5);
    };
    bool writtenNotConfirmed = false;
    try {
      doc.Save(u"NEW", 42, false);
      finished = true;
    } catch (const FileError& error) {
      // After the write, a failure says so: the new record is there.
      writtenNotConfirmed = error.Code() == FileErrorCode::WrittenNotConfirmed;
      if (!writtenNotConfirmed) {
        EXPECT_EQ(error.Code(), FileErrorCode::SystemError);
        EXPECT_EQ(error.SystemNumber(), 5);
      }
    }
    const Bytes onDisk = ReadBytes(path_);
    EXPECT_TRUE(onDisk == original_ || onDisk == saved_) << "a record neither old nor new";
    if (writtenNotConfirmed) {
      EXPECT_EQ(onDisk, saved_);
    }
    // The next save, once the calls succeed again, completes it.
    calls.beforeCall = nullptr;
    ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(path_), saved_);
  }
}

// A signal may interrupt any call of a save, before it did anything or after
// it did its work (a flush after the write): the call is made again and the
// save goes through, never reported as a failure.
TEST_F(SaveInPlaceTest, AnInterruptedCallIsMadeAgainAndTheSaveGoesThrough) {
  for (const bool afterTheWork : {false, true}) {
    int calls = 0;
    for (int interruptAt = 1; interruptAt == 1 || interruptAt <= calls; ++interruptAt) {
      SCOPED_TRACE(::testing::Message() << "call " << interruptAt << (afterTheWork ? ", after its work" : ""));
      dir_.Write("item.jpg", original_);
      ScriptedCalls scripted;
      ItemDocument doc(scripted);
      ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
      scripted.calls = 0;
      std::vector<std::string> interrupted;
      std::size_t notInterrupted = 0;
      const auto interrupt = [&, pending = true](int call, const char* name) mutable {
        if (call != interruptAt || !pending) return;
#ifdef _WIN32
        // Windows interrupts no call; and a lock its handle already holds
        // conflicts with itself, so a lock taken cannot be taken again.
        if (afterTheWork && std::string(name) == "TryLock") {
          notInterrupted = 1;
          return;
        }
#endif
        pending = false;
        interrupted.push_back(name);
        throw FileErrorFromErrno(EINTR);
      };
      (afterTheWork ? scripted.afterCall : scripted.beforeCall) = interrupt;
      EXPECT_NO_THROW(EXPECT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved));
      EXPECT_EQ(interrupted.size() + notInterrupted, 1u);
      EXPECT_EQ(ReadBytes(path_), saved_);
      if (interruptAt == 1) calls = scripted.calls - 1;  // the save's own calls, without the one made again
    }
    EXPECT_GE(calls, 5);  // open, lock, look, read, write, flush
  }
}

TEST_F(SaveInPlaceTest, ARecordWrittenBeforeTheOneOpenedIsNoticed) {
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  // Another program writes a record at 100, before the one at 3000: the toy
  // would read that one, so a save into the old one would be lost.
  const Bytes earlier = RecordBuilder().Prefix(0).Suffix(0).OneByteName(testing::LatinCodes("EARLY")).Build();
  {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(100);
    file.write(reinterpret_cast<const char*>(earlier.data()), static_cast<std::streamsize>(earlier.size()));
  }
  // Where the clock is coarse, the write must still show as one.
  fs::last_write_time(path_, fs::last_write_time(path_) + std::chrono::seconds(2));
  const Bytes changed = ReadBytes(path_);
  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::ChangedSinceOpened);
  EXPECT_EQ(ReadBytes(path_), changed);
}

// The same, by a program that then puts the write time back as it was: the
// change time still moves, and the save is refused all the same.
TEST_F(SaveInPlaceTest, ARecordWrittenBeforeWithTheWriteTimePutBackIsNoticed) {
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  const auto writeTime = fs::last_write_time(path_);
  const auto changeTime = [&] {
    NativeFile file = DefaultFileCalls().Open(path_, OpenFor::Reading);
    return DefaultFileCalls().Identify(file).changed;
  };
  const std::int64_t changedWhenOpened = changeTime();
  const Bytes earlier = RecordBuilder().Prefix(0).Suffix(0).OneByteName(testing::LatinCodes("EARLY")).Build();
  {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(100);
    file.write(reinterpret_cast<const char*>(earlier.data()), static_cast<std::streamsize>(earlier.size()));
  }
  // Putting the write time back moves the change time; where the clock is
  // coarse, until it shows.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    fs::last_write_time(path_, writeTime);
  } while (changeTime() == changedWhenOpened && std::chrono::steady_clock::now() < deadline);
  ASSERT_NE(changeTime(), changedWhenOpened) << "the change time never moved";
  ASSERT_EQ(fs::last_write_time(path_), writeTime);
  const Bytes changed = ReadBytes(path_);
  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::ChangedSinceOpened);
  EXPECT_EQ(ReadBytes(path_), changed);
}

TEST(SaveCostTest, OnlyAFileWrittenToSinceItWasOpenedIsReadFromTheStartAgain) {
  testing::TempDir dir;
  const std::size_t prefix = 1 << 20;
  const RecordBuilder record = RecordBuilder().Prefix(prefix).OneByteName(testing::LatinCodes("OLD"));
  const fs::path path = dir.Write("item.jpg", record.Build());
  ScriptedCalls calls;
  ItemDocument doc(calls);
  ASSERT_EQ(doc.Open(path), OpenResult::Opened);

  calls.readBytes = 0;
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(calls.readBytes, static_cast<std::int64_t>(doc.RecordBytes().size())) << "the record's bytes only";

  // Another program's write before the record: the save looks from the start again.
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).seekp(10).put('x');
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
  calls.readBytes = 0;
  ASSERT_EQ(doc.Save(u"NEWER", 42, false), SaveResult::Saved);
  EXPECT_GT(calls.readBytes, static_cast<std::int64_t>(prefix));
}

TEST_F(SaveInPlaceTest, ACancelledOpenLeavesTheDocumentEmptyAsAFailedOneDoes) {
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  const fs::path other = dir_.Write("other.jpg", original_);
  EXPECT_EQ(doc.Open(other, [](std::int64_t, std::int64_t) { return false; }), OpenResult::Cancelled);
  EXPECT_EQ(doc.FileSize(), 0);
  EXPECT_TRUE(doc.RecordBytes().empty());
  EXPECT_EQ(doc.OrigName(), u"");
  EXPECT_EQ(doc.FilePath(), path_);
  EXPECT_EQ(doc.GetName(false).nameLimit, 0);
}

}  // namespace
}  // namespace velmor
