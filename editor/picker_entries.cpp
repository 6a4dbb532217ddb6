/*
 * Builds the picker's list from the character table once and finds the entry a typed character
 * names by scanning it, so the index returned is a position in that list, not a table code.
 */
#include "editor/picker_entries.h"

#include <cstddef>

#include "item/char_table.h"

namespace velmor {

const std::vector<std::u16string>& PickerEntries() {
  static const std::vector<std::u16string> entries = [] {
    std::vector<std::u16string> all;
    const auto addCodes = [&all](int first, int last) {
      for (int code = first; code <= last; ++code) all.emplace_back(1, CharTable[code]);
    };
    addCodes(1, 198);
    // Code 224 lands at index 198, right after the first range.
    addCodes(224, 249);
    return all;
  }();
  return entries;
}

std::optional<int> PickerEntryFor(std::u16string_view typed) {
  if (typed.size() != 1) return std::nullopt;
  char16_t wanted = typed.front();
  if (wanted >= u'a' && wanted <= u'z') wanted = static_cast<char16_t>(wanted - u'a' + u'A');
  const auto& entries = PickerEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].front() == wanted) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace velmor
