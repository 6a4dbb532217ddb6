#include "cli/console_output.h"

#ifdef _WIN32
#include <windows.h>

#include "cli/utf8.h"
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace velmor::cli {

#ifdef _WIN32

void Write(Stream stream, std::string_view text) {
  const HANDLE handle = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    // Paths may carry unpaired surrogates, kept in their three-byte form.
    if (const auto wide = Utf16FromUtf8(text, Surrogates::Keep)) {
      const auto* data = reinterpret_cast<const wchar_t*>(wide->data());
      std::size_t left = wide->size();
      while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = left > 16384 ? 16384 : static_cast<DWORD>(left);
        if (!WriteConsoleW(handle, data, chunk, &written, nullptr) || written == 0) return;
        data += written;
        left -= written;
      }
      return;
    }
  }
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD chunk = text.size() > (1u << 20) ? (1u << 20) : static_cast<DWORD>(text.size());
    if (!WriteFile(handle, text.data(), chunk, &written, nullptr) || written == 0) return;
    text.remove_prefix(written);
  }
}

#else

void Write(Stream stream, std::string_view text) {
  const int fd = stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO;
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a closed pipe or a full disk: nothing more to say
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

#endif

}  // namespace velmor::cli
