// The modal boxes and the open dialog of the window.
#pragma once

#include <windows.h>

#include <vector>

#include <filesystem>
#include <optional>
#include <string>

#include "i18n/message.h"

namespace velmor {

enum class BoxIcon { Error, Warning, Information };

// A modal box owned by `owner` (a task dialog, which takes buttons of the
// program's own) with `text`, then `detail` when there is one, and the
// buttons of `buttons` in their order, its default one focused; the button
// chosen. Escape, or closing the box any other way, answers
// buttons.onEscape. `buttonTexts`, when given, name the buttons in their
// order in place of Windows' own words.
BoxButton ShowBox(HWND owner, const std::wstring& text, const std::wstring& detail, const std::wstring& caption,
                  BoxIcon icon, const BoxButtons& buttons, const std::vector<std::wstring>& buttonTexts = {});

// The open dialog, starting in `folder`, or when it is empty (no file opened
// yet in this run) in FirstOpenDialogFolder(); the file chosen, or nothing
// when the user cancels.
std::optional<std::filesystem::path> AskForFile(HWND owner, const std::filesystem::path& folder);

// The user's Pictures folder, else Documents; empty when neither is there.
std::filesystem::path FirstOpenDialogFolder();

// The open dialog's filter: pairs of a name and its patterns, each ending in a
// null character, the whole list ending in another.
std::wstring OpenDialogFilter();

}  // namespace velmor
