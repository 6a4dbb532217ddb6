// Saving: writing the record's changed bytes back where they were read,
// into the same file, after checking that it is still the file that was opened.
#pragma once

#include "file_layer.h"
#include "record_layout.h"
#include "record_on_disk.h"

namespace velmor {

// Opens the file for writing without creating or truncating it, locks it,
// and checks its size, its identity and the record's bytes on disk against
// `record`. When they differ it raises FileError(ChangedSinceOpened) and
// writes nothing. Otherwise it writes the bytes of `wanted` (the record
// window) that differ from the disk, flushes them and closes the file;
// `record` then holds `wanted` as read. Raises FileError when a call fails;
// `record` then remembers what may have reached the disk.
void PatchRecord(RecordOnDisk& record, ConstImage wanted, const FileCalls& calls);

}  // namespace velmor
