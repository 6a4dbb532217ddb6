#include "item/record_patch.h"

#include <stdexcept>
#include <vector>

#include "item/file_error.h"
#include "item/record_read.h"

namespace velmor {

namespace {

// A byte is as expected when it holds what was read or, after a patch that
// failed part-way, what that patch tried to write.
bool StillAsRead(const RecordOnDisk& record, ConstImage onDisk) {
  for (std::size_t i = 0; i < onDisk.size(); ++i) {
    if (onDisk[i] == record.asRead[i]) continue;
    if (!record.attempted.empty() && onDisk[i] == record.attempted[i]) continue;
    return false;
  }
  return true;
}

// Refuses a file that is not the one that was read, or that another program
// has written to in a way that moves or changes the record.
void CheckStillTheRecord(const RecordOnDisk& record, const FileCalls& calls, NativeFile& file,
                         std::vector<std::uint8_t>& onDisk) {
  // While the lock was waited for, the path may have come to name another
  // file, or none: a save into the file it opened would then be lost.
  const FileIdentity now = RequireStillAtPath(calls, record.path, file);
  if (!now.SameFile(record.identity) || now.size != record.identity.size) {
    throw FileError(FileErrorCode::ChangedSinceOpened);
  }
  // Someone wrote to the file: a record may have appeared before this one,
  // and the device reads only the first. Without a write, nothing to scan;
  // the change time tells a write whose write time was put back.
  if ((now.modified != record.identity.modified || now.changed != record.identity.changed) &&
      FirstRecordUpTo(calls, file, now.size, record.recordPos) != record.recordPos) {
    throw FileError(FileErrorCode::ChangedSinceOpened);
  }
  if (calls.ReadAt(file, onDisk.data(), onDisk.size(), record.recordPos) != onDisk.size() ||
      !StillAsRead(record, onDisk)) {
    throw FileError(FileErrorCode::ChangedSinceOpened);
  }
}

}  // namespace

void PatchRecord(RecordOnDisk& record, ConstImage wanted, const FileCalls& calls) {
  if (wanted.size() != record.asRead.size()) throw std::logic_error("PatchRecord: the record changed size");
  NativeFile file = OpenWhenFree(calls, record.path, OpenFor::Patching);
  WaitForLock(calls, file, LockKind::Exclusive);
  std::vector<std::uint8_t> onDisk(wanted.size());
  CheckStillTheRecord(record, calls, file, onDisk);

  // Everything from the first byte that differs to the last goes in one
  // write, so a reader or a kill meets the old record or the new one, never
  // a serial without its name or a name without its checksum.
  std::size_t first = 0;
  while (first < wanted.size() && wanted[first] == onDisk[first]) ++first;
  std::size_t end = wanted.size();
  while (end > first && wanted[end - 1] == onDisk[end - 1]) --end;
  if (first < end) {
    // A span over a hole needs new blocks: taken first, so a full disk stops
    // the save before its first byte rather than after the serial.
    calls.Reserve(file, record.recordPos + static_cast<std::int64_t>(first), end - first);
    record.attempted.assign(wanted.begin(), wanted.end());
    calls.WriteAt(file, wanted.data() + first, end - first, record.recordPos + static_cast<std::int64_t>(first));
    // The write has landed: a flush or a close that fails now leaves the
    // new record in the file, unconfirmed, not the old one. `record` keeps
    // both, so the next save, which writes it again, takes either.
    try {
      calls.Sync(file);
      record.identity = calls.Identify(file);
      file.Close();
    } catch (const FileError&) {
      throw FileError(FileErrorCode::WrittenNotConfirmed);
    }
  } else {
    record.identity = calls.Identify(file);
    file.Close();
  }
  record.asRead.assign(wanted.begin(), wanted.end());
  record.attempted.clear();
}

}  // namespace velmor
