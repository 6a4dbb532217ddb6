// The file layer on Linux.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/resource.h>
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

// Makes a system call again for as long as a signal interrupts it: an
// interrupted open, lock or flush has not failed (a flush interrupted after
// the write only has to be asked again).
template <typename Call>
auto Restarted(Call call) {
  for (;;) {
    errno = 0;
    const auto result = call();
    if (!(result == -1 && errno == EINTR)) return result;
  }
}

void RefuseUnlessRegular(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) throw FileError(FileErrorCode::IsAFolder);
  if (!S_ISREG(info.st_mode)) throw FileError(FileErrorCode::NotARegularFile);
}

// The kernel's own file systems show regular files whose size is not what a
// read gives (a sysfs attribute says 4096 and holds a line): not a carrier.
bool OnAPseudoFileSystem(int fd) {
  struct statfs fileSystem {};
  if (Restarted([&] { return ::fstatfs(fd, &fileSystem); }) != 0) return false;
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
  return Restarted([&] { return ::fcntl(fd, F_OFD_SETLK, &whole); }) == 0 ? 0 : errno;
}

// How many blocks writing `size` bytes at `offset` may take: each block of
// the span that lies in a hole, and the index blocks that may be missing
// above it. ext2 and ext3 files, and ext4 files without extents, map a
// file's blocks through 12 direct addresses, then one, two and three levels
// of index blocks of blockSize / 4 addresses each; a block in a hole may
// need every level above it. Other file systems that cannot reserve are
// counted as if they mapped blocks the same way at the deepest level. One
// more block for the file system's own records. 0 when no hole is met.
std::uint64_t BlocksToFillHoles(int fd, std::int64_t offset, std::size_t size, std::uint64_t blockSize,
                                bool extBlockMap) {
  if (blockSize == 0) blockSize = 4096;
  const std::uint64_t perIndex = blockSize / 4;
  const auto levelsAbove = [&](std::uint64_t block) -> std::uint64_t {
    if (!extBlockMap) return 3;
    std::uint64_t first = 12;  // the first block behind an index
    std::uint64_t reach = perIndex;
    for (std::uint64_t level = 1; level <= 3; ++level) {
      if (block < first + reach) return block < first ? level - 1 : level;
      first += reach;
      reach *= perIndex;
    }
    return 3;
  };
  std::uint64_t needed = 0;
  const std::uint64_t end = static_cast<std::uint64_t>(offset) + size;
  for (std::uint64_t block = static_cast<std::uint64_t>(offset) / blockSize; block * blockSize < end; ++block) {
    const auto from = static_cast<off_t>(std::max<std::uint64_t>(block * blockSize, static_cast<std::uint64_t>(offset)));
    // The first hole at or after the block's part of the span; past it: no hole there.
    const off_t hole = ::lseek(fd, from, SEEK_HOLE);
    // Where the system cannot tell, the block counts as a hole.
    if (hole >= 0 && static_cast<std::uint64_t>(hole) >= std::min(end, (block + 1) * blockSize)) continue;
    needed += 1 + levelsAbove(block);
  }
  return needed > 0 ? needed + 1 : 0;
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
  if (Restarted([&] { return ::stat(path.c_str(), &named); }) != 0) ThrowErrno();
  RefuseUnlessRegular(named);
  // The path may name something else by now. O_NONBLOCK so a FIFO put there
  // never hangs the open (and a lease refuses it at once), O_NOCTTY so a
  // terminal never becomes ours; neither changes anything for a regular file.
  const int flags = (purpose == OpenFor::Patching ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  const int fd = Restarted([&] { return ::open(path.c_str(), flags); });
  if (fd < 0) ThrowErrno();
  NativeFile file(fd);
  struct stat opened {};
  if (Restarted([&] { return ::fstat(fd, &opened); }) != 0) ThrowErrno();
  RefuseUnlessRegular(opened);
  if (OnAPseudoFileSystem(fd)) throw FileError(FileErrorCode::NotARegularFile);
  return file;
}

namespace {

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.size = static_cast<std::int64_t>(info.st_size);
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.file = static_cast<std::uint64_t>(info.st_ino);
  identity.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  identity.changed = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
  identity.links = static_cast<std::uint64_t>(info.st_nlink);
  return identity;
}

}  // namespace

FileIdentity FileCalls::Identify(NativeFile& file) const {
  struct stat info {};
  if (Restarted([&] { return ::fstat(file.Get(), &info); }) != 0) ThrowErrno();
  return IdentityOf(info);
}

FileIdentity FileCalls::IdentifyPath(const std::filesystem::path& path) const {
  struct stat info {};
  if (Restarted([&] { return ::stat(path.c_str(), &info); }) != 0) ThrowErrno();
  return IdentityOf(info);
}

bool FileCalls::TryLock(NativeFile& file, LockKind kind) const {
  const int fd = file.Get();
  if (Restarted([&] { return ::flock(fd, (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB); }) != 0) {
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
  if (Restarted([&] { return ::fstat(file.Get(), &info); }) != 0) return true;
  // st_blocks counts 512-byte units whatever the file system's block size.
  return static_cast<std::int64_t>(info.st_blocks) * 512 < static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileCalls::NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const {
  const off_t data = ::lseek(file.Get(), static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return std::min<std::int64_t>(data, fileSize);
  return errno == ENXIO ? fileSize : offset;
}

void FileCalls::Reserve(NativeFile& file, std::int64_t offset, std::size_t size) const {
  if (size == 0) return;
  // A write past the program's limit on file size is cut there, and the
  // kernel ends the program (SIGXFSZ) unless it ignores that: refused whole.
  struct rlimit fileSizeLimit {};
  if (::getrlimit(RLIMIT_FSIZE, &fileSizeLimit) == 0 && fileSizeLimit.rlim_cur != RLIM_INFINITY &&
      static_cast<std::uint64_t>(offset) + size > static_cast<std::uint64_t>(fileSizeLimit.rlim_cur)) {
    throw FileError(FileErrorCode::FileTooLarge);
  }
  if (!MayHaveHoles(file)) return;
  const int fd = file.Get();
  const int result = Restarted(
      [&] { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset), static_cast<off_t>(size)); });
  if (result == 0) return;
  if (errno != EOPNOTSUPP && errno != ENOSYS) ThrowErrno();
  // A file system that cannot reserve (ext2, ext3, an ext4 file without
  // extents): refuse when the span covers a hole and the disk has not room
  // for every block writing it may take, rather than write half of it.
  // One call tells both the room left and what kind of file system it is.
  struct statfs disk {};
  if (Restarted([&] { return ::fstatfs(fd, &disk); }) != 0) ThrowErrno();
  const auto blockSize = static_cast<std::uint64_t>(disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize);
  const std::uint64_t needed =
      BlocksToFillHoles(fd, offset, size, blockSize, static_cast<unsigned long>(disk.f_type) == EXT4_SUPER_MAGIC);
  if (needed > 0 && static_cast<std::uint64_t>(disk.f_bavail) < needed) throw FileError(FileErrorCode::DiskFull);
}

void FileCalls::Sync(NativeFile& file) const {
  if (Restarted([&] { return ::fdatasync(file.Get()); }) != 0) ThrowErrno();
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
