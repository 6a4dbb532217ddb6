// A carrier with one record in a fresh folder, and what a save of "NEW" and
// serial 42 must make of it, for the in-place save's tests on every platform.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "record_builder.h"
#include "temp_dir.h"

namespace velmor::testing {

// The carrier with the given one-byte name and serial applied, worked out here.
inline std::vector<std::uint8_t> WithName(std::vector<std::uint8_t> image, std::size_t pos,
                                          const std::vector<std::uint8_t>& codes, std::uint16_t serial) {
  for (std::size_t i = 0; i < 9; ++i) image[pos + 94 + i] = i < codes.size() ? codes[i] : 0;
  image[pos + 90] = static_cast<std::uint8_t>(serial >> 8);
  image[pos + 91] = static_cast<std::uint8_t>(serial & 0xFF);
  FixChecksum(image, pos);
  return image;
}

class SaveInPlaceTest : public ::testing::Test {
 protected:
  RecordBuilder record_ = RecordBuilder().Prefix(3000).Suffix(5000).OneByteName(LatinCodes("OLD")).SerialValue(9);
  std::vector<std::uint8_t> original_ = record_.Build();
  std::vector<std::uint8_t> saved_ = WithName(original_, 3000, LatinCodes("NEW"), 42);
  TempDir dir_;
  std::filesystem::path path_ = dir_.Write("item.jpg", original_);
};

}  // namespace velmor::testing
