// velmor-window-start-bench: how long a program takes from launch until its first
// window is mapped on the X screen, against a baseline program, the two
// launched in turn so both meet the same machine state.
//
// Usage: velmor-window-start-bench [--goal RATIO] [--names BASELINE PROGRAM]
//        [--font-work LIBRARY] RUNS BASELINE [ARG...] -- PROGRAM [ARG...]
// Needs DISPLAY. Each launch is ended with SIGTERM once its window is mapped.
// With --font-work, each program is launched once more afterwards with
// LIBRARY preloaded (bench/font_work_counter.cpp), and the font work each did
// before its window was mapped is printed.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/figures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLimit = std::chrono::seconds(30);

// Milliseconds from fork to the first top-level window mapped afterwards;
// nullopt when none came within the limit or the program ended first.
// `preload`, when given, is set as LD_PRELOAD for the launch.
std::optional<double> TimeToMap(Display* display, const std::vector<std::string>& command,
                                const std::string& preload = {}) {
  const Window root = DefaultRootWindow(display);
  // Drop whatever the previous launch left behind.
  XSync(display, True);

  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);

  const auto started = Clock::now();
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    // Quiet: what the programs print is not what is measured.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    if (!preload.empty()) setenv("LD_PRELOAD", preload.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }

  std::optional<double> elapsed;
  const int fd = ConnectionNumber(display);
  while (!elapsed && Clock::now() - started < kLimit) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // With a window manager this is the frame it maps around the window,
      // just after the program asked for its window to be mapped.
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
        elapsed = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        break;
      }
    }
    if (elapsed) break;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return std::nullopt;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{0, 20000};
    select(fd + 1, &readable, nullptr, nullptr, &wait);
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  // Let the window manager take the frame down before the next launch.
  usleep(100000);
  XSync(display, True);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintSeries(const std::string& name, const std::vector<double>& times) {
  std::cout << std::left << std::setw(40) << name << "median " << std::fixed << std::setprecision(1) << Median(times)
            << " ms  (min " << *std::min_element(times.begin(), times.end()) << ", max "
            << *std::max_element(times.begin(), times.end()) << ", " << times.size() << " runs)\n";
}

// One launch of `command` with the counter preloaded: its line, or why there is none.
std::string FontWork(Display* display, const std::vector<std::string>& command, const std::string& counter,
                     const std::string& folder) {
  const std::string out = folder + "/font-work.txt";
  std::remove(out.c_str());
  setenv("VELMOR_FONT_WORK_OUT", out.c_str(), 1);
  const auto mapped = TimeToMap(display, command, counter);
  unsetenv("VELMOR_FONT_WORK_OUT");
  std::ifstream in(out);
  std::string line;
  if (!mapped || !std::getline(in, line)) return "not counted (no window, or the counter did not load)";
  std::remove(out.c_str());
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto usage = [] {
    std::cerr << "usage: velmor-window-start-bench [--goal RATIO] [--names BASELINE PROGRAM] [--font-work LIBRARY] "
                 "RUNS BASELINE [ARG...] -- PROGRAM [ARG...]\n";
    return 2;
  };
  // The Qt window's names unless told otherwise; the Windows window under
  // wine has its own names and goal.
  double goal = 1.05;
  std::string baselineName = "bare window showing the name";
  std::string programName = "velmor on the sample";
  std::string fontWorkCounter;
  std::size_t at = 0;
  while (at < arguments.size() && arguments[at].starts_with("--") && arguments[at] != "--") {
    if (arguments[at] == "--goal" && at + 1 < arguments.size()) {
      goal = std::atof(arguments[at + 1].c_str());
      at += 2;
    } else if (arguments[at] == "--names" && at + 2 < arguments.size()) {
      baselineName = arguments[at + 1];
      programName = arguments[at + 2];
      at += 3;
    } else if (arguments[at] == "--font-work" && at + 1 < arguments.size()) {
      fontWorkCounter = arguments[at + 1];
      at += 2;
    } else {
      return usage();
    }
  }
  const auto separator = std::find(arguments.begin() + static_cast<std::ptrdiff_t>(at), arguments.end(), "--");
  if (arguments.size() < at + 2 || separator == arguments.end() ||
      separator < arguments.begin() + static_cast<std::ptrdiff_t>(at + 2) || separator + 1 == arguments.end()) {
    return usage();
  }
  const int runs = std::atoi(arguments[at].c_str());
  const std::vector<std::string> baseline(arguments.begin() + static_cast<std::ptrdiff_t>(at + 1), separator);
  const std::vector<std::string> program(separator + 1, arguments.end());
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || runs < 1) {
    std::cerr << "velmor-window-start-bench: " << (display ? "RUNS must be at least 1" : "cannot open the display") << '\n';
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

  // One untimed launch each first, so both start with the libraries in the page cache.
  TimeToMap(display, baseline);
  TimeToMap(display, program);

  std::vector<double> baselineTimes;
  std::vector<double> programTimes;
  for (int run = 0; run < runs; ++run) {
    const auto base = TimeToMap(display, baseline);
    const auto own = TimeToMap(display, program);
    if (!base || !own) {
      std::cerr << "velmor-window-start-bench: " << (base ? program[0] : baseline[0]) << " mapped no window\n";
      return 1;
    }
    baselineTimes.push_back(*base);
    programTimes.push_back(*own);
  }
  std::string baselineFontWork;
  std::string programFontWork;
  if (!fontWorkCounter.empty()) {
    char folder[] = "/tmp/velmor-font-work-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      std::cerr << "velmor-window-start-bench: cannot make a temporary folder\n";
      return 1;
    }
    baselineFontWork = FontWork(display, baseline, fontWorkCounter, folder);
    programFontWork = FontWork(display, program, fontWorkCounter, folder);
    rmdir(folder);
  }
  XCloseDisplay(display);

  PrintSeries(baselineName, baselineTimes);
  PrintSeries(programName, programTimes);
  velmor::bench::PrintFigures(std::cout, {{programName + ", window mapped", baselineName,
                                           Median(programTimes) / Median(baselineTimes),
                                           velmor::bench::Figure::Goal::AtMost, goal}});
  if (!fontWorkCounter.empty()) {
    std::cout << "Font work before the window is mapped (one launch each):\n"
              << "  " << std::left << std::setw(38) << baselineName << baselineFontWork << '\n'
              << "  " << std::left << std::setw(38) << programName << programFontWork << '\n';
  }
  return 0;
}
