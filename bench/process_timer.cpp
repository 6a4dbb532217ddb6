#include "process_timer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace velmor::bench {

namespace {

// Microseconds from spawn to reaped exit; nullopt when it did not succeed.
std::optional<double> RunOnce(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return std::nullopt;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

std::vector<std::optional<double>> InterleavedMedianMicros(const std::vector<std::vector<std::string>>& commands,
                                                           int warmupRounds, int rounds) {
  std::vector<std::vector<double>> times(commands.size());
  std::vector<bool> failed(commands.size(), false);
  for (int round = 0; round < warmupRounds + rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (failed[i]) continue;
      const auto micros = RunOnce(commands[i]);
      if (!micros) {
        failed[i] = true;
      } else if (round >= warmupRounds) {
        times[i].push_back(*micros);
      }
    }
  }
  std::vector<std::optional<double>> medians;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (failed[i] || times[i].empty()) {
      medians.push_back(std::nullopt);
      continue;
    }
    auto& list = times[i];
    std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2), list.end());
    medians.push_back(list[list.size() / 2]);
  }
  return medians;
}

}  // namespace velmor::bench
