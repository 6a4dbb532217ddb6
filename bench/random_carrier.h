// The benchmark carriers: random bytes, like compressed picture data, with
// one item record, by default ending at the very last byte, so finding it
// means a pass over the whole file.
#pragma once

#include <cstdint>
#include <filesystem>

namespace velmor::bench {

struct RandomCarrier {
  std::int64_t size = 0;
  std::int64_t recordPos = 0;
  // A byte value that occurs nowhere in the file: what the memchr baseline looks for.
  std::uint8_t absentByte = 0;
};

// Writes the carrier piece by piece, so this process stays small until the
// peak memory of another program has been measured.
// `recordPos` -1 puts the record at the end.
RandomCarrier WriteRandomCarrier(const std::filesystem::path& path, std::int64_t size, std::uint64_t seed,
                                 std::int64_t recordPos = -1);

}  // namespace velmor::bench
