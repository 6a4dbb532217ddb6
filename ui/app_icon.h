// The program's own icon, drawn from its SVG at the sizes window frames,
// task bars and switchers ask for.
#pragma once

#include <QIcon>

namespace velmor {

QIcon AppIcon();

}  // namespace velmor
