#include "file_layer.h"

#include "file_pieces.h"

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

const FileCalls& DefaultFileCalls() {
  static const FileCalls calls;
  return calls;
}

}  // namespace velmor
