/*
 * Runs a program as a child process, waits for it and hands back its resource use, or nothing
 * unless it exited with 0. The timing function is built on that call, so one failed run, warm-up
 * included, voids the whole median.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace velmor::bench {

std::optional<rusage> RunToEnd(const std::vector<std::string>& command) {
  if (command.empty()) return std::nullopt;
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // Only descriptor 1 is redirected; the child's error output still goes wherever this process's
  // does.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  // The first argument is used as a path, without a search through PATH.
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;

  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return usage;
}

std::optional<double> MedianRunSeconds(const std::vector<std::vector<std::string>>& commands, int runs) {
  if (commands.empty() || runs <= 0) return std::nullopt;
  for (const auto& command : commands) {
    if (!RunToEnd(command)) return std::nullopt;
  }
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    // With two commands and 15 runs the first is timed 8 times and the second 7; the middle of the
    // sorted times is then index 7.
    const auto& command = commands[static_cast<std::size_t>(i) % commands.size()];
    const auto start = std::chrono::steady_clock::now();
    if (!RunToEnd(command)) return std::nullopt;
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

}  // namespace velmor::bench
