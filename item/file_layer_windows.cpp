// The file layer on Windows.
#include <windows.h>

#include "file_error.h"
#include "file_layer.h"
#include "file_pieces.h"

namespace velmor {

namespace {

// The system errors whose texts the file layer shows; anything else is "I/O error N".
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

}  // namespace

NativeFile::~NativeFile() {
  if (handle_ != kNone) CloseHandle(static_cast<HANDLE>(handle_));
}

void NativeFile::Close() {
  const Handle handle = Release();
  if (handle == kNone) return;
  if (!CloseHandle(static_cast<HANDLE>(handle))) ThrowLastError();
}

NativeFile FileCalls::Open(const std::filesystem::path& path, OpenFor purpose) const {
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
}

FileIdentity FileCalls::Identify(NativeFile& file) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(Win(file), &info)) ThrowLastError();
  FileIdentity identity;
  identity.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  identity.device = info.dwVolumeSerialNumber;
  identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return identity;
}

void FileCalls::Lock(NativeFile& file) const {
  OVERLAPPED whole = At(0);
  if (!LockFileEx(Win(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    ThrowLastError();
  }
}

std::int64_t FileCalls::NextData(NativeFile&, std::int64_t offset, std::int64_t) const {
  // Windows has no cheap way to skip a hole; every offset may hold data.
  return offset;
}

void FileCalls::Sync(NativeFile& file) const {
  if (!FlushFileBuffers(Win(file))) ThrowLastError();
}

namespace file_pieces {

std::size_t Read(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) {
  OVERLAPPED where = At(offset);
  DWORD got = 0;
  if (!ReadFile(Win(file), into, static_cast<DWORD>(size), &got, &where)) {
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    ThrowLastError();
  }
  return got;
}

std::size_t Write(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
  OVERLAPPED where = At(offset);
  DWORD put = 0;
  if (!WriteFile(Win(file), data, static_cast<DWORD>(size), &put, &where)) ThrowLastError();
  if (put == 0) {
    SetLastError(ERROR_WRITE_FAULT);
    ThrowLastError();
  }
  return put;
}

}  // namespace file_pieces

}  // namespace velmor
