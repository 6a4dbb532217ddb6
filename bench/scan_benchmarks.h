// Finding the record in memory, against memchr over the same bytes.
#pragma once

#include <cstdint>

#include "item/record_layout.h"

namespace velmor::bench {

inline constexpr const char* kMemchrBaseline = "memchr";
inline constexpr const char* kFindRecord = "FindRecord";

// `carrier` must outlive the benchmark run.
void RegisterScanBenchmarks(ConstImage carrier, std::uint8_t absentByte, std::int64_t recordPos);

}  // namespace velmor::bench
