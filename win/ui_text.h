// The window's texts in the user's interface language, from the editor's
// table of texts (the Japanese ones are the Qt window's too).
#pragma once

#include <string>
#include <string_view>

#include "i18n/text_table.h"

namespace velmor {

// True when Windows shows its own texts in Japanese for this user.
bool JapaneseInterface();

Language InterfaceLanguage();

// The text of `code` in the interface language.
std::wstring UiText(TextCode code);

// UTF-8, as the editor's texts are, in the UTF-16 of the Windows API.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace velmor
