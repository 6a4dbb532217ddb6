// velmor-read-loop: the floor for reading a file front to back on this
// machine: read() into one reused 256 KiB buffer until the end, and nothing
// else. What velmor-cli show on a big carrier is measured against.
//
// Usage: velmor-read-loop FILE
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

namespace {
constexpr std::size_t kBufferSize = std::size_t{256} << 10;
unsigned char buffer[kBufferSize];
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, kBufferSize)) > 0) {
  }
  ::close(fd);
  return got == 0 ? 0 : 1;
}
