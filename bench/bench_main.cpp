// velmor-bench: how the item core and velmor-cli fare on big carriers, each
// figure a ratio to a baseline measured in the same run.
//
// Usage: velmor-bench FOLDER [VELMOR_CLI] [--benchmark_... flags]
// The carriers and the files written while measuring go into FOLDER; with
// VELMOR_CLI the whole-process figures of "show" and "rename" are measured too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/file_benchmarks.h"
#include "bench/median_reporter.h"
#include "bench/peak_memory.h"
#include "bench/process_timer.h"
#include "bench/random_carrier.h"
#include "item/record_layout.h"
#include "bench/scan_benchmarks.h"

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::bench;

namespace {

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = kKiB * 1024;
constexpr std::int64_t kCarrierSize = 256 * kMiB;
constexpr std::int64_t kFrontCarrierSize = 1024 * kMiB;
constexpr std::int64_t kMemoryAllowanceKiB = 16 * 1024;
constexpr std::uint64_t kSeed = 0x7E1;
constexpr int kRuns = 15;
constexpr int kGiBRounds = 21;

std::optional<double> Ratio(std::optional<double> numerator, std::optional<double> denominator) {
  if (!numerator || !denominator || *denominator <= 0) return std::nullopt;
  return *numerator / *denominator;
}

// The whole-process figures: velmor-cli as a user runs it, start-up included.
struct CliFigures {
  std::optional<double> showBig, cat, catSmall, showFront, showSmall, renameBig, renameMiB, renameAtEnd;
  // 1 GiB with the record at its end, whole processes taking turns.
  std::optional<double> showGiB, catGiB, readLoopGiB;
  // peakFloorKiB: /bin/true's, the least the launcher can report.
  std::optional<long> peakBigKiB, peakSmallKiB, peakFloorKiB;
};

CliFigures MeasureCli(const std::string& cli, const fs::path& folder, const fs::path& big, const fs::path& small) {
  const fs::path front = folder / "front.jpg";
  WriteRandomCarrier(front, kFrontCarrierSize, kSeed + 1, 4 * kKiB);
  // Where a JPEG usually holds it, in a comment near the start, so the
  // figure is the save's own cost; the record at the end adds the read that
  // "show" measures, printed alongside.
  const fs::path renameBig = folder / "rename-big.jpg";
  WriteRandomCarrier(renameBig, kCarrierSize, kSeed + 4, 4 * kKiB);
  const fs::path renameMiB = folder / "rename-1mib.jpg";
  WriteRandomCarrier(renameMiB, kMiB, kSeed + 2, 4 * kKiB);
  const fs::path renameAtEnd = folder / "rename-at-end.jpg";
  fs::copy_file(big, renameAtEnd);
  const fs::path gib = folder / "gib-at-end.jpg";
  WriteRandomCarrier(gib, kFrontCarrierSize, kSeed + 5);

  // The carriers just written would otherwise go to disk while the figures are taken.
  ::sync();

  const auto show = [&](const fs::path& file) { return std::vector<std::vector<std::string>>{{cli, "show", file}}; };
  const auto rename = [&](const fs::path& file) {
    return std::vector<std::vector<std::string>>{{cli, "rename", "--name", "BENCH", file},
                                                 {cli, "rename", "--name", "HCNEB", file}};
  };
  CliFigures figures;
  figures.peakSmallKiB = PeakMemoryKiB({cli, "show", small.string()});
  figures.peakBigKiB = PeakMemoryKiB({cli, "show", big.string()});
  figures.peakFloorKiB = PeakMemoryKiB({"/bin/true"});
  figures.cat = MedianRunSeconds({{"/bin/cat", big.string()}}, kRuns);
  figures.catSmall = MedianRunSeconds({{"/bin/cat", small.string()}}, kRuns);
  figures.showBig = MedianRunSeconds(show(big), kRuns);
  figures.showSmall = MedianRunSeconds(show(small), kRuns);
  figures.showFront = MedianRunSeconds(show(front), kRuns);
  figures.renameMiB = MedianRunSeconds(rename(renameMiB), kRuns);
  figures.renameBig = MedianRunSeconds(rename(renameBig), kRuns);
  figures.renameAtEnd = MedianRunSeconds(rename(renameAtEnd), kRuns);
  // The three in turn, so that a busy moment of a shared machine falls on all
  // of them alike, and each ratio is of medians measured side by side.
  const auto gibTimes = InterleavedMedianMicros(
      {{"/bin/cat", gib.string()}, {VELMOR_READ_LOOP_PATH, gib.string()}, {cli, "show", gib.string()}}, 2, kGiBRounds);
  const auto seconds = [](std::optional<double> micros) {
    return micros ? std::optional<double>(*micros / 1e6) : std::nullopt;
  };
  figures.catGiB = seconds(gibTimes[0]);
  figures.readLoopGiB = seconds(gibTimes[1]);
  figures.showGiB = seconds(gibTimes[2]);
  for (const fs::path& file : {front, renameBig, renameMiB, renameAtEnd, gib}) fs::remove(file);
  // Freeing 1.5 GiB is trimmed on a file system mounted with `discard` when
  // the journal next commits; done here, untimed, not in a flush timed later.
  ::sync();

  const auto ms = [](std::optional<double> s) { return s ? std::to_string(*s * 1000) + " ms" : std::string("-"); };
  const auto beyondStart = [](std::optional<double> big, std::optional<double> small) {
    return big && small ? std::optional<double>(*big - *small) : std::nullopt;
  };
  std::cout << "velmor-cli show 256 MiB " << ms(figures.showBig) << ", cat " << ms(figures.cat) << "; show 1 GiB "
            << "(record at 4 KiB) " << ms(figures.showFront) << ", show 4 KiB " << ms(figures.showSmall)
            << "; rename 256 MiB " << ms(figures.renameBig) << ", rename 1 MiB " << ms(figures.renameMiB)
            << " (both with the record at 4 KiB), rename 256 MiB with the record at the end "
            << ms(figures.renameAtEnd) << '\n'
            << "beyond start-up (the same on a 4 KiB file taken off): show 256 MiB "
            << ms(beyondStart(figures.showBig, figures.showSmall)) << ", cat "
            << ms(beyondStart(figures.cat, figures.catSmall)) << '\n'
            << "1 GiB, record at the end: show " << ms(figures.showGiB) << ", cat " << ms(figures.catGiB)
            << ", read() loop " << ms(figures.readLoopGiB) << '\n'
            << "velmor-cli show peak memory: 256 MiB file " << (figures.peakBigKiB ? *figures.peakBigKiB : -1)
            << " KiB, 4 KiB file " << (figures.peakSmallKiB ? *figures.peakSmallKiB : -1)
            << " KiB (/bin/true, the least measurable: " << (figures.peakFloorKiB ? *figures.peakFloorKiB : -1)
            << " KiB)\n";
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: velmor-bench FOLDER [VELMOR_CLI] [--benchmark_... flags]\n";
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path carrierFile = folder / "carrier.jpg";
  const RandomCarrier facts = WriteRandomCarrier(carrierFile, kCarrierSize, kSeed);
  const fs::path smallFile = folder / "small.jpg";
  WriteRandomCarrier(smallFile, 4 * kKiB, kSeed + 3);

  std::optional<CliFigures> cli;
  if (argc == 3) cli = MeasureCli(argv[2], folder, carrierFile, smallFile);

  std::ifstream in(carrierFile, std::ios::binary);
  const std::vector<std::uint8_t> carrier{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const ConstImage image(carrier);
  if (FindRecord(image) != facts.recordPos) {
    std::cerr << "velmor-bench: the random bytes happen to hold another record; change the seed\n";
    return 1;
  }
  RegisterScanBenchmarks(image, facts.absentByte, facts.recordPos);
  RegisterFileBenchmarks(carrierFile, smallFile);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto time = [&](const char* name) { return reporter.MedianTime(name); };
  std::vector<Figure> figures = {
      {"FindRecord throughput", "memchr for an absent byte", Ratio(time(kMemchrBaseline), time(kFindRecord)),
       Figure::Goal::AtLeast, 0.5},
      {"Open + GetName time", "read the file into a buffer", Ratio(time(kOpenAndGetName), time(kReadBaseline)),
       Figure::Goal::AtMost, 1.4},
      {"Save time, 256 MiB file", "Save, 4 KiB file", Ratio(time(kSave), time(kSaveSmall)), Figure::Goal::AtMost,
       1.5},
  };
  if (cli) {
    std::optional<double> memory;
    if (cli->peakBigKiB && cli->peakSmallKiB) {
      memory = static_cast<double>(*cli->peakBigKiB) / static_cast<double>(*cli->peakSmallKiB + kMemoryAllowanceKiB);
    }
    figures.insert(figures.end(), {
        {"velmor-cli show, 1 GiB, record at end", "cat FILE >/dev/null", Ratio(cli->showGiB, cli->catGiB),
         Figure::Goal::AtMost, 1.1},
        {"velmor-cli show, 1 GiB, record at end", "read() loop, one 256 KiB buffer",
         Ratio(cli->showGiB, cli->readLoopGiB), Figure::Goal::AtMost, 1.2},
        {"velmor-cli show, 256 MiB, record at end", "cat FILE >/dev/null", Ratio(cli->showBig, cli->cat),
         Figure::Goal::AtMost, 1.5},
        {"velmor-cli show peak memory, 256 MiB", "same on 4 KiB + 16 MiB", memory, Figure::Goal::AtMost, 1.0},
        {"velmor-cli show, 1 GiB, record at 4 KiB", "same on a 4 KiB file", Ratio(cli->showFront, cli->showSmall),
         Figure::Goal::AtMost, 1.5},
        {"velmor-cli rename, 256 MiB", "same on 1 MiB (record at 4K)", Ratio(cli->renameBig, cli->renameMiB),
         Figure::Goal::AtMost, 1.5},
    });
  }
  PrintFigures(std::cout, figures);
  return 0;
}
