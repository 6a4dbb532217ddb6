// velmor-peak-memory: runs a command with its output discarded and prints its
// peak resident set in KiB, as the kernel counts it.
//
// Usage: velmor-peak-memory PROGRAM [ARGUMENT...]
// The kernel counts the size of the process that starts a program into that
// program's peak, so velmor-bench, several MiB itself, cannot start the
// program it measures: this launcher, about 1 MiB, does, and is far smaller
// than any program measured. Exits 0 only when the command did.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[1], &actions, nullptr, argv + 1, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return 2;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 2;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  std::printf("%ld\n", usage.ru_maxrss);  // KiB on Linux
  return std::fflush(stdout) == 0 ? 0 : 1;
}
