// The file calls a document makes, each made again when a signal interrupted
// it: every call is an open, a look, a lock or a read or write at a fixed
// offset, so making it twice does what making it once does. An interruption
// is therefore never reported, whatever layer below let it through.
#pragma once

#include "item/file_layer.h"

namespace velmor {

class RetryingFileCalls : public FileCalls {
 public:
  explicit RetryingFileCalls(const FileCalls& calls) : calls_(&calls) {}

  NativeFile Open(const std::filesystem::path& path, OpenFor purpose) const override;
  FileIdentity Identify(NativeFile& file) const override;
  FileIdentity IdentifyPath(const std::filesystem::path& path) const override;
  bool TryLock(NativeFile& file, LockKind kind) const override;
  std::chrono::milliseconds LockPatience() const override { return calls_->LockPatience(); }
  bool MayHaveHoles(NativeFile& file) const override;
  std::int64_t NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const override;
  std::size_t ReadAt(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) const override;
  void Reserve(NativeFile& file, std::int64_t offset, std::size_t size) const override;
  void WriteAt(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) const override;
  void Sync(NativeFile& file) const override;

 private:
  const FileCalls* calls_;
};

}  // namespace velmor
