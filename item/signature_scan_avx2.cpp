// The signature scan on 32-byte lanes, for processors that have AVX2; chosen
// at run time, so the rest of the program keeps running on any x86-64.
#include <immintrin.h>

#include <cstdint>

#include "item/signature_candidate.h"

namespace velmor {

__attribute__((target("avx2"))) std::int64_t ScanSignatureAvx2(const std::uint8_t* bytes, std::int64_t from,
                                                               std::int64_t to) {
  const __m256i first = _mm256_set1_epi8(static_cast<char>(signature::kFirst));
  const __m256i last = _mm256_set1_epi8(static_cast<char>(signature::kLast));
  // 64 starts a step; see ScanPortable about the last one.
  const auto step = [&](std::int64_t p) __attribute__((target("avx2"))) {
    const std::uint8_t* at = bytes + p;
    const __m256i a = _mm256_and_si256(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), first),
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + signature::kLastOffset)), last));
    const __m256i b = _mm256_and_si256(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32)), first),
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 + signature::kLastOffset)), last));
    if (_mm256_testz_si256(_mm256_or_si256(a, b), _mm256_or_si256(a, b))) return std::uint64_t{0};
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(a))) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(b))) << 32;
  };
  if (from >= to) return to;
  std::int64_t start = signature::FirstRecordStart(bytes, from, step(from), to);
  if (start >= 0) return start;
  for (std::int64_t p = signature::NextAlignedStep(bytes, from); p < to; p += 64) {
    const std::uint64_t candidates = step(p);
    if (candidates == 0) continue;
    start = signature::FirstRecordStart(bytes, p, candidates, to);
    if (start >= 0) return start;
  }
  return to;
}

}  // namespace velmor
