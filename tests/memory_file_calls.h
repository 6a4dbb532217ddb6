// A carrier held in memory behind the file layer's seam, so the buffered
// read and the in-place patch run without touching a disk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "item/file_layer.h"

namespace velmor::testing {

class MemoryFileCalls : public FileCalls {
 public:
  explicit MemoryFileCalls(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}

  NativeFile Open(const std::filesystem::path&, OpenFor) const override { return NativeFile(); }
  FileIdentity Identify(NativeFile&) const override {
    FileIdentity identity;
    identity.size = static_cast<std::int64_t>(bytes.size());
    identity.device = 1;
    identity.file = 1;
    identity.links = 1;
    return identity;
  }
  FileIdentity IdentifyPath(const std::filesystem::path&) const override {
    NativeFile none;
    return Identify(none);
  }
  bool TryLock(NativeFile&, LockKind) const override { return true; }
  // Memory has no holes, and no disk to run out of.
  bool MayHaveHoles(NativeFile&) const override { return false; }
  void Reserve(NativeFile&, std::int64_t, std::size_t) const override {}
  std::size_t ReadAt(NativeFile&, std::uint8_t* into, std::size_t size, std::int64_t offset) const override {
    const auto at = static_cast<std::size_t>(std::min<std::int64_t>(offset, static_cast<std::int64_t>(bytes.size())));
    const std::size_t got = std::min(size, bytes.size() - at);
    if (got > 0) std::memcpy(into, bytes.data() + at, got);
    return got;
  }
  void WriteAt(NativeFile&, const std::uint8_t* data, std::size_t size, std::int64_t offset) const override {
    const auto at = static_cast<std::size_t>(offset);
    if (bytes.size() < at + size) bytes.resize(at + size);
    std::memcpy(bytes.data() + at, data, size);
  }
  void Sync(NativeFile&) const override {}

  mutable std::vector<std::uint8_t> bytes;
};

}  // namespace velmor::testing
