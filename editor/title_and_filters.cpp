/*
 * Joins fixed parts and table texts into the window's title and the names of the open dialog's
 * filters.
 */
#include "editor/title_and_filters.h"

#include <array>
#include <string>

#include "i18n/message.h"

namespace velmor {

namespace {

// .jpeg too: the installer offers Velmor for both spellings of a JPEG name.
constexpr std::array<std::string_view, 3> kItemFilePatterns = {"*.jpg", "*.jpeg", "*.txt"};
constexpr std::array<std::string_view, 1> kAllFilePatterns = {"*"};
// A filter holds only a span, so its patterns must be in arrays that live as long as the program.
constexpr std::array<OpenFilter, 2> kOpenFilters = {{
    {TextCode::ItemFilesFilter, kItemFilePatterns},
    {TextCode::AllFilesFilter, kAllFilePatterns},
}};

// Widens byte by byte, which is right for ASCII only; a UTF-8 character of several bytes would
// come out as several wrong ones.
std::u16string Widened(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

std::u16string WindowTitle(std::u16string_view fileName, bool dirty) {
  const std::u16string program = Widened(CaptionText(MessageCaption::ProgramTitle));
  if (fileName.empty()) return program;
  return std::u16string(fileName) + (dirty ? u"*" : u"") + u" - " + program;
}

std::span<const OpenFilter> OpenDialogFilters() { return kOpenFilters; }

std::string OpenFilterDisplayName(const OpenFilter& filter, Language language) {
  std::string name(TextOf(filter.label, language));
  name += " (";
  for (const std::string_view pattern : filter.patterns) {
    // Only before the first pattern is the last character "(", so blanks go between patterns
    // alone.
    if (name.back() != '(') name += ' ';
    name += pattern;
  }
  return name + ')';
}

std::string_view OpenDialogDefaultExtension() { return "jpg"; }

}  // namespace velmor
