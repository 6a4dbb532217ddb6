// The picture behind the support link: a cup and the word "Support", drawn
// here so the program carries no outside artwork.
#pragma once

#include <QPixmap>

namespace velmor {

// 100 x 28 device-independent pixels, sharp at `devicePixelRatio`.
QPixmap SupportPicture(qreal devicePixelRatio);

}  // namespace velmor
