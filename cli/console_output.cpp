/*
 * Sends UTF-8 text to standard output or error in full, through the WriteWhole chosen for the
 * platform at compile time. Write calls it and, on failure, sets a flag that nothing here clears;
 * OutputFailed reads it back, so a caller may ignore the single results and ask once at the end.
 * Nothing is buffered here: text is handed to the system in the order of the calls.
 */
#include "cli/console_output.h"

#ifdef _WIN32
#include <windows.h>

#include "kana/utf8.h"
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace velmor::cli {

namespace {

bool outputFailed = false;

}  // namespace

bool OutputFailed() { return outputFailed; }

#ifdef _WIN32

namespace {

bool WriteWhole(Stream stream, std::string_view text) {
  const HANDLE handle = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  // No stream at all (a program started without one): nothing can be said.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return text.empty();
  DWORD mode = 0;
  // GetConsoleMode fails for a file or a pipe, which sends those to the byte loop below; text with
  // no UTF-16 form goes there too.
  if (GetConsoleMode(handle, &mode)) {
    // Paths may carry unpaired surrogates, kept in their three-byte form.
    if (const auto wide = Utf16FromUtf8(text, Surrogates::Keep)) {
      const auto* data = reinterpret_cast<const wchar_t*>(wide->data());
      std::size_t left = wide->size();
      while (left > 0) {
        DWORD written = 0;
        // Counted in UTF-16 units: 40000 of them go out as 16384, 16384 and 7232 if each call
        // takes its whole chunk.
        const DWORD chunk = left > 16384 ? 16384 : static_cast<DWORD>(left);
        if (!WriteConsoleW(handle, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        left -= written;
      }
      return true;
    }
  }
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD chunk = text.size() > (1u << 20) ? (1u << 20) : static_cast<DWORD>(text.size());
    if (!WriteFile(handle, text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

}  // namespace

#else

namespace {

bool WriteWhole(Stream stream, std::string_view text) {
  const int fd = stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO;
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // a full disk, a closed stream
    // A write may take fewer bytes than offered; the next pass starts at the first one not taken.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

#endif

bool Write(Stream stream, std::string_view text) {
  if (WriteWhole(stream, text)) return true;
  outputFailed = true;
  return false;
}

}  // namespace velmor::cli
