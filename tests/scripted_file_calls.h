// File layer seams for tests: a FileCalls that can fill the disk half-way
// through a write, fail a sync or refuse new files, and a check for the
// FileError a call raises.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "file_error.h"
#include "file_layer.h"

namespace velmor::testing {

namespace fs = std::filesystem;

// Expects `call` to raise a FileError with `text`.
template <typename Call>
void ExpectFileError(Call call, const std::string& text) {
  try {
    call();
    ADD_FAILURE() << "no FileError raised, expected \"" << text << "\"";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), text);
  }
}

// Records every file the layer opens and can make the platform misbehave.
class ScriptedCalls : public FileCalls {
 public:
  struct Opened {
    fs::path path;
    std::string mode;
  };

  std::FILE* Open(const fs::path& path, const char* mode) const override {
    opened.push_back({path, mode});
    const bool writing = std::strpbrk(mode, "wa+") != nullptr;
    if (writing && refuseNewFilesErrno != 0 && path != original) {
      errno = refuseNewFilesErrno;
      return nullptr;
    }
    return FileCalls::Open(path, mode);
  }

  std::size_t Write(std::FILE* file, const std::uint8_t* data, std::size_t size) const override {
    if (writeBudget < 0) return FileCalls::Write(file, data, size);
    const std::size_t allowed = std::min(size, static_cast<std::size_t>(writeBudget));
    const std::size_t written = FileCalls::Write(file, data, allowed);
    writeBudget -= static_cast<std::int64_t>(written);
    if (written < size) errno = writeErrno;
    return written;
  }

  bool Sync(std::FILE* file) const override {
    if (syncErrno != 0) {
      errno = syncErrno;
      return false;
    }
    return FileCalls::Sync(file);
  }

  fs::path original;              // the file being replaced; never refused
  int refuseNewFilesErrno = 0;    // refuse to create any other file with this error
  mutable std::int64_t writeBudget = -1;  // bytes that may be written before the disk "fills"
  int writeErrno = ENOSPC;
  int syncErrno = 0;
  mutable std::vector<Opened> opened;
};

}  // namespace velmor::testing
