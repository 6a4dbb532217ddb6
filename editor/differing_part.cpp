/*
 * Narrows a text change to one replaced stretch by measuring the common beginning, then the common
 * end of what remains.
 */
#include "editor/differing_part.h"

#include <algorithm>

namespace velmor {

DifferingPart FindDifferingPart(std::u16string_view shown, std::u16string_view wanted) {
  const std::size_t same =
      static_cast<std::size_t>(std::mismatch(shown.begin(), shown.end(), wanted.begin(), wanted.end()).first -
                               shown.begin());
  std::size_t sameAtEnd = 0;
  // From "aa" to "aaa" nothing of `shown` remains after the beginning, so one "a" goes in at 2.
  while (sameAtEnd < shown.size() - same && sameAtEnd < wanted.size() - same &&
         shown[shown.size() - 1 - sameAtEnd] == wanted[wanted.size() - 1 - sameAtEnd]) {
    ++sameAtEnd;
  }
  return {static_cast<int>(same), static_cast<int>(shown.size() - same - sameAtEnd),
          std::u16string(wanted.substr(same, wanted.size() - same - sameAtEnd))};
}

}  // namespace velmor
