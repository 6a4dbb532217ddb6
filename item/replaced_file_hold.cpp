#include "replaced_file_hold.h"

#include <system_error>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace velmor {

namespace {

// Letting go frees the file's cached pages as well as its blocks. Freed on
// the CPU that saved, they are what its next write reuses; freed on another,
// the next save of a big file wrote into fresh memory, which a virtual
// machine's host backs page by page: measured on a 2-CPU VM, back-to-back
// saves of 256 MiB took 1.1-1.7 times as long as plain writes instead of 1.0-1.3.
#ifdef __linux__
int CurrentCpu() { return sched_getcpu(); }

void StayOnCpu(int cpu) {
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  pthread_setaffinity_np(pthread_self(), sizeof set, &set);  // best effort
}
#else
int CurrentCpu() { return -1; }
void StayOnCpu(int) {}
#endif

}  // namespace

ReplacedFileHold::ReplacedFileHold([[maybe_unused]] const std::filesystem::path& path) {
#ifndef _WIN32
  // Non-blocking, so a FIFO swapped in since the checks cannot stall the save.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
#endif
}

ReplacedFileHold::~ReplacedFileHold() {
#ifndef _WIN32
  if (fd_ >= 0) ::close(fd_);
#endif
}

void ReplacedFileHold::LetGoInBackground() {
#ifndef _WIN32
  if (fd_ < 0) return;
  try {
    std::thread([fd = fd_, cpu = CurrentCpu()] {
      StayOnCpu(cpu);
      ::close(fd);
    }).detach();
    fd_ = -1;
  } catch (const std::system_error&) {
    // No thread to be had: the destructor lets go on this one.
  }
#endif
}

}  // namespace velmor
