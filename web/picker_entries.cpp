#include "web/picker_entries.h"

#include "item/char_table.h"

namespace velmor::web {

// The same codes both windows list: the kana, capitals, digits and symbols,
// without the codes the device uses for nothing a name shows.
std::u16string PickerEntries() {
  std::u16string entries;
  const auto addCodes = [&entries](int first, int last) {
    for (int code = first; code <= last; ++code) entries += CharTable[static_cast<std::size_t>(code)];
  };
  addCodes(1, 198);
  addCodes(224, 249);
  return entries;
}

}  // namespace velmor::web
