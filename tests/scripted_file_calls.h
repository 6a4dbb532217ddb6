// File layer seams for tests: a FileCalls that can make a read or a write
// fail part-way, fail the flush or act before any call, and a check for the
// FileError a call raises.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "item/file_error.h"
#include "item/file_layer.h"

namespace velmor::testing {

namespace fs = std::filesystem;

// The code and system number a FileError should carry.
struct ExpectedFileError {
  ExpectedFileError(FileErrorCode code, long number = 0) : code(code), number(number) {}  // NOLINT: a bare code reads best
  FileErrorCode code;
  long number;
};

// Expects `call` to raise that FileError.
template <typename Call>
void ExpectFileError(Call call, ExpectedFileError expected) {
  try {
    call();
    ADD_FAILURE() << "no FileError raised, expected code " << static_cast<int>(expected.code);
  } catch (const FileError& error) {
    EXPECT_EQ(error.Code(), expected.code);
    EXPECT_EQ(error.SystemNumber(), expected.number);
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
    Before("Open");
    opened.push_back({path, purpose});
    if (beforeOpen) beforeOpen(purpose);
    NativeFile file = FileCalls::Open(path, purpose);
    After("Open");
    return file;
  }

  FileIdentity Identify(NativeFile& file) const override {
    Before("Identify");
    const FileIdentity identity = FileCalls::Identify(file);
    After("Identify");
    return identity;
  }

  FileIdentity IdentifyPath(const fs::path& path) const override {
    Before("IdentifyPath");
    const FileIdentity identity = FileCalls::IdentifyPath(path);
    After("IdentifyPath");
    return identity;
  }

  bool TryLock(NativeFile& file, LockKind kind) const override {
    Before("TryLock");
    ++tryLocks;
    const bool locked = FileCalls::TryLock(file, kind);
    After("TryLock");
    return locked;
  }

  std::chrono::milliseconds LockPatience() const override {
    return lockPatience ? *lockPatience : FileCalls::LockPatience();
  }

  std::size_t ReadAt(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) const override {
    Before("ReadAt");
    readBytes += static_cast<std::int64_t>(size);
    if (beforeRead) beforeRead();
    if (readBudget < 0) {
      const std::size_t got = FileCalls::ReadAt(file, into, size, offset);
      After("ReadAt");
      return got;
    }
    const std::size_t allowed = std::min(size, static_cast<std::size_t>(readBudget));
    const std::size_t got = FileCalls::ReadAt(file, into, allowed, offset);
    readBudget -= static_cast<std::int64_t>(got);
    if (got < size && got == allowed) throw FileErrorFromErrno(readErrno);
    return got;
  }

  void WriteAt(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) const override {
    Before("WriteAt");
    written.push_back({offset, size});
    if (writeBudget < 0) {
      FileCalls::WriteAt(file, data, size, offset);
      After("WriteAt");
      return;
    }
    const std::size_t allowed = std::min(size, static_cast<std::size_t>(writeBudget));
    if (allowed > 0) FileCalls::WriteAt(file, data, allowed, offset);
    writeBudget -= static_cast<std::int64_t>(allowed);
    if (allowed < size) throw FileErrorFromErrno(writeErrno);
  }

  void Sync(NativeFile& file) const override {
    Before("Sync");
    ++syncs;
    if (syncErrno != 0) throw FileErrorFromErrno(syncErrno);
    FileCalls::Sync(file);
    After("Sync");
  }

  // Runs before every call, with its name, counted in `calls`: a test can
  // fail or stop at any one of them.
  std::function<void(int call, const char* name)> beforeCall;
  // Runs after a call did its work, with the same number: it can make a
  // call that was done report a failure all the same.
  std::function<void(int call, const char* name)> afterCall;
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
  mutable int tryLocks = 0;
  // A wait for a lock that shows it is refused need not last the real
  // patience: unset, the layer's own.
  std::optional<std::chrono::milliseconds> lockPatience;
  mutable int calls = 0;
  mutable std::int64_t readBytes = 0;  // asked for, whatever the file held

 private:
  void Before(const char* name) const {
    ++calls;
    if (beforeCall) beforeCall(calls, name);
  }
  void After(const char* name) const {
    if (afterCall) afterCall(calls, name);
  }
};

}  // namespace velmor::testing
