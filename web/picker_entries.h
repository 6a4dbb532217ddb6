// The character picker's entries, in the order the list shows them.
#pragma once

#include <string>

namespace velmor::web {

// One UTF-16 unit per entry, all in one string.
std::u16string PickerEntries();

}  // namespace velmor::web
