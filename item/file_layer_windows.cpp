// The file layer on Windows.
#include <windows.h>
#include <winioctl.h>

#include <algorithm>

#include "item/file_error.h"
#include "item/file_layer.h"
#include "item/file_pieces.h"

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
    case ERROR_WRITE_PROTECT:
      throw FileError(FileErrorCode::AccessDenied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      throw FileError(FileErrorCode::InUse);
    case ERROR_DIRECTORY:
      throw FileError(FileErrorCode::IsAFolder);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      throw FileError(FileErrorCode::DiskFull);
    case ERROR_FILENAME_EXCED_RANGE:
      throw FileError(FileErrorCode::PathTooLong);
    case ERROR_CANT_RESOLVE_FILENAME:  // a loop of symbolic links or junctions
      throw FileError(FileErrorCode::SymbolicLinkLoop);
    case ERROR_TOO_MANY_OPEN_FILES:
      throw FileError(FileErrorCode::TooManyOpenFiles);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      throw FileError(FileErrorCode::OutOfMemory);
    default:
      throw FileError(FileErrorCode::SystemError, static_cast<long>(error));
  }
}

HANDLE Win(NativeFile& file) { return static_cast<HANDLE>(file.Get()); }

void RefuseUnlessRegular(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(FileErrorCode::IsAFolder);
  if (attributes & FILE_ATTRIBUTE_DEVICE) throw FileError(FileErrorCode::NotARegularFile);
}

// CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (with the superscript
// digits 1 to 3 too), CONIN$ and CONOUT$ name devices in every folder,
// whatever their case, with any extension, and with spaces before it:
// "nul.jpg", "C:\items\Com1 .txt". Opening one reads the console or a port.
bool NamesADevice(const std::filesystem::path& path) {
  std::wstring name = path.filename().wstring();
  name = name.substr(0, name.find_first_of(L".:"));
  while (!name.empty() && name.back() == L' ') name.pop_back();
  for (wchar_t& c : name) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
    if (name == device) return true;
  }
  if (name.size() != 4 || (name.compare(0, 3, L"COM") != 0 && name.compare(0, 3, L"LPT") != 0)) return false;
  const wchar_t number = name[3];
  return (number >= L'0' && number <= L'9') || number == L'\u00B9' || number == L'\u00B2' || number == L'\u00B3';
}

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
  // Opening a device can have effects of its own: what the path names is
  // looked at first. Device names such as NUL may show no attributes, so
  // they are known by name; the type of the open handle tells the rest.
  if (NamesADevice(path)) throw FileError(FileErrorCode::NotARegularFile);
  const DWORD named = GetFileAttributesW(path.c_str());
  if (named != INVALID_FILE_ATTRIBUTES) RefuseUnlessRegular(named);
  const DWORD access = purpose == OpenFor::Patching ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  // Others may go on reading and writing; the lock and the checks before a
  // patch are what keep two writers apart.
  const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
  NativeFile file(handle);
  if (GetFileType(handle) != FILE_TYPE_DISK) throw FileError(FileErrorCode::NotARegularFile);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) ThrowLastError();
  RefuseUnlessRegular(info.dwFileAttributes);
  if (purpose == OpenFor::Patching) {
    // Windows itself refuses to open a read-only file for writing, but where
    // the attribute is only kept as permission bits (wine, some network
    // shares) an administrator's open succeeds; refuse it the same way here.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
      SetLastError(ERROR_ACCESS_DENIED);
      ThrowLastError();
    }
  }
  return file;
}

namespace {

FileIdentity IdentityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) ThrowLastError();
  FileIdentity identity;
  identity.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  identity.device = info.dwVolumeSerialNumber;
  identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  identity.modified = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
  // Where the system keeps no change time, the write time stands in for it.
  FILE_BASIC_INFO basic{};
  identity.changed = GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)
                         ? static_cast<std::int64_t>(basic.ChangeTime.QuadPart)
                         : identity.modified;
  identity.links = info.nNumberOfLinks;
  // A file deleted while handles hold it open keeps its name until the last
  // one closes (unless the system deletes the POSIX way): it is gone all the same.
  FILE_STANDARD_INFO standard{};
  if (GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) && standard.DeletePending) {
    identity.links = 0;
  }
  return identity;
}

}  // namespace

FileIdentity FileCalls::Identify(NativeFile& file) const { return IdentityOf(Win(file)); }

FileIdentity FileCalls::IdentifyPath(const std::filesystem::path& path) const {
  // No access asked, so no other program's sharing mode refuses it; backup
  // semantics so a folder in the file's place opens too and shows as another file.
  const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
  NativeFile named(handle);
  return IdentityOf(handle);
}

bool FileCalls::TryLock(NativeFile& file, LockKind kind) const {
  OVERLAPPED whole = At(0);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (LockFileEx(Win(file), flags, 0, MAXDWORD, MAXDWORD, &whole)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION) return false;
  ThrowLastError();
}

bool FileCalls::MayHaveHoles(NativeFile& file) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(Win(file), &info)) return true;
  return (info.dwFileAttributes & FILE_ATTRIBUTE_SPARSE_FILE) != 0;
}

std::int64_t FileCalls::NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const {
  if (offset >= fileSize) return fileSize;
  // The first allocated range from `offset` on; more of them need not fit.
  FILE_ALLOCATED_RANGE_BUFFER from{};
  from.FileOffset.QuadPart = offset;
  from.Length.QuadPart = fileSize - offset;
  FILE_ALLOCATED_RANGE_BUFFER first{};
  DWORD returned = 0;
  if (!DeviceIoControl(Win(file), FSCTL_QUERY_ALLOCATED_RANGES, &from, sizeof from, &first, sizeof first, &returned,
                       nullptr) &&
      GetLastError() != ERROR_MORE_DATA) {
    return offset;  // not told (a file system or an emulator without it): read on
  }
  if (returned < sizeof first) return fileSize;  // only a hole follows
  return std::clamp<std::int64_t>(first.FileOffset.QuadPart, offset, fileSize);
}

// Not reserved here: a record over a hole of a sparse NTFS file on a full
// volume may still be written in part.
void FileCalls::Reserve(NativeFile&, std::int64_t, std::size_t) const {}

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
