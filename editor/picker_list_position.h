// Where the picker's list drops down. Browsing it with the arrow keys shows
// each candidate in the name box in place, so the list never covers the
// name box: it opens below the picker, or where there is no room for it
// there (the window near the screen's bottom, a large scale), above the name
// box; where it fits neither, it takes the taller of the two places,
// shortened to fit, and scrolls.
#pragma once

namespace velmor {

// A rectangle in screen pixels; right and bottom lie just outside it.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// `screen` is the room on the picker's screen (without panels), `picker`
// and `nameBox` where those are, and `listWidth` by `listHeight` the list's
// own size with all its rows that may show. The list lines up with the
// picker's left edge, moved in as far as the screen needs.
ScreenRect PlacePickerList(const ScreenRect& screen, const ScreenRect& picker, const ScreenRect& nameBox,
                           int listWidth, int listHeight);

}  // namespace velmor
