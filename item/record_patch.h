// Saving: writing the record's changed bytes back where they were read,
// into the same file, after checking that it is still the file that was opened.
#pragma once

#include "item/file_layer.h"
#include "item/record_layout.h"
#include "item/record_on_disk.h"

namespace velmor {

// Opens the file for writing without creating or truncating it, takes an
// exclusive lock (waiting for another program's, see WaitForLock), and checks
// the file against `record`: the path still names the file it opened
// (RequireStillAtPath: not one put in its place, nor deleted, while the lock
// was waited for); the same file and size; when it was written to
// or changed since (its write time or change time moved), no record before
// this one; the record's bytes as read. When they
// differ it raises FileError(ChangedSinceOpened) and writes nothing.
// Otherwise it writes the span of `wanted` (the record window) that differs
// from the disk in one write, flushes it and closes the file; `record` then
// holds `wanted` as read and the file's new time. Raises FileError when a
// call fails (WrittenNotConfirmed when the flush or the close after the write
// did); `record` then remembers what may have reached the disk.
void PatchRecord(RecordOnDisk& record, ConstImage wanted, const FileCalls& calls);

}  // namespace velmor
