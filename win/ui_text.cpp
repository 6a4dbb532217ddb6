/*
 * Chooses the language once per run from Windows' interface language and converts the chosen UTF-8
 * text to UTF-16.
 */
#include "win/ui_text.h"

#include <windows.h>

namespace velmor {

bool JapaneseInterface() {
  static const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
  return japanese;
}

Language InterfaceLanguage() { return JapaneseInterface() ? Language::Japanese : Language::English; }

std::wstring UiText(TextCode code) { return WideFromUtf8(TextOf(code, InterfaceLanguage())); }

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call only measures. With the size given explicitly, no terminating null is counted;
  // an empty text returned earlier because a size of 0 is an error.
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

}  // namespace velmor
