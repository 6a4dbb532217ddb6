// The entries of the character picker: every character of the device's table
// a name may hold, in table order, one character each.
#pragma once

#include <string>
#include <vector>

namespace velmor {

// Codes 1 to 198 (kana, symbols, digits, the space) and 224 to 249 ("A" to
// "Z"); the "#" codes and those the device never shows in a name are left out.
std::vector<std::wstring> PickerEntries();

}  // namespace velmor
