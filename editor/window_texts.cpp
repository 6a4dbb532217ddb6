/*
 * Builds the window's title, the open dialog's filters and default extension, and texts with a
 * number filled in, from constants and arguments alone.
 */
#include "editor/window_texts.h"

#include <array>
#include <string>

#include "editor/message.h"

namespace velmor {

namespace {

// Marks a text for the translation tools, which read it as Qt's
// QT_TRANSLATE_NOOP (see ui/CMakeLists.txt); here it is the text itself.
#define VELMOR_TRANSLATABLE(context, text) text

constexpr std::array<std::string_view, 2> kItemFilePatterns = {"*.jpg", "*.txt"};
constexpr std::array<std::string_view, 1> kAllFilePatterns = {"*"};
constexpr std::array<OpenFilter, 2> kOpenFilters = {{
    {VELMOR_TRANSLATABLE("MainWindow", "JPEG images;TXT files (*.jpg *.txt)"), kItemFilePatterns},
    {VELMOR_TRANSLATABLE("MainWindow", "All files (*)"), kAllFilePatterns},
}};

// Turns each byte into one UTF-16 unit, which is right for ASCII alone: a multi-byte UTF-8
// character would come out as several wrong units.
std::u16string Widened(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

std::u16string WindowTitle(std::u16string_view fileName, bool dirty) {
  const std::u16string program = Widened(CaptionText(MessageCaption::ProgramTitle));
  if (fileName.empty()) return program;
  // With unsaved edits, "a.jpg" gives "a.jpg* - Velmor v1.5".
  return std::u16string(fileName) + (dirty ? u"*" : u"") + u" - " + program;
}

std::span<const OpenFilter> OpenDialogFilters() { return kOpenFilters; }

std::string_view OpenDialogDefaultExtension() { return "jpg"; }

std::u16string WithNumber(std::u16string_view text, long number) {
  std::u16string filled(text);
  // Fills the first "%1" and leaves later ones; a text without the mark comes back unchanged.
  if (const auto at = filled.find(u"%1"); at != std::u16string::npos) {
    filled.replace(at, 2, Widened(std::to_string(number)));
  }
  return filled;
}

}  // namespace velmor
