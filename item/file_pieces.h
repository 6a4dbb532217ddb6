// What each platform's file gives the shared read and write loops: one system
// call's worth of data at an offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "item/file_layer.h"

namespace velmor::file_pieces {

// One call moves at most this much; larger requests loop.
inline constexpr std::size_t kMaxPiece = 1u << 30;

// Reads up to `size` (at most kMaxPiece) bytes at `offset`; 0 at the end of
// the file. Raises FileError.
std::size_t Read(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset);
// Writes up to `size` (at most kMaxPiece) bytes at `offset` and returns how
// many went; never 0. Raises FileError.
std::size_t Write(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset);

}  // namespace velmor::file_pieces
