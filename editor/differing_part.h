// The one stretch of a box's text that a new text changes, so a window can
// put the new text in through the box's own undoable editing.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

struct DifferingPart {
  int start = 0;    // where the changed stretch begins, in both texts
  int removed = 0;  // how many characters of the shown text it covers
  std::u16string inserted;  // what goes in their place

  friend bool operator==(const DifferingPart&, const DifferingPart&) = default;
};

// The shortest stretch of `shown` whose replacement gives `wanted`: the
// common beginning and end stay, the end never overlapping the beginning.
DifferingPart FindDifferingPart(std::u16string_view shown, std::u16string_view wanted);

}  // namespace velmor
