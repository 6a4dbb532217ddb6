#include "record_patch.h"

#include <stdexcept>
#include <vector>

#include "file_error.h"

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

}  // namespace

void PatchRecord(RecordOnDisk& record, ConstImage wanted, const FileCalls& calls) {
  if (wanted.size() != record.asRead.size()) throw std::logic_error("PatchRecord: the record changed size");
  NativeFile file = calls.Open(record.path, OpenFor::Patching);
  calls.Lock(file);
  if (calls.Identify(file) != record.identity) throw FileError(FileErrorCode::ChangedSinceOpened);
  std::vector<std::uint8_t> onDisk(wanted.size());
  if (calls.ReadAt(file, onDisk.data(), onDisk.size(), record.recordPos) != onDisk.size() ||
      !StillAsRead(record, onDisk)) {
    throw FileError(FileErrorCode::ChangedSinceOpened);
  }

  record.attempted.assign(wanted.begin(), wanted.end());
  bool wrote = false;
  for (std::size_t i = 0; i < wanted.size();) {
    if (wanted[i] == onDisk[i]) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < wanted.size() && wanted[end] != onDisk[end]) ++end;
    calls.WriteAt(file, wanted.data() + i, end - i, record.recordPos + static_cast<std::int64_t>(i));
    wrote = true;
    i = end;
  }
  if (wrote) calls.Sync(file);
  file.Close();
  record.asRead.assign(wanted.begin(), wanted.end());
  record.attempted.clear();
}

}  // namespace velmor
