// The file layer on Linux.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "item/file_error.h"
#include "item/file_layer.h"
#include "item/file_pieces.h"

namespace velmor {

namespace {

[[noreturn]] void ThrowErrno() { throw FileErrorFromErrno(errno != 0 ? errno : EIO); }

void RefuseUnlessRegular(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) throw FileError(FileErrorCode::IsAFolder);
  if (!S_ISREG(info.st_mode)) throw FileError(FileErrorCode::NotARegularFile);
}

// The kernel's own file systems show regular files whose size is not what a
// read gives (a sysfs attribute says 4096 and holds a line): not a carrier.
bool OnAPseudoFileSystem(int fd) {
  struct statfs fileSystem {};
  if (::fstatfs(fd, &fileSystem) != 0) return false;
  switch (static_cast<unsigned long>(fileSystem.f_type)) {
    case SYSFS_MAGIC:
    case PROC_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// One lock of the open file description on the whole file (F_OFD_SETLK): it
// conflicts with the POSIX locks of other processes (lockf, fcntl) and with
// other descriptions' OFD locks. Returns errno, 0 when taken.
int LockWholeFile(int fd, short type) {
  struct flock whole {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &whole) == 0 ? 0 : errno;
}

}  // namespace

NativeFile::~NativeFile() {
  if (handle_ != kNone) ::close(handle_);
}

void NativeFile::Close() {
  const Handle handle = Release();
  if (handle == kNone) return;
  if (::close(handle) != 0 && errno != EINTR) ThrowErrno();
}

NativeFile FileCalls::Open(const std::filesystem::path& path, OpenFor purpose) const {
  // Opening a device can have effects of its own: what the path names is
  // looked at first, through any links.
  struct stat named {};
  errno = 0;
  if (::stat(path.c_str(), &named) != 0) ThrowErrno();
  RefuseUnlessRegular(named);
  // The path may name something else by now. O_NONBLOCK so a FIFO put there
  // never hangs the open (and a lease refuses it at once), O_NOCTTY so a
  // terminal never becomes ours; neither changes anything for a regular file.
  const int flags = (purpose == OpenFor::Patching ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  errno = 0;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) ThrowErrno();
  NativeFile file(fd);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) ThrowErrno();
  RefuseUnlessRegular(opened);
  if (OnAPseudoFileSystem(fd)) throw FileError(FileErrorCode::NotARegularFile);
  return file;
}

FileIdentity FileCalls::Identify(NativeFile& file) const {
  struct stat info {};
  errno = 0;
  if (::fstat(file.Get(), &info) != 0) ThrowErrno();
  FileIdentity identity;
  identity.size = static_cast<std::int64_t>(info.st_size);
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.file = static_cast<std::uint64_t>(info.st_ino);
  identity.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  return identity;
}

bool FileCalls::TryLock(NativeFile& file, LockKind kind) const {
  const int fd = file.Get();
  errno = 0;
  if (::flock(fd, (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    ThrowErrno();
  }
  const int error = LockWholeFile(fd, kind == LockKind::Shared ? F_RDLCK : F_WRLCK);
  // Without OFD locks (an old kernel, a file system without POSIX locks)
  // the BSD lock is all there is.
  if (error == 0 || error == EINVAL || error == ENOLCK) return true;
  ::flock(fd, LOCK_UN);
  if (error == EAGAIN || error == EACCES) return false;
  errno = error;
  ThrowErrno();
}

bool FileCalls::MayHaveHoles(NativeFile& file) const {
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return true;
  // st_blocks counts 512-byte units whatever the file system's block size.
  return static_cast<std::int64_t>(info.st_blocks) * 512 < static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileCalls::NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const {
  const off_t data = ::lseek(file.Get(), static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return std::min<std::int64_t>(data, fileSize);
  return errno == ENXIO ? fileSize : offset;
}

void FileCalls::Sync(NativeFile& file) const {
  errno = 0;
  if (::fdatasync(file.Get()) != 0) ThrowErrno();
}

namespace file_pieces {

std::size_t Read(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) {
  for (;;) {
    errno = 0;
    const ssize_t got = ::pread(file.Get(), into, size, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) ThrowErrno();
  }
}

std::size_t Write(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
  for (;;) {
    errno = 0;
    const ssize_t put = ::pwrite(file.Get(), data, size, static_cast<off_t>(offset));
    if (put > 0) return static_cast<std::size_t>(put);
    if (put < 0 && errno == EINTR) continue;
    ThrowErrno();
  }
}

}  // namespace file_pieces

}  // namespace velmor
