// velmor-cli-start-bench: how quickly "velmor-cli show" answers on a small
// carrier, process start included, against "cat" of the same file: for a
// tool called once a file from scripts, start-up is most of the cost.
//
// Usage: velmor-cli-start-bench FOLDER VELMOR_CLI [ROUNDS]
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

#include "bench/figures.h"
#include "bench/process_timer.h"
#include "bench/random_carrier.h"

namespace fs = std::filesystem;
using namespace velmor::bench;

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: velmor-cli-start-bench FOLDER VELMOR_CLI [ROUNDS]\n";
    return 2;
  }
  const int rounds = argc == 4 ? std::stoi(argv[3]) : 400;
  const fs::path carrier = fs::path(argv[1]) / "small-carrier.jpg";
  WriteRandomCarrier(carrier, 4096, 0x5A11);

  const auto medians = InterleavedMedianMicros(
      {{"/bin/cat", carrier.string()}, {argv[2], "show", carrier.string()}}, rounds / 10, rounds);
  const auto print = [](const char* what, const std::optional<double>& micros) {
    std::cout << what << ": ";
    if (micros) {
      std::cout << std::fixed << std::setprecision(0) << *micros << " us median\n";
    } else {
      std::cout << "failed\n";
    }
  };
  print("cat FILE (4 KiB)", medians[0]);
  print("velmor-cli show FILE (4 KiB)", medians[1]);
  std::optional<double> ratio;
  if (medians[0] && medians[1] && *medians[0] > 0) ratio = *medians[1] / *medians[0];
  PrintFigures(std::cout, {{"velmor-cli show time, 4 KiB carrier", "cat FILE >/dev/null", ratio,
                            Figure::Goal::AtMost, 1.5}});
  return 0;
}
