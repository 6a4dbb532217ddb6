// Opening and saving a big carrier file, against plain reads and writes of
// the same bytes.
#pragma once

#include <filesystem>

#include "record_layout.h"

namespace velmor::bench {

inline constexpr const char* kReadBaseline = "read whole file";
inline constexpr const char* kOpenAndGetName = "Open+GetName";
inline constexpr const char* kWriteBaseline = "write+fsync new file";
inline constexpr const char* kSave = "Save";

// `carrierFile` holds `carrier`; new files go beside it. Both must outlive the run.
void RegisterFileBenchmarks(const std::filesystem::path& carrierFile, ConstImage carrier);

}  // namespace velmor::bench
