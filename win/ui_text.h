// The window's texts in the user's interface language. The Japanese ones are
// made at build time from the Qt window's translation file, so both windows
// say the same thing and no text is kept twice.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

// True when Windows shows its own texts in Japanese for this user.
bool JapaneseInterface();

// The text for `english` in the interface language; English itself when
// there is no translation for it.
std::wstring UiText(std::wstring_view english);

// The same for a text that contains ASCII only, as the item core's are.
std::wstring UiText(std::string_view english);

}  // namespace velmor
