// What the document knows of its record on disk: which file, where the
// record lies, and its bytes as they were read, so a save can tell whether
// the file is still the one that was opened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "item/file_layer.h"

namespace velmor {

struct RecordOnDisk {
  std::filesystem::path path;
  FileIdentity identity;        // size, device and inode when it was read
  std::int64_t recordPos = -1;  // file offset of the signature
  std::vector<std::uint8_t> asRead;
  // What a patch that failed part-way tried to write: each of those bytes
  // may now hold either value. Empty when no patch failed since the last read
  // or successful save.
  std::vector<std::uint8_t> attempted;
};

}  // namespace velmor
