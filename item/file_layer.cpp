#include "file_layer.h"

#include <cerrno>
#include <algorithm>
#include <climits>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "file_error.h"

namespace velmor {

namespace {

#ifdef _WIN32

// The errno values whose texts the file layer shows; anything else is "I/O error N".
[[noreturn]] void ThrowLastError() {
  const DWORD error = GetLastError();
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      throw FileError(FileErrorCode::NotFound);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      throw FileError(FileErrorCode::AccessDenied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      throw FileError(FileErrorCode::DiskFull);
    default:
      throw FileError(FileErrorCode::SystemError, static_cast<long>(error));
  }
}

HANDLE Win(NativeFile& file) { return static_cast<HANDLE>(file.Get()); }

OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return at;
}

#else

[[noreturn]] void ThrowErrno() { throw FileErrorFromErrno(errno != 0 ? errno : EIO); }

#endif

// One call moves at most this much; larger requests loop.
constexpr std::size_t kMaxPiece = 1u << 30;

}  // namespace

NativeFile::~NativeFile() {
  if (handle_ == kNone) return;
#ifdef _WIN32
  CloseHandle(static_cast<HANDLE>(handle_));
#else
  ::close(handle_);
#endif
}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    NativeFile old(Release());
    handle_ = other.Release();
  }
  return *this;
}

NativeFile::Handle NativeFile::Release() {
  const Handle handle = handle_;
  handle_ = kNone;
  return handle;
}

void NativeFile::Close() {
  const Handle handle = Release();
  if (handle == kNone) return;
#ifdef _WIN32
  if (!CloseHandle(static_cast<HANDLE>(handle))) ThrowLastError();
#else
  if (::close(handle) != 0 && errno != EINTR) ThrowErrno();
#endif
}

NativeFile FileCalls::Open(const std::filesystem::path& path, OpenFor purpose) const {
#ifdef _WIN32
  const DWORD access = purpose == OpenFor::Patching ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  // Others may go on reading and writing; the lock and the checks before a
  // patch are what keep two writers apart.
  const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
  NativeFile file(handle);
  if (GetFileType(handle) != FILE_TYPE_DISK) throw FileError(FileErrorCode::AccessDenied);
  if (purpose == OpenFor::Patching) {
    // Windows itself refuses to open a read-only file for writing, but where
    // the attribute is only kept as permission bits (wine, some network
    // shares) an administrator's open succeeds; refuse it the same way here.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) ThrowLastError();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
      SetLastError(ERROR_ACCESS_DENIED);
      ThrowLastError();
    }
  }
  return file;
#else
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
#endif
}

FileIdentity FileCalls::Identify(NativeFile& file) const {
#ifdef _WIN32
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(Win(file), &info)) ThrowLastError();
  FileIdentity identity;
  identity.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  identity.device = info.dwVolumeSerialNumber;
  identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return identity;
#else
  struct stat info {};
  errno = 0;
  if (::fstat(file.Get(), &info) != 0) ThrowErrno();
  return {static_cast<std::int64_t>(info.st_size), static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino)};
#endif
}

void FileCalls::Lock(NativeFile& file) const {
#ifdef _WIN32
  OVERLAPPED whole = At(0);
  if (!LockFileEx(Win(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    ThrowLastError();
  }
#else
  errno = 0;
  if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) throw FileError(FileErrorCode::AccessDenied);
  ThrowErrno();
#endif
}

std::int64_t FileCalls::NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const {
#ifdef _WIN32
  (void)file;
  (void)fileSize;
  return offset;
#else
  const off_t data = ::lseek(file.Get(), static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return std::min<std::int64_t>(data, fileSize);
  return errno == ENXIO ? fileSize : offset;
#endif
}

std::size_t FileCalls::ReadAt(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) const {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t piece = size - done < kMaxPiece ? size - done : kMaxPiece;
    const std::int64_t at = offset + static_cast<std::int64_t>(done);
#ifdef _WIN32
    OVERLAPPED where = At(at);
    DWORD got = 0;
    if (!ReadFile(Win(file), into + done, static_cast<DWORD>(piece), &got, &where)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      ThrowLastError();
    }
#else
    errno = 0;
    const ssize_t got = ::pread(file.Get(), into + done, piece, static_cast<off_t>(at));
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
#endif
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void FileCalls::WriteAt(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) const {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t piece = size - done < kMaxPiece ? size - done : kMaxPiece;
    const std::int64_t at = offset + static_cast<std::int64_t>(done);
#ifdef _WIN32
    OVERLAPPED where = At(at);
    DWORD put = 0;
    if (!WriteFile(Win(file), data + done, static_cast<DWORD>(piece), &put, &where)) ThrowLastError();
#else
    errno = 0;
    const ssize_t put = ::pwrite(file.Get(), data + done, piece, static_cast<off_t>(at));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) ThrowErrno();
#endif
    done += static_cast<std::size_t>(put);
  }
}

void FileCalls::Sync(NativeFile& file) const {
#ifdef _WIN32
  if (!FlushFileBuffers(Win(file))) ThrowLastError();
#else
  errno = 0;
  if (::fdatasync(file.Get()) != 0) ThrowErrno();
#endif
}

const FileCalls& DefaultFileCalls() {
  static const FileCalls calls;
  return calls;
}

}  // namespace velmor
