#include "bench/file_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "item/item_document.h"

namespace fs = std::filesystem;

namespace velmor::bench {

namespace {

void ConfigureRead(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

// A flush now and then takes several times as long on a virtual disk; the
// median of single saves is not thrown by that, where a mean over a few would be.
void ConfigureSave(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true);
}

// The plainest way to get a file into memory: one buffer of its size, read()
// until full.
bool ReadWhole(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  const auto size = static_cast<std::size_t>(info.st_size);
  auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  for (std::size_t done = 0; ok && done < size;) {
    const ssize_t got = ::read(fd, buffer.get() + done, size - done);
    ok = got > 0;
    done += ok ? static_cast<std::size_t>(got) : 0;
  }
  benchmark::DoNotOptimize(buffer.get());
  return ::close(fd) == 0 && ok;
}

// Saves a copy of `source` again and again, the name changing each time so
// every save has bytes to write and flush. The copy is made once and left in
// the work folder: replacing or removing it between repetitions frees its
// blocks, and on a file system mounted with `discard` the trim of a big file
// then lands in the next timed flush, a cost of the removal, not of Save.
void RegisterSave(const char* name, const fs::path& source) {
  const fs::path copy = source.parent_path() / ("saved-" + source.filename().string());
  ConfigureSave(benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
    if (!fs::exists(copy)) {
      fs::copy_file(source, copy);
      ::sync();
    }
    ItemDocument document;
    if (document.Open(copy) != OpenResult::Opened) {
      state.SkipWithError("the carrier did not open");
      return;
    }
    bool flip = false;
    document.Save(u"WARM", 1, true);
    for (auto _ : state) {
      // Nothing else of this process's waiting to go to disk during the flush.
      state.PauseTiming();
      ::sync();
      state.ResumeTiming();
      flip = !flip;
      if (document.Save(flip ? u"BENCH" : u"HCNEB", 1234, true) != SaveResult::Saved) {
        state.SkipWithError("Save refused the name");
      }
    }
  }));
}

}  // namespace

void RegisterFileBenchmarks(const fs::path& carrierFile, const fs::path& smallFile) {
  // Each benchmark first runs once untimed: a process's first pass over fresh
  // page cache and heap costs far more than later ones, on both sides.
  ConfigureRead(benchmark::RegisterBenchmark(kReadBaseline, [=](benchmark::State& state) {
    ReadWhole(carrierFile);
    for (auto _ : state) {
      if (!ReadWhole(carrierFile)) state.SkipWithError("cannot read the carrier");
    }
  }));
  ConfigureRead(benchmark::RegisterBenchmark(kOpenAndGetName, [=](benchmark::State& state) {
    ItemDocument().Open(carrierFile);
    for (auto _ : state) {
      ItemDocument document;
      if (document.Open(carrierFile) != OpenResult::Opened) state.SkipWithError("the carrier did not open");
      ItemFields fields = document.GetName(false);
      benchmark::DoNotOptimize(fields);
    }
  }));
  RegisterSave(kSaveSmall, smallFile);
  RegisterSave(kSave, carrierFile);
}

}  // namespace velmor::bench
