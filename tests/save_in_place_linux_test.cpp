// What the in-place save keeps and refuses that only Linux can show: inode,
// links, owner, mode and extended attributes kept; a lock, another user, an
// immutable file; long names and a sparse file past 4 GiB.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "item/file_error.h"
#include "item/item_document.h"
#include "tests/full_file_system.h"
#include "tests/record_builder.h"
#include "tests/save_in_place_fixture.h"
#include "tests/scripted_file_calls.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ExpectFileError;
using testing::FilesIn;
using testing::LatinCodes;
using testing::ReadBytes;
using testing::RecordBuilder;
using testing::SaveInPlaceTest;
using testing::ScriptedCalls;
using testing::TempDir;

// The return type needs the word struct, because the function stat hides the type of the same
// name. A failed call is reported without ending the test, and the caller then gets a zeroed
// result.
struct stat StatOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

TEST_F(SaveInPlaceTest, WritesOnlyTheChangedBytesIntoTheSameFile) {
  const fs::path link = dir_.path() / "other-name.jpg";
  // A second name for the same inode. A save that wrote a new file and renamed it over the first
  // would leave this name with the old bytes.
  fs::create_hard_link(path_, link);
  // Giving a file to other ids takes root. A replacement file would belong to the user running the
  // test, so ids unlike that user's make a replacement show.
  ASSERT_EQ(::chown(path_.c_str(), 1234, 5678), 0);
  fs::permissions(path_, fs::perms(0640));
  const struct stat before = StatOf(path_);

  ScriptedCalls calls;
  ItemDocument doc(calls);
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  // The name is passed in lower case, while saved_ holds it in capitals, so this also checks that
  // the save stores capitals.
  ASSERT_EQ(doc.Save(u"new", 42, false), SaveResult::Saved);

  EXPECT_EQ(ReadBytes(path_), saved_);
  EXPECT_EQ(ReadBytes(link), saved_) << "the other name of the file sees the save";
  const struct stat after = StatOf(path_);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_dev, before.st_dev);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_uid, 1234u);
  EXPECT_EQ(after.st_gid, 5678u);
  EXPECT_EQ(after.st_mode, before.st_mode);
  // No temporary or backup file may be left beside the two names.
  EXPECT_EQ(FilesIn(dir_.path()), (std::vector<std::string>{"item.jpg", "other-name.jpg"}));

  // The file itself, once to read and once to patch; nothing else was opened.
  ASSERT_EQ(calls.opened.size(), 2u);
  EXPECT_EQ(calls.opened[1].path, path_);
  EXPECT_EQ(calls.opened[1].purpose, OpenFor::Patching);
  // One write, from the serial's low byte (9 to 42: the first byte that
  // changed) to the checksum (the last), then one flush.
  ASSERT_EQ(calls.written.size(), 1u);
  EXPECT_EQ(calls.written[0].offset, 3000 + 91);
  // The end is exclusive: the write covers 3091 up to 3336, which is 245 bytes, and nothing
  // outside the record.
  EXPECT_EQ(calls.written[0].offset + static_cast<std::int64_t>(calls.written[0].size), 3000 + 0x150);
  EXPECT_EQ(calls.syncs, 1);
}

TEST_F(SaveInPlaceTest, KeepsExtendedAttributes) {
  const char value[] = "kept";
  // Extended attributes belong to the inode, so they last only if the save keeps the same file.
  // Some file systems refuse them, which says nothing about the save, hence the skip.
  if (::setxattr(path_.c_str(), "user.velmor", value, sizeof value, 0) != 0) {
    GTEST_SKIP() << "the temporary folder's file system refuses extended attributes (errno " << errno << ")";
  }
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  char read[16] = {};
  // The value was stored with its closing zero, 5 bytes in all, so what is read back is a complete
  // C string for the comparison below.
  ASSERT_EQ(::getxattr(path_.c_str(), "user.velmor", read, sizeof read), static_cast<ssize_t>(sizeof value));
  EXPECT_STREQ(read, value);
  EXPECT_EQ(ReadBytes(path_), saved_);
}

TEST_F(SaveInPlaceTest, AFileLockedByAnotherSaveIsWaitedForThenRefused) {
  ScriptedCalls calls;
  // A short patience keeps the test quick while still leaving time for more than one try.
  calls.lockPatience = std::chrono::milliseconds(150);
  ItemDocument doc(calls);
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  // A flock lock belongs to the open file description, not to the process. This separate open
  // therefore conflicts with the save's own descriptor just as another program's would.
  const int other = ::open(path_.c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  // Counting starts afresh here, so that only the tries made by the save are counted.
  calls.tryLocks = 0;
  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::InUse);
  EXPECT_GT(calls.tryLocks, 1) << "refused without waiting";
  EXPECT_EQ(ReadBytes(path_), original_);
  ::close(other);
  // Closing the descriptor released the lock. The document that was refused must still be able to
  // save without being opened again.
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path_), saved_);
}

// Linux file systems commonly allow 255 bytes in a name. With 246 + 4 = 250 used, a save that made
// a sibling file by adding more than 5 bytes to the name would fail.
TEST_F(SaveInPlaceTest, AFileNameOf250BytesSaves) {
  const std::string name = std::string(246, 'n') + ".jpg";
  const fs::path path = dir_.Write(name, original_);
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path), OpenResult::Opened);
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path), saved_);
  EXPECT_EQ(FilesIn(dir_.path()), (std::vector<std::string>{"item.jpg", name}));
}

TEST_F(SaveInPlaceTest, AFileTheCallerMayNotWriteIsRefusedAsAnotherUser) {
  // Permission bits do not hold root back, so the refusals can only be seen in a child process
  // running under another user id.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a save as another user";
  const char* setpriv = nullptr;
  for (const char* candidate : {"/usr/bin/setpriv", "/bin/setpriv"}) {
    if (::access(candidate, X_OK) == 0) setpriv = candidate;
  }
  if (!setpriv) GTEST_SKIP() << "setpriv is missing (util-linux)";
  // The other user must reach the folder.
  fs::permissions(dir_.path(), fs::perms(0755));

  // 65534 is the id the helper runs under, so the owner column decides whether the owner bits or
  // the bits for others apply to it. The last column is the whole of the helper's expected output.
  const struct {
    const char* what;
    unsigned owner;
    unsigned mode;
    const char* shown;
  } cases[] = {
      {"someone else's file, readable", 0, 0644, "File access denied."},
      {"someone else's file, not readable", 0, 0600, "File access denied."},
      {"the user's own read-only file", 65534, 0444, "File access denied."},
      {"the user's own writable file", 65534, 0644, "saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the original bytes, whatever the case before did to the file.
    dir_.Write("item.jpg", original_);
    ASSERT_EQ(::chown(path_.c_str(), c.owner, c.owner), 0);
    fs::permissions(path_, fs::perms(c.mode));
    // Clearing the groups matters: root's supplementary groups would otherwise carry over and
    // could grant access. Error output is joined in, so a helper that fails to start shows up in
    // the comparison.
    const std::string command = std::string(setpriv) + " --reuid=65534 --regid=65534 --clear-groups " +
                                VELMOR_SAVE_HELPER_PATH + " '" + path_.string() + "' NEW 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    ::pclose(pipe);
    EXPECT_EQ(output, std::string(c.shown) + "\n");
    // The helper keeps the serial as it was.
    const Bytes saved = record_.Image().Name(9, 0, LatinCodes("NEW")).Seal().bytes;
    EXPECT_EQ(ReadBytes(path_), std::string(c.shown) == "saved" ? saved : original_);
    // The mask drops the file type bits and leaves the permission bits to compare with the table.
    EXPECT_EQ(StatOf(path_).st_mode & 07777, c.mode);
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
  }
}

TEST_F(SaveInPlaceTest, AnImmutableFileIsRefused) {
  // This descriptor stays open through the whole test, since the flag is cleared through it at the
  // end. Reading rights are enough to change the flags.
  const int fd = ::open(path_.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int flags = 0;
  // The flags are read first and the new bit is added to them, so the file's other flags survive.
  // If the read fails, nothing is set.
  const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (!set) {
    ::close(fd);
    GTEST_SKIP() << "cannot make a file immutable here (needs root and a file system with flags)";
  }
  ItemDocument doc;
  // An immutable file can still be read, so opening works and the refusal comes only with the
  // save. It holds for root too.
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::AccessDenied);
  flags &= ~FS_IMMUTABLE_FL;
  EXPECT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);  // so the folder can be removed
  ::close(fd);
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST(SaveInPlaceBigFileTest, AFiveGiBSparseFileWithTheRecordPast4GiBShowsSavesAndStaysSparse) {
  TempDir dir;
  const fs::path path = dir.path() / "big.jpg";
  constexpr std::int64_t kSize = std::int64_t{5} << 30;
  // This is 4294979641, past what 32 bits can hold. An offset cut to 32 bits would wrap to 12345
  // and miss the record.
  constexpr std::int64_t kPos = (std::int64_t{4} << 30) + 12345;
  const Bytes record = RecordBuilder().Prefix(0).Suffix(0).OneByteName(LatinCodes("FAR")).SerialValue(7).Build();
  {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    // Setting the length allocates no data blocks on a file system that keeps holes, so only the
    // record itself takes up space.
    const bool made = ::ftruncate(fd, kSize) == 0 &&
                      ::pwrite(fd, record.data(), record.size(), kPos) == static_cast<ssize_t>(record.size());
    ::close(fd);
    if (!made) GTEST_SKIP() << "the temporary folder's file system cannot hold a 5 GiB sparse file";
  }
  // st_blocks counts units of 512 bytes, whatever the block size of the file system.
  const auto allocated = [&] { return static_cast<std::int64_t>(StatOf(path).st_blocks) * 512; };
  if (allocated() > (std::int64_t{1} << 20)) {
    GTEST_SKIP() << "the temporary folder's file system does not keep holes (" << allocated() << " bytes allocated)";
  }
  const ino_t inode = StatOf(path).st_ino;

  ItemDocument doc;
  ASSERT_EQ(doc.Open(path), OpenResult::Opened);
  EXPECT_EQ(doc.RecordPos(), kPos);
  EXPECT_EQ(doc.FileSize(), kSize);
  EXPECT_EQ(doc.OrigName(), u"FAR");
  EXPECT_EQ(doc.OrigSerial(), 7);
  // The new name is one letter longer than the old one, so the save also changes the stored length
  // of the name.
  ASSERT_EQ(doc.Save(u"NEAR", 8, false), SaveResult::Saved);

  EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(path)), kSize);
  EXPECT_LE(allocated(), std::int64_t{1} << 20) << "the save filled in the holes";
  EXPECT_EQ(StatOf(path).st_ino, inode);
  // A second document reads everything from the disk, so these values cannot come from what the
  // first one remembers.
  ItemDocument reread;
  ASSERT_EQ(reread.Open(path), OpenResult::Opened);
  EXPECT_EQ(reread.OrigName(), u"NEAR");
  EXPECT_EQ(reread.OrigSerial(), 8);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"big.jpg"});
}

// A save of "NEW" and 42 on a full disk: "Disk full." with not one byte
// written, then, once `filler` is gone, the same save goes through.
void ExpectRefusedWholeThenSavedWithRoom(ItemDocument& doc, const fs::path& path, const fs::path& filler) {
  const Bytes original = ReadBytes(path);
  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::DiskFull);
  EXPECT_TRUE(ReadBytes(path) == original) << "the record was written in part";
  fs::remove(filler);
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  ItemDocument reread;
  ASSERT_EQ(reread.Open(path), OpenResult::Opened);
  EXPECT_EQ(reread.OrigName(), u"NEW");
  EXPECT_EQ(reread.OrigSerial(), 42);
}

// A record whose serial lies in a written page and whose name and checksum
// lie in a hole, on a full disk: the hole needs a block the disk has not.
// The save must stop before its first byte, not after the serial.
TEST(SaveOnAFullDisk, ARecordOverAHoleIsRefusedWhole) {
  TempDir dir;
  testing::FullFileSystem disk(dir.path() / "disk", 64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  constexpr std::size_t kPage = 4096;
  // The record starts 96 bytes before the page boundary: the serial (90, 91)
  // before it, the name (from 92) and the checksum after.
  const Bytes built = RecordBuilder().Prefix(kPage - 96).Suffix(kPage).OneByteName(LatinCodes("OLD")).SerialValue(9).Build();
  const auto path = disk.path() / "item.jpg";
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, built.data(), kPage, 0), static_cast<ssize_t>(kPage));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(built.size())), 0);  // the rest a hole
    ::close(fd);
  }
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path), OpenResult::Opened);
  disk.Fill();

  ExpectRefusedWholeThenSavedWithRoom(doc, path, disk.path() / "filler");
}

// An ext2 file system of its own, on a loop device, mounted in a test's
// folder: its files map their blocks through index blocks, and it cannot
// reserve blocks ahead (fallocate). Needs root, mkfs.ext2 and loop devices;
// tests skip where any is missing.
class Ext2FileSystem {
 public:
  explicit Ext2FileSystem(const fs::path& folder) : folder_(folder / "mnt") {
    if (::geteuid() != 0) return;
    fs::create_directories(folder_);
    const fs::path image = folder / "ext2.img";
    std::ofstream(image, std::ios::binary).flush();
    fs::resize_file(image, 8 << 20);
    const std::string make = "mkfs.ext2 -q -F -b 1024 -m 0 '" + image.string() + "' >/dev/null 2>&1";
    const std::string mount = "mount -o loop '" + image.string() + "' '" + folder_.string() + "' >/dev/null 2>&1";
    mounted_ = std::system(make.c_str()) == 0 && std::system(mount.c_str()) == 0;
  }
  ~Ext2FileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  Ext2FileSystem(const Ext2FileSystem&) = delete;
  Ext2FileSystem& operator=(const Ext2FileSystem&) = delete;
  bool Mounted() const { return mounted_; }
  const fs::path& path() const { return folder_; }
  std::uint64_t FreeBlocks() const {
    struct statvfs disk {};
    return ::statvfs(folder_.c_str(), &disk) == 0 ? disk.f_bavail : 0;
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// ext2 with 1 KiB blocks: blocks from 12 + 256 + 256 * 256 on are reached
// through three index blocks. A record whose serial ends the last block of
// the double-indirect range, and whose name and checksum lie in a hole in the
// first block after it, needs four new blocks for its save: the data block
// and three index blocks. With three free, an estimate that counted the
// blocks the span touches (3) let the save write the serial and then fail on
// the name: a record cut in two. It must stop before its first byte.
TEST(SaveOnAFullDisk, ARecordOverAHoleReachedThroughThreeIndexBlocksIsRefusedWhole) {
  TempDir dir;
  Ext2FileSystem disk(dir.path());
  if (!disk.Mounted()) GTEST_SKIP() << "mounting an ext2 image needs root, mkfs.ext2 and a loop device";
  constexpr std::int64_t kTripleIndirect = (12 + 256 + 256 * 256) * std::int64_t{1024};
  constexpr std::int64_t kPos = kTripleIndirect - 92;  // serial at 90 and 91: before the boundary
  const Bytes built = RecordBuilder().Prefix(0).Suffix(0).OneByteName(LatinCodes("OLD")).SerialValue(9).Build();
  const auto path = disk.path() / "item.jpg";
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, built.data(), 92, kPos), 92);  // the rest a hole, reading as zeros
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kPos + static_cast<std::int64_t>(built.size()) + 4096)), 0);
    ::close(fd);
  }
  // Three spare blocks, then a filler for the rest; the spares given back
  // leave exactly three free.
  for (int i = 0; i < 3; ++i) {
    std::ofstream(disk.path() / ("spare" + std::to_string(i)), std::ios::binary) << std::string(1024, 's');
  }
  testing::FillFreeSpace(disk.path());
  for (int i = 0; i < 3; ++i) fs::remove(disk.path() / ("spare" + std::to_string(i)));
  ::sync();
  ASSERT_EQ(disk.FreeBlocks(), 3u);

  ItemDocument doc;
  ASSERT_EQ(doc.Open(path), OpenResult::Opened);
  ASSERT_EQ(doc.RecordPos(), kPos);
  ExpectRefusedWholeThenSavedWithRoom(doc, path, disk.path() / "filler");
}

}  // namespace
}  // namespace velmor
