// FindRecord through one given way of scanning, so that tests hold every way
// this processor can run to the same answers.
#pragma once

#include <cstdint>

#include "item/record_layout.h"
#include "item/record_search.h"
#include "item/signature_scan.h"

namespace velmor::testing {

inline std::int64_t FindRecordWith(const SignatureScanner& scanner, ConstImage image) {
  RecordSearch search(scanner.scan);
  search.Advance(image, static_cast<std::int64_t>(image.size()));
  return search.Found();
}

}  // namespace velmor::testing
