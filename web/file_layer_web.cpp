// The file layer in the browser. The page hands the worker each file the
// user chose (a File, and a FileSystemFileHandle where the browser has one);
// the worker's table of them (globalThis.velmorFiles, web/src/file_table.ts)
// does the work: reads come from the file's stream into one reused buffer,
// writes go the way the web view told for the file (web/file_layer_web.h):
// through the handle's writable stream, or into a renamed copy the page
// offers as a download. Paths name a table entry ("/files/ID/NAME").
#include "web/file_layer_web.h"

#include <emscripten.h>

#include "item/file_error.h"
#include "item/file_layer.h"
#include "item/file_pieces.h"
#include "web/engine_contract.h"

namespace velmor {

namespace {

// `answer` is one of the file table's failures (web/engine_contract.h).
[[noreturn]] void ThrowFailure(int answer) { throw FileError(web::FileErrorOf(answer)); }

// A handle's answer is awaited: asking the browser for the file as it is now
// and for a writable stream are promises.
EM_ASYNC_JS(int, velmor_file_open, (const char* path, int patching), {
  return await globalThis.velmorFiles.open(UTF8ToString(path), patching !== 0);
});
EM_JS(void, velmor_file_close, (int handle), { globalThis.velmorFiles.close(handle); });
EM_JS(double, velmor_file_size, (int handle), { return globalThis.velmorFiles.size(handle); });
EM_JS(double, velmor_file_modified, (int handle), { return globalThis.velmorFiles.modified(handle); });
EM_JS(double, velmor_file_id, (int handle), { return globalThis.velmorFiles.fileId(handle); });
// Awaited: a read takes the file's next bytes from its stream. The heap is
// looked up after each wait, as the engine's memory may have been replaced.
EM_ASYNC_JS(double, velmor_file_read, (int handle, std::uint8_t* into, double size, double offset), {
  return await globalThis.velmorFiles.read(handle, () => HEAPU8, into, size, offset);
});
EM_ASYNC_JS(double, velmor_file_write, (int handle, const std::uint8_t* data, double size, double offset), {
  return await globalThis.velmorFiles.write(handle, HEAPU8.slice(data, data + size), offset);
});
EM_ASYNC_JS(int, velmor_file_sync, (int handle), { return await globalThis.velmorFiles.sync(handle); });
EM_JS(int, velmor_file_has_writable_handle, (const char* path), {
  return globalThis.velmorFiles.hasWritableHandle(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, velmor_file_save_by, (const char* path, int way), {
  globalThis.velmorFiles.saveBy(UTF8ToString(path), way);
});

}  // namespace

namespace web {

bool HasWritableHandle(const std::filesystem::path& file) { return velmor_file_has_writable_handle(file.c_str()) != 0; }

void SaveFileBy(const std::filesystem::path& file, SaveWay way) {
  velmor_file_save_by(file.c_str(), static_cast<int>(way));
}

}  // namespace web

NativeFile::~NativeFile() {
  if (handle_ != kNone) velmor_file_close(handle_);
}

void NativeFile::Close() {
  const Handle handle = Release();
  if (handle != kNone) velmor_file_close(handle);
}

NativeFile FileCalls::Open(const std::filesystem::path& path, OpenFor purpose) const {
  const int handle = velmor_file_open(path.c_str(), purpose == OpenFor::Patching ? 1 : 0);
  if (handle < 0) ThrowFailure(handle);
  return NativeFile(handle);
}

FileIdentity FileCalls::Identify(NativeFile& file) const {
  FileIdentity identity;
  identity.size = static_cast<std::int64_t>(velmor_file_size(file.Get()));
  // The entry the user chose stands for the file: the browser shows no inode.
  identity.file = static_cast<std::uint64_t>(velmor_file_id(file.Get()));
  identity.modified = static_cast<std::int64_t>(velmor_file_modified(file.Get()));
  identity.links = 1;  // an entry stays in the table while the page runs
  return identity;
}

// A path names one entry of the table for as long as the page runs: what it
// names now is that entry as the browser has it now.
FileIdentity FileCalls::IdentifyPath(const std::filesystem::path& path) const {
  NativeFile file = Open(path, OpenFor::Reading);
  return Identify(file);
}

// Nothing in a browser takes locks on a user's file.
bool FileCalls::TryLock(NativeFile&, LockKind) const { return true; }

bool FileCalls::MayHaveHoles(NativeFile&) const { return false; }

// A browser's writable stream writes into a copy that replaces the file only
// when it is closed whole, so there is nothing to reserve.
void FileCalls::Reserve(NativeFile&, std::int64_t, std::size_t) const {}

std::int64_t FileCalls::NextData(NativeFile&, std::int64_t offset, std::int64_t) const { return offset; }

void FileCalls::Sync(NativeFile& file) const {
  const int result = velmor_file_sync(file.Get());
  if (result < 0) ThrowFailure(result);
}

namespace file_pieces {

std::size_t Read(NativeFile& file, std::uint8_t* into, std::size_t size, std::int64_t offset) {
  const double got =
      velmor_file_read(file.Get(), into, static_cast<double>(size), static_cast<double>(offset));
  if (got < 0) ThrowFailure(static_cast<int>(got));
  return static_cast<std::size_t>(got);
}

std::size_t Write(NativeFile& file, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
  const double put =
      velmor_file_write(file.Get(), data, static_cast<double>(size), static_cast<double>(offset));
  if (put < 0) ThrowFailure(static_cast<int>(put));
  return static_cast<std::size_t>(put);
}

}  // namespace file_pieces

}  // namespace velmor
