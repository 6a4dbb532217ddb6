#include "item/signature_scan.h"

#include <algorithm>

#include "item/signature_candidate.h"

// In the browser, emscripten maps these onto WebAssembly's SIMD.
#if defined(__x86_64__) || defined(_M_X64) || (defined(__wasm_simd128__) && defined(__SSE2__))
#include <emmintrin.h>
#define VELMOR_SCAN_SSE2 1
#endif

namespace velmor {

#ifdef VELMOR_SCAN_AVX2
std::int64_t ScanSignatureAvx2(const std::uint8_t* bytes, std::int64_t from, std::int64_t to);
#endif

namespace {

using signature::FirstRecordStart;

// 64 starts a step. The last step may pass `to`: its loads stay within the 74
// readable bytes past it, and starts from `to` on are masked off.
constexpr std::int64_t kStep = 64;

// Plain C++, with no branch inside a step, so that compilers turn it into
// vector compares on any processor.
std::int64_t ScanPortable(const std::uint8_t* bytes, std::int64_t from, std::int64_t to) {
  for (std::int64_t p = from; p < to; p += kStep) {
    std::uint8_t least = 0xFF;
    for (std::int64_t i = p; i < p + kStep; ++i) {
      const auto miss = static_cast<std::uint8_t>((bytes[i] ^ signature::kFirst) |
                                                  (bytes[i + signature::kLastOffset] ^ signature::kLast));
      least = std::min(least, miss);
    }
    if (least != 0) continue;
    for (std::int64_t at = p; at < std::min(p + kStep, to); ++at) {
      if (signature::IsRecordStart(bytes + at)) return at;
    }
  }
  return to;
}

#ifdef VELMOR_SCAN_SSE2
// Every x86-64 processor has SSE2.
std::int64_t ScanSse2(const std::uint8_t* bytes, std::int64_t from, std::int64_t to) {
  const __m128i first = _mm_set1_epi8(static_cast<char>(signature::kFirst));
  const __m128i last = _mm_set1_epi8(static_cast<char>(signature::kLast));
  const auto lane = [&](const std::uint8_t* at) {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + signature::kLastOffset));
    return _mm_and_si128(_mm_cmpeq_epi8(head, first), _mm_cmpeq_epi8(tail, last));
  };
  const auto step = [&](std::int64_t p) {
    const std::uint8_t* at = bytes + p;
    const __m128i a = lane(at);
    const __m128i b = lane(at + 16);
    const __m128i c = lane(at + 32);
    const __m128i d = lane(at + 48);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) return std::uint64_t{0};
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(a))) |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(b))) << 16 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(c))) << 32 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(d))) << 48;
  };
  if (from >= to) return to;
  std::int64_t start = FirstRecordStart(bytes, from, step(from), to);
  if (start >= 0) return start;
  for (std::int64_t p = signature::NextAlignedStep(bytes, from); p < to; p += kStep) {
    const std::uint64_t candidates = step(p);
    if (candidates == 0) continue;
    start = FirstRecordStart(bytes, p, candidates, to);
    if (start >= 0) return start;
  }
  return to;
}
#endif

std::vector<SignatureScanner> Available() {
  std::vector<SignatureScanner> scanners;
#ifdef VELMOR_SCAN_AVX2
  // Also checks that the system saves the wide registers.
  if (__builtin_cpu_supports("avx2")) scanners.push_back({"avx2", ScanSignatureAvx2});
#endif
#ifdef VELMOR_SCAN_SSE2
  scanners.push_back({"sse2", ScanSse2});
#endif
  scanners.push_back({"portable", ScanPortable});
  return scanners;
}

}  // namespace

const std::vector<SignatureScanner>& SignatureScanners() {
  static const std::vector<SignatureScanner> scanners = Available();
  return scanners;
}

}  // namespace velmor
