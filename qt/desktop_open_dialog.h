// Whether a QFileDialog shows the desktop's own dialog (a portal, GTK, KDE),
// which hands every name over as its bytes, or Qt's widget dialog, which
// lists no name that is not UTF-8.
#pragma once

namespace velmor {

bool DesktopHasOpenDialog();

}  // namespace velmor
