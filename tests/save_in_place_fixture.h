// A carrier with one record in a fresh folder, and what a save of "NEW" and
// serial 42 must make of it, for the in-place save's tests on every platform.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/record_builder.h"
#include "tests/temp_dir.h"

namespace velmor::testing {

class SaveInPlaceTest : public ::testing::Test {
 protected:
  RecordBuilder record_ = RecordBuilder().Prefix(3000).Suffix(5000).OneByteName(LatinCodes("OLD")).SerialValue(9);
  std::vector<std::uint8_t> original_ = record_.Build();
  std::vector<std::uint8_t> saved_ = record_.Image().Name(9, 0, LatinCodes("NEW")).Serial(42).Seal().bytes;
  TempDir dir_;
  std::filesystem::path path_ = dir_.Write("item.jpg", original_);
};

}  // namespace velmor::testing
