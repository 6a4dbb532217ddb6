// Single-line edit boxes draw their text at the top of their client area,
// which leaves it high in a box made taller than the text (a larger scale,
// a Japanese font). This puts the text in the middle: the box's client area
// becomes as high as a line of its font, the room above and below it a
// margin painted in the box's background that the mouse still reaches the
// box through.
#pragma once

#include <windows.h>

namespace velmor {

// For the life of `edit`; it follows changes of its font and size.
void CentreTextVertically(HWND edit);

}  // namespace velmor
