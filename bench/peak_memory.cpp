/*
 * Passes the command to the launcher as its arguments, collects the number the launcher prints
 * through a pipe, and returns it once the launcher has exited with 0.
 */
#include "bench/peak_memory.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace velmor::bench {

std::optional<long> PeakMemoryKiB(const std::vector<std::string>& command) {
  if (command.empty()) return std::nullopt;
  std::vector<char*> argv{const_cast<char*>(VELMOR_PEAK_MEMORY_PATH)};
  // These pointers borrow the strings in `command`, which outlives the spawn.
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // End of file comes only when no write end is left open, so this process closes its own before
  // reading.
  std::string output;
  if (spawned == 0) {
    char buffer[64];
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  if (spawned != 0) return std::nullopt;

  int status = 0;
  if (::waitpid(child, &status, 0) != child) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  char* end = nullptr;
  // "5120\n" gives 5120, the newline left unparsed; without digits `end` stays at the start.
  const long kib = std::strtol(output.c_str(), &end, 10);
  if (end == output.c_str() || kib <= 0) return std::nullopt;
  return kib;
}

}  // namespace velmor::bench
