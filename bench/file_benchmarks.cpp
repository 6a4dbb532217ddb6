#include "file_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "item_document.h"

namespace fs = std::filesystem;

namespace velmor::bench {

namespace {

void ConfigureRead(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

// A write of 256 MiB and its fsync now and then take three or four times as
// long on a virtual disk; the median of single writes is not thrown by that,
// where a mean over a few would be.
void ConfigureWrite(benchmark::internal::Benchmark* b) {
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

// The same flush as Save: every byte on disk before the file counts as written.
bool WriteNew(const fs::path& path, ConstImage bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = put > 0;
    done += ok ? static_cast<std::size_t>(put) : 0;
  }
  ok = ok && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

std::size_t ThreadCount() {
  const auto tasks = fs::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(fs::begin(tasks), fs::end(tasks)));
}

// Save lets go of the file it replaced on a helper thread, and that is when
// the file system frees the file's blocks; the thread ends once they are
// free. The baseline removes its file untimed before its next write; this
// waits, untimed, for the same point.
void WaitForTheReplacedFileToGo() {
  for (int tries = 0; tries < 10000 && ThreadCount() > 1; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

void RegisterFileBenchmarks(const fs::path& carrierFile, ConstImage carrier) {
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

  const fs::path written = carrierFile.parent_path() / "written.bin";
  ConfigureWrite(benchmark::RegisterBenchmark(kWriteBaseline, [=](benchmark::State& state) {
    if (WriteNew(written, carrier)) fs::remove(written);
    for (auto _ : state) {
      if (!WriteNew(written, carrier)) state.SkipWithError("cannot write a new file");
      state.PauseTiming();
      fs::remove(written);
      state.ResumeTiming();
    }
  }));

  const fs::path saved = carrierFile.parent_path() / "saved.jpg";
  ConfigureWrite(benchmark::RegisterBenchmark(kSave, [=](benchmark::State& state) {
    fs::copy_file(carrierFile, saved, fs::copy_options::overwrite_existing);
    ItemDocument document;
    if (document.Open(saved) != OpenResult::Opened) {
      state.SkipWithError("the carrier did not open");
      return;
    }
    document.Save(u"BENCH", "1234", true);
    WaitForTheReplacedFileToGo();
    for (auto _ : state) {
      if (document.Save(u"BENCH", "1234", true).result != SaveResult::Saved) {
        state.SkipWithError("Save refused the name");
      }
      state.PauseTiming();
      WaitForTheReplacedFileToGo();
      state.ResumeTiming();
    }
    fs::remove(saved);
  }));
}

}  // namespace velmor::bench
