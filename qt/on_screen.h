// Waiting for a window to be really on screen: placed by the window manager
// and painted. A box shown before then appears alone in a corner, ahead of the
// window it belongs to.
#pragma once

class QWidget;

namespace velmor {

// Runs the event loop until the window of `owner`, once shown, is exposed and
// painted, or for at most a few seconds. Returns at once when it is on screen
// already, or not shown at all.
void WaitUntilOnScreen(QWidget* owner);

}  // namespace velmor
