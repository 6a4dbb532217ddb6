/*
 * Registers two benchmarks over the same carrier bytes: memchr for a byte meant to be absent,
 * which therefore has to scan to the end, and FindRecord.
 */
#include "bench/scan_benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace velmor::bench {

namespace {
void Configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}
}  // namespace

void RegisterScanBenchmarks(ConstImage carrier, std::uint8_t absentByte, std::int64_t recordPos) {
  const auto bytes = static_cast<std::int64_t>(carrier.size());
  // The lambda runs after this function has returned, so it captures by value.
  Configure(benchmark::RegisterBenchmark(kMemchrBaseline, [=](benchmark::State& state) {
    for (auto _ : state) {
      const void* hit = std::memchr(carrier.data(), absentByte, carrier.size());
      benchmark::DoNotOptimize(hit);
      // A hit would end memchr early and flatter the baseline, so it counts as an error.
      if (hit != nullptr) state.SkipWithError("the absent byte occurs in the carrier");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
  }));
  Configure(benchmark::RegisterBenchmark(kFindRecord, [=](benchmark::State& state) {
    for (auto _ : state) {
      const std::int64_t found = FindRecord(carrier);
      benchmark::DoNotOptimize(found);
      if (found != recordPos) state.SkipWithError("FindRecord missed the record");
    }
    // Counts the whole carrier per iteration, wherever the record lies.
    state.SetBytesProcessed(state.iterations() * bytes);
  }));
}

}  // namespace velmor::bench
