// What the in-place save keeps and refuses that only Windows can show: the
// file ID, its links and its attributes kept; a read-only file refused.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "item/item_document.h"
#include "tests/save_in_place_fixture.h"
#include "tests/scripted_file_calls.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using testing::ExpectFileError;
using testing::FilesIn;
using testing::ReadBytes;
using testing::SaveInPlaceTest;

BY_HANDLE_FILE_INFORMATION InfoOf(const fs::path& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  EXPECT_NE(handle, INVALID_HANDLE_VALUE) << path;
  if (handle == INVALID_HANDLE_VALUE) return info;
  EXPECT_TRUE(GetFileInformationByHandle(handle, &info));
  CloseHandle(handle);
  return info;
}

// Gives the file its attributes back to normal at the end, so the folder can go.
struct NormalAtEnd {
  fs::path path;
  ~NormalAtEnd() { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
};

TEST_F(SaveInPlaceTest, KeepsTheFileItsLinksAndItsAttributes) {
  const fs::path link = dir_.path() / "other-name.jpg";
  fs::create_hard_link(path_, link);
  const NormalAtEnd normal{path_};
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const BY_HANDLE_FILE_INFORMATION before = InfoOf(path_);

  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);

  EXPECT_EQ(ReadBytes(path_), saved_);
  EXPECT_EQ(ReadBytes(link), saved_) << "the other name of the file sees the save";
  const BY_HANDLE_FILE_INFORMATION after = InfoOf(path_);
  EXPECT_EQ(after.dwVolumeSerialNumber, before.dwVolumeSerialNumber);
  EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
  EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
  EXPECT_EQ(after.nFileSizeLow, original_.size());
  EXPECT_EQ(after.nFileSizeHigh, 0u);
  EXPECT_EQ(after.nNumberOfLinks, 2u);
  // Windows may set the archive bit on a write; every other attribute stays.
  EXPECT_EQ(after.dwFileAttributes & ~DWORD{FILE_ATTRIBUTE_ARCHIVE},
            before.dwFileAttributes & ~DWORD{FILE_ATTRIBUTE_ARCHIVE});
  EXPECT_TRUE(after.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(FilesIn(dir_.path()), (std::vector<std::string>{"item.jpg", "other-name.jpg"}));
}

// Windows refuses to open a read-only file for writing, even for an
// administrator; the save says so and leaves the file and its attribute as
// they were, and saves once the attribute is cleared.
TEST_F(SaveInPlaceTest, AReadOnlyFileIsRefusedAndUntouched) {
  const NormalAtEnd normal{path_};
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);

  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::AccessDenied);
  EXPECT_EQ(ReadBytes(path_), original_);
  EXPECT_TRUE(GetFileAttributesW(path_.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
  EXPECT_EQ(doc.OrigName(), u"OLD");

  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path_), saved_);
}

// Another program opened the file without sharing writes: the save tries
// again within the usual patience, and goes through once it has closed it
// (here: as the save opens the file a second time); held on, it is reported.
TEST_F(SaveInPlaceTest, AnOpenWithoutSharingIsWaitedForThenReported) {
  testing::ScriptedCalls calls;
  ItemDocument doc(calls);
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::InUse);
  EXPECT_EQ(ReadBytes(path_), original_);

  int opens = 0;
  calls.beforeCall = [&](int, const char* name) {
    if (std::string(name) == "Open" && ++opens == 2) {
      CloseHandle(held);
      held = INVALID_HANDLE_VALUE;
    }
  };
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(ReadBytes(path_), saved_);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
}

}  // namespace
}  // namespace velmor
