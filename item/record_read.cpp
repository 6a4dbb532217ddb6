#include "item/record_read.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "item/file_error.h"
#include "item/page_aligned_bytes.h"
#include "item/record_search.h"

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

// Room before each read for the bytes kept from the piece before: at most
// a record's head (kGuaranteedRecordBytes) is kept, and a whole page keeps
// every read starting on a page boundary.
constexpr std::size_t kCarryRoom = kPageSize;
static_assert(kCarryRoom >= kGuaranteedRecordBytes);

// Reads the file front to back through one buffer, handing each piece to
// the search while it is still in the processor's cache, and keeping only
// what a candidate start not yet looked at needs.
class Scanner {
 public:
  Scanner(const FileCalls& calls, NativeFile& file, std::int64_t fileSize, std::size_t bufferSize)
      : calls_(calls),
        file_(file),
        fileSize_(fileSize),
        capacity_(static_cast<std::size_t>(std::min(static_cast<std::int64_t>(std::max<std::size_t>(bufferSize, 512)),
                                                    std::max<std::int64_t>(fileSize, 1)))),
        buffer_(AllocatePageAligned(kCarryRoom + capacity_)),
        mayHaveHoles_(calls.MayHaveHoles(file)) {}

  // Reads on until the first record turns up, every start up to `last` has
  // been looked at, or the file ends. False when `progress` cancels.
  bool Run(std::int64_t last, const ReadProgress& progress) {
    std::uint8_t* const readInto = buffer_.get() + kCarryRoom;
    std::size_t kept = 0;  // bytes just before readInto, from the piece before
    while (readTo_ < fileSize_ && search_.Next() <= last) {
      // A hole reads as zeros: no record starts there, and one whose length
      // byte would lie there has a zero one. A hole longer than a record's
      // head is passed over unread, the buffer starting again after it.
      // Only a file that can have holes is asked where the next data lies:
      // a dense one would pay a system call a fill for nothing.
      const std::int64_t data = mayHaveHoles_ ? calls_.NextData(file_, readTo_, fileSize_) : readTo_;
      if (data - readTo_ > offsets::kRecordLength) {
        search_.SkipTo(data);
        readTo_ = data;
        kept = 0;
        if (readTo_ >= fileSize_) break;
      }
      const std::size_t want =
          static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(capacity_), fileSize_ - readTo_));
      ReadExactly(calls_, file_, readInto, want, readTo_);
      piece_ = readInto - kept;
      pieceStart_ = readTo_ - static_cast<std::int64_t>(kept);
      pieceSize_ = kept + want;
      readTo_ += static_cast<std::int64_t>(want);
      search_.Advance(ConstImage(piece_, pieceSize_), pieceStart_, fileSize_);
      if (progress && !progress(readTo_, fileSize_)) return false;
      if (search_.Found() >= 0) break;
      // Keep only what a candidate start not yet looked at still needs, just
      // before where the next piece is read.
      kept = static_cast<std::size_t>(readTo_ - std::min(search_.Next(), readTo_));
      if (kept > kCarryRoom) throw std::logic_error("Scanner: more bytes to keep than room for them");
      std::memmove(readInto - kept, piece_ + pieceSize_ - kept, kept);
    }
    return true;
  }

  std::int64_t Found() const { return search_.Found(); }

  // The found record's bytes: those still in the buffer, and the rest read where they lie.
  std::vector<std::uint8_t> FoundBytes() {
    return RecordBytes(calls_, file_, piece_, pieceStart_, pieceStart_ + static_cast<std::int64_t>(pieceSize_),
                       search_.Found(), fileSize_);
  }

 private:
  const FileCalls& calls_;
  NativeFile& file_;
  std::int64_t fileSize_;
  std::size_t capacity_;  // bytes one read asks for
  // kCarryRoom bytes, then room for a read, which so starts on a page boundary.
  PageAlignedBytes buffer_;
  bool mayHaveHoles_;
  RecordSearch search_;
  // The last piece handed to the search.
  const std::uint8_t* piece_ = nullptr;
  std::int64_t pieceStart_ = 0;
  std::size_t pieceSize_ = 0;
  std::int64_t readTo_ = 0;
};

}  // namespace

ReadOutcome ReadRecord(const std::filesystem::path& path, const FileCalls& calls, const ReadProgress& progress,
                       RecordOnDisk& record, std::size_t bufferSize) {
  NativeFile file = OpenWhenFree(calls, path, OpenFor::Reading);
  // Held until the file is closed, so a cooperating save never writes under the read.
  WaitForLock(calls, file, LockKind::Shared);
  const FileIdentity identity = calls.Identify(file);

  Scanner scanner(calls, file, identity.size, bufferSize);
  if (!scanner.Run(identity.size, progress)) return ReadOutcome::Cancelled;
  if (scanner.Found() < 0) return ReadOutcome::NoRecord;

  record.path = path;
  record.identity = identity;
  record.recordPos = scanner.Found();
  record.asRead = scanner.FoundBytes();
  record.attempted.clear();
  return ReadOutcome::Found;
}

std::int64_t FirstRecordUpTo(const FileCalls& calls, NativeFile& file, std::int64_t fileSize, std::int64_t last) {
  Scanner scanner(calls, file, fileSize, kReadBufferSize);
  scanner.Run(last, {});
  return scanner.Found();
}

}  // namespace velmor
