// Reading a carrier file whole and replacing its content safely.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "record_layout.h"

namespace velmor {

// The platform calls the file layer makes. Tests derive from this to make a
// write fail half-way or a folder refuse new files.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // fopen-like; on failure returns nullptr with errno set.
  virtual std::FILE* Open(const std::filesystem::path& path, const char* mode) const;
  // fwrite-like; a short count means failure with errno set.
  virtual std::size_t Write(std::FILE* file, const std::uint8_t* data, std::size_t size) const;
  // Pushes buffered bytes to the operating system and asks it to put them on disk.
  virtual bool Sync(std::FILE* file) const;
};

const FileCalls& DefaultFileCalls();

struct FileBytes {
  std::unique_ptr<std::uint8_t[]> data;
  std::int64_t size = 0;
};

// Called as the file comes in, with the bytes read so far and the file's
// size, so the caller can work on each piece while the cache still holds it.
using ReadProgress = std::function<void(ConstImage readSoFar, std::int64_t fileSize)>;

// Reads the whole file. Raises FileError; a directory or anything but a
// regular file is "File access denied".
FileBytes ReadWholeFile(const std::filesystem::path& path, const FileCalls& calls = DefaultFileCalls(),
                        const ReadProgress& progress = {});

// Replaces the file's content with `bytes`. Writes a new file beside it,
// flushes it to disk and renames it over the original with the original's
// permission bits; where the folder refuses new files it rewrites the file in
// place instead. Raises FileError; after a failure no temporary file remains
// and the original is as it was.
void ReplaceFileContent(const std::filesystem::path& path, ConstImage bytes,
                        const FileCalls& calls = DefaultFileCalls());

}  // namespace velmor
