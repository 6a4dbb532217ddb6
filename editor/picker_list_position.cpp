/*
 * Compares the room below the picker with the room above the higher of the two boxes, then cuts
 * the list to the side chosen.
 */
#include "editor/picker_list_position.h"

#include <algorithm>

namespace velmor {

ScreenRect PlacePickerList(const ScreenRect& screen, const ScreenRect& picker, const ScreenRect& nameBox,
                           int listWidth, int listHeight) {
  ScreenRect list;
  list.width = std::min(listWidth, screen.width);
  // The width is cut first, so clamp's upper bound cannot fall below its lower one.
  list.left = std::clamp(picker.left, screen.left, screen.Right() - list.width);

  // The room below the picker, and above whichever of the two is higher.
  const int belowTop = picker.Bottom();
  const int roomBelow = std::max(0, screen.Bottom() - belowTop);
  const int aboveBottom = std::min(nameBox.top, picker.top);
  const int roomAbove = std::max(0, aboveBottom - screen.top);
  // Below wins a tie: with 100 pixels each way, a 150-pixel list opens below, 100 high.
  const bool below = listHeight <= roomBelow || (listHeight > roomAbove && roomBelow >= roomAbove);
  list.height = std::min(listHeight, below ? roomBelow : roomAbove);
  list.top = below ? belowTop : aboveBottom - list.height;
  return list;
}

}  // namespace velmor
