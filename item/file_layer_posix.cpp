// The file layer on POSIX systems.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "file_error.h"
#include "file_layer.h"
#include "file_pieces.h"

namespace velmor {

namespace {

[[noreturn]] void ThrowErrno() { throw FileErrorFromErrno(errno != 0 ? errno : EIO); }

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
  // O_NONBLOCK so a FIFO never hangs the open; it changes nothing for a regular file.
  const int flags = (purpose == OpenFor::Patching ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
  errno = 0;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) ThrowErrno();
  NativeFile file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowErrno();
  if (!S_ISREG(info.st_mode)) throw FileError(FileErrorCode::AccessDenied);
  return file;
}

FileIdentity FileCalls::Identify(NativeFile& file) const {
  struct stat info {};
  errno = 0;
  if (::fstat(file.Get(), &info) != 0) ThrowErrno();
  return {static_cast<std::int64_t>(info.st_size), static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino)};
}

void FileCalls::Lock(NativeFile& file) const {
  errno = 0;
  if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) throw FileError(FileErrorCode::AccessDenied);
  ThrowErrno();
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
