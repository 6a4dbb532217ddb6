// The program's own icon, at the sizes window frames, task bars and
// switchers ask for.
#pragma once

#include <QIcon>

namespace velmor {

QIcon AppIcon();

}  // namespace velmor
