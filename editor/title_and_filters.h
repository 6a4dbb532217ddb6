// Texts a window puts together from parts: its title and the open dialog's
// filters. Each window draws them as given.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "i18n/text_table.h"

namespace velmor {

// The title bar: the shown file's name and a "*" while there are unsaved
// changes, then the program; the program alone when no file is shown.
// `fileName` is the file's name (no folder) as the window can show it.
std::u16string WindowTitle(std::u16string_view fileName, bool dirty);

// One choice of the open dialog's file types: its name ("JPEG images;TXT
// files") and its patterns.
struct OpenFilter {
  TextCode label;
  std::span<const std::string_view> patterns;
};
// The first is the one chosen when the dialog opens.
std::span<const OpenFilter> OpenDialogFilters();
// What a dialog that shows the patterns lists for the filter: its name, then
// its patterns in parentheses, "JPEG images;TXT files (*.jpg *.jpeg *.txt)" (Qt's
// dialogs also read the patterns from it). Windows' dialog and the browser's
// picker show the name alone, TextOf(filter.label).
std::string OpenFilterDisplayName(const OpenFilter& filter, Language language);
// The extension a typed name without one gets.
std::string_view OpenDialogDefaultExtension();

}  // namespace velmor
