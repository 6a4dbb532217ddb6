// Work the window hands to Windows' shell: web addresses go to the user's
// browser, and further dropped files to new copies of this program.
#pragma once

#include <filesystem>
#include <string>

namespace velmor {

// Opens `address` in the default browser. Failures are not reported: the
// shell shows its own message where it has one.
void OpenAddressInBrowser(const std::wstring& address);

// Starts a new copy of this program with `file` as its one argument.
void StartCopyWith(const std::filesystem::path& file);

// `argument` quoted so that the C runtime's and CommandLineToArgvW's parsing
// give it back whole: spaces, quotes and trailing backslashes included.
std::wstring QuotedArgument(const std::wstring& argument);

}  // namespace velmor
