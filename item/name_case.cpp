/*
 * Folds only ASCII letters, so accented or full-width lowercase letters come back unchanged.
 */
#include "item/name_case.h"

namespace velmor {

std::u16string UpperCaseName(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

}  // namespace velmor
