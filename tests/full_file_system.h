// A small tmpfs mounted in a test's own folder, for what a full disk does to
// a write, and the filler that makes any file system full. Linux only;
// mounting needs root (CAP_SYS_ADMIN), so tests skip where it is refused.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmor::testing {

// Takes every free block of the file system that holds `folder` with a file
// named "filler" there, so the next allocation fails.
inline void FillFreeSpace(const std::filesystem::path& folder) {
  const auto filler = folder / "filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // The last partial page, byte by byte.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

class FullFileSystem {
 public:
  // Mounts a tmpfs of `bytes` (whole pages) at `folder`, which is made.
  FullFileSystem(const std::filesystem::path& folder, std::int64_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~FullFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return folder_; }

  // Takes every free block with a filler file, so the next allocation fails.
  void Fill() const { FillFreeSpace(folder_); }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace velmor::testing
