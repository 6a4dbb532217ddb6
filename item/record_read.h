// Opening a carrier: reading it front to back through one small buffer
// until the first record turns up, then keeping only that record's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "item/file_layer.h"
#include "item/record_on_disk.h"

namespace velmor {

// Called after each fill of the buffer; returning false stops the read.
using ReadProgress = std::function<bool(std::int64_t bytesDone, std::int64_t fileSize)>;

enum class ReadOutcome { Found, NoRecord, Cancelled };

// The bytes the codec may read or write: from the signature to
// max(RecordLength, end of the name tail), clipped to the end of the file.
// Every field offset in it is the record offset, and the codec meets its end
// where it would meet the end of the file.
std::int64_t RecordWindowSize(std::int64_t recordLength, std::int64_t recordPos, std::int64_t fileSize);

// Small enough to stay in the processor's cache between the read and the search.
inline constexpr std::size_t kReadBufferSize = std::size_t{256} << 10;

// Holds a shared lock while it reads (see WaitForLock). Fills `record` when
// the outcome is Found. Raises FileError when the file cannot be opened or
// read, and "Read beyond end of file" when it shrinks while it is read.
// `bufferSize` (at least 512 is used) is there for tests.
ReadOutcome ReadRecord(const std::filesystem::path& path, const FileCalls& calls, const ReadProgress& progress,
                       RecordOnDisk& record, std::size_t bufferSize = kReadBufferSize);

// The offset of the first record in the open file that starts at or before
// `last`, or -1: for a save to tell whether an earlier record has appeared.
// Raises FileError when a read fails or the file is shorter than `fileSize`.
std::int64_t FirstRecordUpTo(const FileCalls& calls, NativeFile& file, std::int64_t fileSize, std::int64_t last);

}  // namespace velmor
