// The modal boxes and the open dialog of the window.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace velmor {

enum class BoxIcon { Error, Warning, Information };
enum class BoxButtons { Ok, YesNoCancel, YesNoCancelDefaultCancel };
enum class BoxAnswer { Ok, Yes, No, Cancel };

// A message box owned by `owner`. An empty caption leaves it to Windows,
// which says "Error". Closing the box any other way answers Cancel.
BoxAnswer ShowBox(HWND owner, const std::wstring& text, const std::wstring& caption, BoxIcon icon,
                  BoxButtons buttons);

// The open dialog, starting in `folder` (Windows' choice when empty); the file
// chosen, or nothing when the user cancels.
std::optional<std::filesystem::path> AskForFile(HWND owner, const std::filesystem::path& folder);

// The open dialog's filter: pairs of a name and its patterns, each ending in a
// null character, the whole list ending in another.
std::wstring OpenDialogFilter();

}  // namespace velmor
