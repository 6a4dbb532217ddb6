#include "record_read.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "file_error.h"
#include "record_search.h"

namespace velmor {

std::int64_t RecordWindowSize(std::int64_t recordLength, std::int64_t recordPos, std::int64_t fileSize) {
  return std::min(std::max(recordLength, offsets::kNameTailEnd), fileSize - recordPos);
}

namespace {

// Reads exactly `size` bytes; a file that ends sooner shrank since its size was taken.
void ReadExactly(const FileCalls& calls, NativeFile& file, std::uint8_t* into, std::size_t size,
                 std::int64_t offset) {
  if (calls.ReadAt(file, into, size, offset) != size) throw FileError(FileErrorCode::ReadBeyondEnd);
}

// Takes the record's bytes: those still in the buffer, and the rest read where they lie.
std::vector<std::uint8_t> RecordBytes(const FileCalls& calls, NativeFile& file, const std::uint8_t* buffer,
                                      std::int64_t bufferStart, std::int64_t bufferEnd, std::int64_t recordPos,
                                      std::int64_t fileSize) {
  const auto take = [&](std::vector<std::uint8_t>& bytes, std::int64_t from, std::int64_t to) {
    const std::int64_t inBuffer = std::clamp(bufferEnd, from, to);
    if (inBuffer > from) {
      std::memcpy(bytes.data() + (from - recordPos), buffer + (from - bufferStart),
                  static_cast<std::size_t>(inBuffer - from));
    }
    if (to > inBuffer) {
      ReadExactly(calls, file, bytes.data() + (inBuffer - recordPos), static_cast<std::size_t>(to - inBuffer),
                  inBuffer);
    }
  };
  // The fixed fields first, then as far as the record's own length reaches.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(RecordWindowSize(0, recordPos, fileSize)));
  take(bytes, recordPos, recordPos + static_cast<std::int64_t>(bytes.size()));
  const std::int64_t size = RecordWindowSize(RecordLength(bytes), recordPos, fileSize);
  const std::int64_t have = static_cast<std::int64_t>(bytes.size());
  if (size > have) {
    bytes.resize(static_cast<std::size_t>(size));
    take(bytes, recordPos + have, recordPos + size);
  }
  return bytes;
}

}  // namespace

ReadOutcome ReadRecord(const std::filesystem::path& path, const FileCalls& calls, const ReadProgress& progress,
                       RecordOnDisk& record, std::size_t bufferSize) {
  NativeFile file = calls.Open(path, OpenFor::Reading);
  const FileIdentity identity = calls.Identify(file);
  const std::int64_t fileSize = identity.size;

  bufferSize = std::max<std::size_t>(bufferSize, 512);
  const std::size_t capacity =
      static_cast<std::size_t>(std::min(static_cast<std::int64_t>(bufferSize), std::max<std::int64_t>(fileSize, 1)));
  const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);

  RecordSearch search;
  std::int64_t bufferStart = 0;  // file offset of buffer[0]
  std::size_t filled = 0;
  std::int64_t readTo = 0;
  while (readTo < fileSize) {
    // A hole reads as zeros: no record starts there, and one whose length
    // byte would lie there has a zero one. A hole longer than a record's
    // head is passed over unread, the buffer starting again after it.
    const std::int64_t data = calls.NextData(file, readTo, fileSize);
    if (data - readTo > offsets::kRecordLength) {
      search.SkipTo(data);
      bufferStart = readTo = data;
      filled = 0;
      if (readTo >= fileSize) break;
    }
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(capacity - filled), fileSize - readTo));
    ReadExactly(calls, file, buffer.get() + filled, want, readTo);
    filled += want;
    readTo += static_cast<std::int64_t>(want);
    search.Advance(ConstImage(buffer.get(), filled), bufferStart, fileSize);
    if (progress && !progress(readTo, fileSize)) return ReadOutcome::Cancelled;
    if (search.Found() >= 0) break;
    // Keep only what a candidate start not yet looked at still needs.
    const std::int64_t keepFrom = std::min(search.Next(), readTo);
    const std::size_t kept = static_cast<std::size_t>(readTo - keepFrom);
    std::memmove(buffer.get(), buffer.get() + (keepFrom - bufferStart), kept);
    bufferStart = keepFrom;
    filled = kept;
  }
  if (search.Found() < 0) return ReadOutcome::NoRecord;

  record.path = path;
  record.identity = identity;
  record.recordPos = search.Found();
  record.asRead = RecordBytes(calls, file, buffer.get(), bufferStart, bufferStart + static_cast<std::int64_t>(filled),
                              record.recordPos, fileSize);
  record.attempted.clear();
  return ReadOutcome::Found;
}

}  // namespace velmor
