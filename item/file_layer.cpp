#include "item/file_layer.h"

#include <thread>

#include "item/file_error.h"
#include "item/file_pieces.h"

namespace velmor {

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

std::size_t FileCalls::ReadAt(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) const {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t piece = size - done < file_pieces::kMaxPiece ? size - done : file_pieces::kMaxPiece;
    const std::size_t got = file_pieces::Read(file, into + done, piece, offset + static_cast<std::int64_t>(done));
    if (got == 0) break;
    done += got;
  }
  return done;
}

void FileCalls::WriteAt(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) const {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t piece = size - done < file_pieces::kMaxPiece ? size - done : file_pieces::kMaxPiece;
    done += file_pieces::Write(file, data + done, piece, offset + static_cast<std::int64_t>(done));
  }
}

void WaitForLock(const FileCalls& calls, NativeFile& file, LockKind kind) {
  // Another save holds its lock for a write and a flush: polling often finds
  // it gone soon after.
  constexpr auto kPoll = std::chrono::milliseconds(50);
  const auto deadline = std::chrono::steady_clock::now() + calls.LockPatience();
  while (!calls.TryLock(file, kind)) {
    if (std::chrono::steady_clock::now() >= deadline) throw FileError(FileErrorCode::InUse);
    std::this_thread::sleep_for(kPoll);
  }
}

NativeFile OpenWhenFree(const FileCalls& calls, const std::filesystem::path& path, OpenFor purpose) {
  // A lease holder is told when the open is refused and usually lets go at
  // once; a program that opened the file without sharing may be about to
  // close it.
  constexpr auto kPoll = std::chrono::milliseconds(50);
  const auto deadline = std::chrono::steady_clock::now() + calls.LockPatience();
  for (;;) {
    try {
      return calls.Open(path, purpose);
    } catch (const FileError& error) {
      if (error.Code() != FileErrorCode::InUse || std::chrono::steady_clock::now() >= deadline) throw;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

FileIdentity RequireStillAtPath(const FileCalls& calls, const std::filesystem::path& path, NativeFile& file) {
  const FileIdentity open = calls.Identify(file);
  FileIdentity named;
  try {
    named = calls.IdentifyPath(path);
  } catch (const FileError&) {
    // A file deleted while a Windows handle holds it keeps its name until the
    // last handle goes, and refuses every open of that name meanwhile.
    if (open.links == 0) throw FileError(FileErrorCode::NotFound);
    throw;
  }
  if (!named.SameFile(open)) throw FileError(FileErrorCode::ChangedSinceOpened);
  if (open.links == 0) throw FileError(FileErrorCode::NotFound);
  return open;
}

const FileCalls& DefaultFileCalls() {
  static const FileCalls calls;
  return calls;
}

}  // namespace velmor
