// How open and save meet other programs and what is not a file, on Linux:
// another process's POSIX lock is waited for and then reported, and what is
// not a regular file is refused before it is opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "item/item_document.h"
#include "tests/lock_holder.h"
#include "item/record_read.h"
#include "tests/save_in_place_fixture.h"
#include "tests/scripted_file_calls.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ExpectFileError;
using testing::LockHolder;
using testing::ReadBytes;
using testing::SaveInPlaceTest;
using testing::ScriptedCalls;
using testing::TempDir;

constexpr FileErrorCode kInUse = FileErrorCode::InUse;

TEST_F(SaveInPlaceTest, AnotherProgramsLockIsWaitedForThenReported) {
  ScriptedCalls calls;
  calls.lockPatience = std::chrono::milliseconds(150);
  ItemDocument doc(calls);
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  {
    const LockHolder holder(path_, 60'000);
    ASSERT_TRUE(holder.Locked());
    calls.tryLocks = 0;
    ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, kInUse);
    EXPECT_GT(calls.tryLocks, 1) << "refused without waiting";
    EXPECT_EQ(ReadBytes(path_), original_);
    // An open waits for the same lock: it must not read under a write.
    ItemDocument reader(calls);
    calls.tryLocks = 0;
    ExpectFileError([&] { reader.Open(path_); }, kInUse);
    EXPECT_GT(calls.tryLocks, 1) << "refused without waiting";
  }
  // Let go within the layer's own wait, the lock lets the save through.
  calls.lockPatience.reset();
  const LockHolder brief(path_, 300);
  ASSERT_TRUE(brief.Locked());
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path_), saved_);
}

// Another process holding a read lease on the file, as file servers take
// them: an open for writing is refused until the holder lets go, and the
// holder is told. It lets go when told, or never.
class LeaseHolder {
 public:
  LeaseHolder(const fs::path& path, bool letGoWhenTold) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      struct sigaction told {};
      told.sa_handler = letGoWhenTold ? LetGo : SIG_IGN;
      ::sigaction(SIGIO, &told, nullptr);
      const int fd = ::open(path.c_str(), O_RDONLY);
      if (fd < 0 || ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) ::_exit(1);
      if (::write(ready[1], "x", 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    held_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  LeaseHolder(const LeaseHolder&) = delete;
  LeaseHolder& operator=(const LeaseHolder&) = delete;
  ~LeaseHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Held() const { return held_; }

 private:
  static void LetGo(int) { ::_exit(0); }  // the lease goes with the process
  pid_t pid_ = -1;
  bool held_ = false;
};

// Waits a tenth of the usual time, so the refusal comes soon.
struct ImpatientCalls : FileCalls {
  std::chrono::milliseconds LockPatience() const override { return std::chrono::milliseconds(200); }
};

TEST_F(SaveInPlaceTest, AnotherProgramsLeaseIsWaitedForThenReported) {
  const ImpatientCalls impatient;
  ItemDocument doc(impatient);
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  {
    const LeaseHolder holder(path_, false);
    if (!holder.Held()) GTEST_SKIP() << "the temporary folder's file system takes no leases";
    ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, kInUse);
    EXPECT_EQ(ReadBytes(path_), original_);
  }
  // A holder that lets go when told lets the save through.
  const LeaseHolder brief(path_, true);
  ASSERT_TRUE(brief.Held());
  ASSERT_EQ(doc.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path_), saved_);
}

TEST_F(SaveInPlaceTest, TwoDocumentsSavingInTurnBothSucceedOrMeetTheChangedFileCheck) {
  ItemDocument first;
  ItemDocument second;
  ASSERT_EQ(first.Open(path_), OpenResult::Opened);
  ASSERT_EQ(second.Open(path_), OpenResult::Opened);
  ASSERT_EQ(first.Save(u"NEW", 42, false), SaveResult::Saved);
  ExpectFileError([&] { second.Save(u"TWO", 7, false); }, FileErrorCode::ChangedSinceOpened);
  EXPECT_EQ(ReadBytes(path_), saved_);
  ASSERT_EQ(second.Open(path_), OpenResult::Opened);
  ASSERT_EQ(second.Save(u"NEW", 42, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path_), saved_);
}

// Counts the times something opens the watched path.
class OpenWatch {
 public:
  explicit OpenWatch(const fs::path& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, path.c_str(), IN_OPEN);
  }
  ~OpenWatch() { ::close(fd_); }
  int Opens() const {
    alignas(inotify_event) char events[4096];
    int opens = 0;
    for (ssize_t got; (got = ::read(fd_, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->mask & IN_OPEN) ++opens;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opens;
  }

 private:
  int fd_;
};

fs::path MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof address.sun_path) return {};
  std::strcpy(address.sun_path, path.c_str());
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound ? path : fs::path();
}

TEST(FileAccessTest, WhatIsNotARegularFileIsRefusedBeforeItIsOpened) {
  TempDir dir;
  const fs::path fifo = dir.path() / "pipe.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir.path() / "folder.jpg";
  fs::create_directory(folder);
  const fs::path socket = MakeSocket(dir.path() / "socket.jpg");
  // A device of our own: the null device, made here so nothing else opens it.
  const fs::path device = dir.path() / "null.jpg";
  const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  const fs::path linkToFifo = dir.path() / "link.jpg";
  fs::create_symlink(fifo, linkToFifo);

  struct Case {
    const char* what;
    fs::path path;
    fs::path watched;
    FileErrorCode error;
  };
  std::vector<Case> cases = {
      {"a FIFO", fifo, fifo, FileErrorCode::NotARegularFile},
      {"a link to a FIFO", linkToFifo, fifo, FileErrorCode::NotARegularFile},
      {"a folder", folder, folder, FileErrorCode::IsAFolder},
  };
  if (!socket.empty()) cases.push_back({"a socket", socket, socket, FileErrorCode::NotARegularFile});
  if (haveDevice) cases.push_back({"a device", device, device, FileErrorCode::NotARegularFile});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OpenWatch watch(c.watched);
    ItemDocument doc;
    ExpectFileError([&] { doc.Open(c.path); }, c.error);
    EXPECT_EQ(watch.Opens(), 0);
  }
}

TEST_F(SaveInPlaceTest, APathSwappedForADeviceBeforeASaveIsRefusedUnopened) {
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path_), OpenResult::Opened);
  const fs::path fifo = dir_.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::rename(path_, dir_.path() / "kept.jpg");
  fs::create_symlink(fifo, path_);
  const OpenWatch watch(fifo);
  ExpectFileError([&] { doc.Save(u"NEW", 42, false); }, FileErrorCode::NotARegularFile);
  EXPECT_EQ(watch.Opens(), 0);
  EXPECT_EQ(ReadBytes(dir_.path() / "kept.jpg"), original_);
}

TEST(FileAccessTest, AFileOfTheKernelsOwnIsNotARegularFile) {
  // Shown as regular files whose stated size is not what a read gives.
  fs::path attribute;
  for (const char* candidate : {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/power/state",
                                "/sys/kernel/uevent_seqnum", "/proc/self/status"}) {
    if (::access(candidate, R_OK) == 0) {
      attribute = candidate;
      break;
    }
  }
  if (attribute.empty()) GTEST_SKIP() << "no sysfs or procfs file to read here";
  ItemDocument doc;
  ExpectFileError([&] { doc.Open(attribute); }, FileErrorCode::NotARegularFile);
}

}  // namespace
}  // namespace velmor
