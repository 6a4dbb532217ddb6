// The inner loop of the locator: finding where "TAMAGO" starts with a
// non-zero byte 74 after it, in bytes already in memory. Each byte is looked
// at once, many at a time, and only the rare start with a 'T' and an 'O' five
// bytes on is checked in full.
#pragma once

#include <cstdint>
#include <vector>

namespace velmor {

// The first offset `p` in [from, to) where bytes[p..p+5] are "TAMAGO" and
// bytes[p+74] is not 0; `to` when there is none. Bytes [from, to + 74) must be
// readable; nothing outside them is read.
using SignatureScan = std::int64_t (*)(const std::uint8_t* bytes, std::int64_t from, std::int64_t to);

struct SignatureScanner {
  const char* name;
  SignatureScan scan;
};

// Every way of scanning this processor can run, the fastest first; the
// search uses the first. All give the same answers.
const std::vector<SignatureScanner>& SignatureScanners();

}  // namespace velmor
