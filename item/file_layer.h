// The platform calls every file access goes through: open an existing file,
// tell what it is, lock it, read and write at an offset, flush. Tests derive
// from FileCalls to make a read or a write fail part-way, or to serve a
// carrier from memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace velmor {

// An open file; closed when it goes out of scope.
class NativeFile {
 public:
#ifdef _WIN32
  using Handle = void*;  // HANDLE
  static inline const Handle kNone = reinterpret_cast<Handle>(static_cast<std::intptr_t>(-1));
#else
  using Handle = int;
  static constexpr Handle kNone = -1;
#endif

  NativeFile() = default;
  explicit NativeFile(Handle handle) : handle_(handle) {}
  ~NativeFile();
  NativeFile(NativeFile&& other) noexcept : handle_(other.Release()) {}
  NativeFile& operator=(NativeFile&& other) noexcept;
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  Handle Get() const { return handle_; }
  Handle Release();
  // Closes now; raises FileError when the system reports a failure
  // (some file systems only report a failed write here).
  void Close();

 private:
  Handle handle_ = kNone;
};

// What makes a file this one file: a file of the same name put there since
// has another device and inode (volume and file ID on Windows). Its size and
// the times of its last write and last change tell whether anyone wrote to
// it since: a program can put the write time back, never the change time.
struct FileIdentity {
  std::int64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::int64_t modified = 0;  // in the system's own units
  std::int64_t changed = 0;   // the inode's change time (ChangeTime on Windows), in the same units
  // Names the file has; 0 once it is deleted (on Windows also while a
  // delete is pending) although an open handle still reaches it.
  std::uint64_t links = 0;

  bool SameFile(const FileIdentity& other) const { return device == other.device && file == other.file; }
  bool operator==(const FileIdentity&) const = default;
};

enum class OpenFor { Reading, Patching };

// Shared while a file is read, so no cooperating save writes under the
// read; exclusive while a save writes.
enum class LockKind { Shared, Exclusive };

class FileCalls {
 public:
  virtual ~FileCalls() = default;

  // Opens an existing regular file; patching opens it for reading and
  // writing, never creating or truncating it. What the path names is looked
  // at before it is opened, so a folder, a device, a FIFO or a socket is
  // refused unopened (IsAFolder, NotARegularFile), and looked at again on the
  // open file. Raises FileError: also "File not found", "File access denied"
  // for a file the caller may not open that way, InUse for a file another
  // program holds (a lease, a sharing violation).
  virtual NativeFile Open(const std::filesystem::path& path, OpenFor purpose) const;
  virtual FileIdentity Identify(NativeFile& file) const;
  // What the path names now, through any links, looked at without opening
  // it for reading or writing (on Windows an open for no access, which no
  // sharing mode refuses). Raises FileError: "File not found" when nothing
  // is there.
  virtual FileIdentity IdentifyPath(const std::filesystem::path& path) const;
  // Locks the whole file without waiting, held until the file is closed:
  // both the BSD lock and the open-file POSIX lock, so programs using either
  // kind see it (a byte-range lock on Windows). False when another program
  // holds a lock that conflicts; raises FileError when the call fails.
  virtual bool TryLock(NativeFile& file, LockKind kind) const;
  // How long WaitForLock and OpenWhenFree wait for another program's lock,
  // lease or unshared open to go.
  virtual std::chrono::milliseconds LockPatience() const { return std::chrono::milliseconds(2000); }
  // False when the file can hold no hole, so NextData need not be asked:
  // its allocated blocks cover its size (on Windows: it is not marked
  // sparse). True where the system cannot tell.
  virtual bool MayHaveHoles(NativeFile& file) const;
  // The first offset from `offset` on that may hold data: past a hole, which
  // reads as zeros; the file's size when only a hole follows. Where the
  // system cannot tell, `offset` itself.
  virtual std::int64_t NextData(NativeFile& file, std::int64_t offset, std::int64_t fileSize) const;
  // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
  virtual std::size_t ReadAt(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) const;
  // Makes sure a write of `size` bytes at `offset` cannot run out of room
  // part-way: the blocks of any hole in that span are allocated now, the
  // file's size kept. Raises FileError(DiskFull), with nothing written, when
  // the disk has no room for them. Where the system cannot reserve, nothing.
  virtual void Reserve(NativeFile& file, std::int64_t offset, std::size_t size) const;
  // Writes all `size` bytes at `offset`.
  virtual void WriteAt(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) const;
  // Puts what was written on disk.
  virtual void Sync(NativeFile& file) const;
};

const FileCalls& DefaultFileCalls();

// Takes the lock, trying again while another program holds one, for up to
// calls.LockPatience(); then raises FileError(InUse).
void WaitForLock(const FileCalls& calls, NativeFile& file, LockKind kind);

// Opens the file, trying again while another program holds it (a lease, an
// open without sharing on Windows), with the same patience as a lock; then
// raises FileError(InUse). Other failures are raised at once.
NativeFile OpenWhenFree(const FileCalls& calls, const std::filesystem::path& path, OpenFor purpose);

// Raises FileError unless the path still names the open file: another
// program may have put a copy there (renamed over it: ChangedSinceOpened) or
// deleted it (NotFound) after it was opened, while a lock was waited for.
// Returns the open file's identity.
FileIdentity RequireStillAtPath(const FileCalls& calls, const std::filesystem::path& path, NativeFile& file);

}  // namespace velmor
