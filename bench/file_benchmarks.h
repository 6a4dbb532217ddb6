// Opening and saving carrier files inside this process: opening against a
// plain read of the same bytes, saving a big file against a small one.
#pragma once

#include <filesystem>

namespace velmor::bench {

inline constexpr const char* kReadBaseline = "read whole file";
inline constexpr const char* kOpenAndGetName = "Open+GetName";
inline constexpr const char* kSaveSmall = "Save, 4 KiB file";
inline constexpr const char* kSave = "Save, 256 MiB file";

// Saves go to copies beside the carriers. Both files must outlive the run.
void RegisterFileBenchmarks(const std::filesystem::path& carrierFile, const std::filesystem::path& smallFile);

}  // namespace velmor::bench
