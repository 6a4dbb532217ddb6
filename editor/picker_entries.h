// The entries of the character picker, and where its list opens when the
// user types into the picker's own box.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

// Every character of the device's table a name may hold, in table order, one
// each: codes 1 to 198 (kana, symbols, digits, the space) and 224 to 249 ("A"
// to "Z"); the "#" codes and those the device never shows in a name are left out.
const std::vector<std::u16string>& PickerEntries();

// The entry that `typed` names (letters in either case), where browsing goes
// on from; nothing when none does.
std::optional<int> PickerEntryFor(std::u16string_view typed);

}  // namespace velmor
