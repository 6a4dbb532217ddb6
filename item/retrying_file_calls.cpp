#include "item/retrying_file_calls.h"

#include "item/file_error.h"

namespace velmor {

namespace {

// The deduced return type lets one loop serve calls with a result and void ones such as Sync.
template <typename Call>
auto Retried(Call call) {
  for (;;) {
    try {
      return call();
    } catch (const FileError& error) {
      // A bare throw passes on the original exception object, so the caller sees the error
      // unchanged.
      if (!IsInterruption(error)) throw;
    }
  }
}

}  // namespace

NativeFile RetryingFileCalls::Open(const std::filesystem::path& path, OpenFor purpose) const {
  return Retried([&] { return calls_->Open(path, purpose); });
}

FileIdentity RetryingFileCalls::Identify(NativeFile& file) const {
  return Retried([&] { return calls_->Identify(file); });
}

FileIdentity RetryingFileCalls::IdentifyPath(const std::filesystem::path& path) const {
  return Retried([&] { return calls_->IdentifyPath(path); });
}

bool RetryingFileCalls::TryLock(NativeFile& file, LockKind kind) const {
  return Retried([&] { return calls_->TryLock(file, kind); });
}

bool RetryingFileCalls::MayHaveHoles(NativeFile& file) const {
  return Retried([&] { return calls_->MayHaveHoles(file); });
}

std::int64_t RetryingFileCalls::NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const {
  return Retried([&] { return calls_->NextData(file, offset, fileSize); });
}

// A short count is a result, not a failure, so it goes back to the caller without another try.
std::size_t RetryingFileCalls::ReadAt(NativeFile& file, std::uint8_t* into, std::size_t size,
                                      std::int64_t offset) const {
  return Retried([&] { return calls_->ReadAt(file, into, size, offset); });
}

void RetryingFileCalls::Reserve(NativeFile& file, std::int64_t offset, std::size_t size) const {
  Retried([&] { calls_->Reserve(file, offset, size); });
}

// A repeat starts over from the first byte of the span, at the same offset.
void RetryingFileCalls::WriteAt(NativeFile& file, const std::uint8_t* data, std::size_t size,
                                std::int64_t offset) const {
  Retried([&] { calls_->WriteAt(file, data, size, offset); });
}

void RetryingFileCalls::Sync(NativeFile& file) const {
  Retried([&] { calls_->Sync(file); });
}

}  // namespace velmor
