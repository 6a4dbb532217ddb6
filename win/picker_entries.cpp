/*
 * Looks two inclusive code ranges up in the character table, giving 198 + 26 = 224 one-character
 * strings.
 */
#include "win/picker_entries.h"

#include "item/char_table.h"

namespace velmor {

std::vector<std::wstring> PickerEntries() {
  std::vector<std::wstring> entries;
  const auto addCodes = [&entries](int first, int last) {
    for (int code = first; code <= last; ++code) entries.emplace_back(1, static_cast<wchar_t>(CharTable[code]));
  };
  addCodes(1, 198);
  addCodes(224, 249);
  return entries;
}

}  // namespace velmor
