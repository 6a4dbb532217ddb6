#include "win/ui_text.h"

#include <windows.h>

namespace velmor {
namespace {

struct TextPair {
  const wchar_t* english;
  const wchar_t* japanese;
};

constexpr TextPair kJapaneseTexts[] = {
#include "japanese_texts.inc"
};

}  // namespace

bool JapaneseInterface() {
  static const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
  return japanese;
}

std::wstring UiText(std::wstring_view english) {
  if (JapaneseInterface()) {
    for (const TextPair& pair : kJapaneseTexts) {
      if (english == pair.english) return pair.japanese;
    }
  }
  return std::wstring(english);
}

std::wstring UiText(std::string_view english) { return UiText(std::wstring(english.begin(), english.end())); }

}  // namespace velmor
