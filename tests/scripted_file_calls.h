// File layer seams for tests: a FileCalls that can make a read or a write
// fail part-way or fail the flush, and a check for the FileError a call raises.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Records what the layer opens and writes, and can make the platform misbehave.
class ScriptedCalls : public FileCalls {
 public:
  struct Opened {
    fs::path path;
    OpenFor purpose;
  };
  struct Written {
    std::int64_t offset;
    std::size_t size;
  };

  NativeFile Open(const fs::path& path, OpenFor purpose) const override {
    opened.push_back({path, purpose});
    if (beforeOpen) beforeOpen(purpose);
    return FileCalls::Open(path, purpose);
  }

  std::size_t ReadAt(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) const override {
    if (beforeRead) beforeRead();
    if (readBudget < 0) return FileCalls::ReadAt(file, into, size, offset);
    const std::size_t allowed = std::min(size, static_cast<std::size_t>(readBudget));
    const std::size_t got = FileCalls::ReadAt(file, into, allowed, offset);
    readBudget -= static_cast<std::int64_t>(got);
    if (got < size && got == allowed) throw FileErrorFromErrno(readErrno);
    return got;
  }

  void WriteAt(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) const override {
    written.push_back({offset, size});
    if (writeBudget < 0) return FileCalls::WriteAt(file, data, size, offset);
    const std::size_t allowed = std::min(size, static_cast<std::size_t>(writeBudget));
    if (allowed > 0) FileCalls::WriteAt(file, data, allowed, offset);
    writeBudget -= static_cast<std::int64_t>(allowed);
    if (allowed < size) throw FileErrorFromErrno(writeErrno);
  }

  void Sync(NativeFile& file) const override {
    ++syncs;
    if (syncErrno != 0) throw FileErrorFromErrno(syncErrno);
    FileCalls::Sync(file);
  }

  std::function<void(OpenFor)> beforeOpen;  // e.g. to change the file just before a save opens it
  std::function<void()> beforeRead;         // e.g. to act while an open is under way
  mutable std::int64_t readBudget = -1;     // bytes that may be read before the device fails
  int readErrno = EIO;
  mutable std::int64_t writeBudget = -1;  // bytes that may be written before the disk "fills"
  int writeErrno = ENOSPC;
  int syncErrno = 0;
  mutable std::vector<Opened> opened;
  mutable std::vector<Written> written;
  mutable int syncs = 0;
};

}  // namespace velmor::testing
