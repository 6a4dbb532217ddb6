/*
 * Passes addresses and files to ShellExecuteW without looking at its result. A file's path is made
 * absolute and quoted first, so it arrives as a single argument.
 */
#include "win/shell_launch.h"

#include <windows.h>
#include <shellapi.h>

#include <system_error>
#include <vector>

namespace velmor {

void OpenAddressInBrowser(const std::wstring& address) {
  ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Backslashes are counted and written only once the next character is known. One backslash before
// a quote becomes 2 * 1 + 1 = 3, then the quote; one at the end becomes two, so the closing quote
// is not escaped.
std::wstring QuotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t character : argument) {
    if (character == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes only escape when a quote follows them.
    quoted.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += character;
  }
  quoted.append(2 * backslashes, L'\\');
  quoted += L'"';
  return quoted;
}

void StartCopyWith(const std::filesystem::path& file) {
  std::vector<wchar_t> program(32768);
  const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
  // A length equal to the buffer's size means the path was cut off.
  if (length == 0 || length >= program.size()) return;
  // The copy starts in another folder, so it gets the whole path.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) absolute = file;
  ShellExecuteW(nullptr, L"open", program.data(), QuotedArgument(absolute.wstring()).c_str(), nullptr, SW_SHOW);
}

}  // namespace velmor
