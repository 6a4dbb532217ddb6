#include "file_layer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <random>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "file_error.h"
#include "replaced_file_hold.h"

namespace fs = std::filesystem;

namespace velmor {

std::FILE* FileCalls::Open(const fs::path& path, const char* mode) const {
#ifdef _WIN32
  const std::string narrow(mode);
  return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

std::size_t FileCalls::Write(std::FILE* file, const std::uint8_t* data, std::size_t size) const {
  return std::fwrite(data, 1, size, file);
}

bool FileCalls::Sync(std::FILE* file) const {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

const FileCalls& DefaultFileCalls() {
  static const FileCalls calls;
  return calls;
}

namespace {

// Closes on every path out of a function; the owner closes explicitly when it
// needs to see the result.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void ThrowErrno() { throw FileErrorFromErrno(errno != 0 ? errno : EIO); }

// Large writes go out in pieces so a failing device is noticed early.
constexpr std::size_t kWriteChunk = 8u << 20;

// Small enough that a piece is still in the cache when ReadProgress sees it.
constexpr std::size_t kReadPiece = 256u << 10;

void WriteAll(const FileCalls& calls, std::FILE* file, ConstImage bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t piece = std::min(kWriteChunk, bytes.size() - done);
    errno = 0;
    const std::size_t written = calls.Write(file, bytes.data() + done, piece);
    if (written != piece) ThrowErrno();
    done += written;
  }
}

void SyncAndClose(const FileCalls& calls, FileHandle file) {
  errno = 0;
  if (!calls.Sync(file.get())) ThrowErrno();
  errno = 0;
  if (std::fclose(file.release()) != 0) ThrowErrno();
}

bool FolderRefusesNewFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// A hidden name in the target's own folder, so the final rename stays on one file system.
fs::path TempNameBeside(const fs::path& target, unsigned long salt) {
  fs::path name = ".";
  name += target.filename();
  name += ".velmor-" + std::to_string(salt) + ".tmp";
  return target.parent_path() / name;
}

// Creates a new, empty file beside the target; returns null with errno set
// when the folder does not allow it.
FileHandle CreateTempBeside(const FileCalls& calls, const fs::path& target, fs::path& tempPath) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = TempNameBeside(target, random());
    errno = 0;
    // "x" makes creation exclusive, so another file of that name is never truncated.
    FileHandle file(calls.Open(tempPath, "wbx"));
    if (file || errno != EEXIST) return file;
  }
  return nullptr;
}

void RewriteInPlace(const FileCalls& calls, const fs::path& target, ConstImage bytes) {
  errno = 0;
  // "r+b" keeps the existing blocks, so a disk that is nearly full cannot stop the write part-way.
  FileHandle file(calls.Open(target, "r+b"));
  if (!file) ThrowErrno();
  WriteAll(calls, file.get(), bytes);
  SyncAndClose(calls, std::move(file));
  std::error_code error;
  if (fs::file_size(target, error) != bytes.size() && !error) fs::resize_file(target, bytes.size(), error);
  if (error) throw FileErrorFrom(error);
}

}  // namespace

FileBytes ReadWholeFile(const fs::path& path, const FileCalls& calls, const ReadProgress& progress) {
  std::error_code error;
  const auto status = fs::status(path, error);
  if (error) throw FileErrorFrom(error);
  if (!fs::is_regular_file(status)) {
    if (!fs::exists(status)) throw FileError("File not found");
    throw FileError("File access denied");
  }
  errno = 0;
  FileHandle file(calls.Open(path, "rb"));
  if (!file) ThrowErrno();
  const auto size = fs::file_size(path, error);
  if (error) throw FileErrorFrom(error);
  if (size > static_cast<std::uintmax_t>(PTRDIFF_MAX)) throw OutOfMemoryError();

  FileBytes bytes;
  try {
    // Left uninitialized: the read fills every byte, and zeroing a large
    // photo first would cost a whole extra pass over memory.
    bytes.data = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
  std::size_t done = 0;
  while (done < size) {
    errno = 0;
    const std::size_t piece = std::min(kReadPiece, static_cast<std::size_t>(size) - done);
    const std::size_t got = std::fread(bytes.data.get() + done, 1, piece, file.get());
    if (got == 0) {
      if (std::ferror(file.get())) ThrowErrno();
      throw ReadBeyondEndError();  // the file shrank while it was read
    }
    done += got;
    if (progress) progress(ConstImage(bytes.data.get(), done), static_cast<std::int64_t>(size));
  }
  bytes.size = static_cast<std::int64_t>(size);
  return bytes;
}

void ReplaceFileContent(const fs::path& path, ConstImage bytes, const FileCalls& calls) {
  std::error_code error;
  // Write through a link to the file it names, so the link itself survives.
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    target = fs::canonical(path, error);
    if (error) throw FileErrorFrom(error);
  }
  const auto status = fs::status(target, error);
  if (error && error != std::errc::no_such_file_or_directory) throw FileErrorFrom(error);
  error.clear();  // a file removed since it was opened is simply written anew
  if (fs::exists(status) && !fs::is_regular_file(status)) throw FileError("File access denied");

  fs::path tempPath;
  FileHandle temp = CreateTempBeside(calls, target, tempPath);
  if (!temp) {
    if (FolderRefusesNewFiles(errno)) {
      RewriteInPlace(calls, target, bytes);
      return;
    }
    ThrowErrno();
  }
  try {
    WriteAll(calls, temp.get(), bytes);
    SyncAndClose(calls, std::move(temp));
    if (fs::exists(status)) fs::permissions(tempPath, status.permissions(), error);
    ReplacedFileHold original(target);
    if (!error) fs::rename(tempPath, target, error);
    if (error) throw FileErrorFrom(error);
    original.LetGoInBackground();
  } catch (...) {
    temp.reset();
    std::error_code ignored;
    fs::remove(tempPath, ignored);
    throw;
  }
}

}  // namespace velmor
