// velmor-bench: how the item core fares on a 256 MiB carrier, each figure a
// ratio to a plain baseline measured in the same run.
//
// Usage: velmor-bench FOLDER [VELMOR_CLI] [--benchmark_... flags]
// The carrier and the files written while measuring go into FOLDER; with
// VELMOR_CLI the peak memory of "VELMOR_CLI show" on the carrier is measured too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "figures.h"
#include "file_benchmarks.h"
#include "file_layer.h"
#include "median_reporter.h"
#include "peak_memory.h"
#include "random_carrier.h"
#include "scan_benchmarks.h"

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::bench;

namespace {

constexpr std::int64_t kCarrierSize = std::int64_t{256} << 20;
constexpr std::int64_t kMemoryAllowance = std::int64_t{16} << 20;
constexpr std::uint64_t kSeed = 0x7E1;

std::optional<double> Ratio(std::optional<double> numerator, std::optional<double> denominator) {
  if (!numerator || !denominator || *denominator <= 0) return std::nullopt;
  return *numerator / *denominator;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: velmor-bench FOLDER [VELMOR_CLI] [--benchmark_... flags]\n";
    return 2;
  }
  const fs::path carrierFile = fs::path(argv[1]) / "carrier.jpg";
  const RandomCarrier facts = WriteRandomCarrier(carrierFile, kCarrierSize, kSeed);

  // Before anything big is allocated here: see PeakMemoryKiB.
  std::optional<long> cliPeakKiB;
  if (argc == 3) {
    cliPeakKiB = PeakMemoryKiB({argv[2], "show", carrierFile.string()});
    std::cout << "velmor-cli show: peak " << (cliPeakKiB ? std::to_string(*cliPeakKiB) : "-") << " KiB (file "
              << facts.size / 1024 << " KiB; this process " << OwnPeakMemoryKiB() << " KiB when it started it)\n";
  }

  const FileBytes carrier = ReadWholeFile(carrierFile);
  const ConstImage image(carrier.data.get(), static_cast<std::size_t>(carrier.size));
  if (FindRecord(image) != facts.recordPos) {
    std::cerr << "velmor-bench: the random bytes happen to hold another record; change the seed\n";
    return 1;
  }
  RegisterScanBenchmarks(image, facts.absentByte, facts.recordPos);
  RegisterFileBenchmarks(carrierFile, image);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto time = [&](const char* name) { return reporter.MedianTime(name); };
  std::optional<double> memoryRatio;
  if (cliPeakKiB) memoryRatio = static_cast<double>(*cliPeakKiB) * 1024 / static_cast<double>(facts.size);
  PrintFigures(std::cout, {
      {"FindRecord throughput", "memchr for an absent byte", Ratio(time(kMemchrBaseline), time(kFindRecord)),
       Figure::Goal::AtLeast, 0.5},
      {"Open + GetName time", "read the file into a buffer", Ratio(time(kOpenAndGetName), time(kReadBaseline)),
       Figure::Goal::AtMost, 1.4},
      {"Save time", "write + fsync a new file", Ratio(time(kSave), time(kWriteBaseline)), Figure::Goal::AtMost,
       1.5},
      {"velmor-cli show peak memory", "file size", memoryRatio, Figure::Goal::AtMost,
       static_cast<double>(kCarrierSize + kMemoryAllowance) / static_cast<double>(kCarrierSize)},
  });
  return 0;
}
