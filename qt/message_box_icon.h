// The picture a message box shows, sharp at any scale. QMessageBox draws the
// style's icon at one pixel a pixel and lets the screen scale it up; and
// where the desktop has no icon theme, that icon is Qt's single 32-pixel
// picture, which no scale above 1 can show sharp. Then the picture is drawn
// here instead, at the screen's own pixels and the size Qt showed.
#pragma once

#include <QMessageBox>
#include <QPixmap>

class QStyle;

namespace velmor {

// `icon`'s picture for a box of `style` shown at `devicePixelRatio`; null
// for NoIcon.
QPixmap MessageBoxPicture(QMessageBox::Icon icon, const QStyle& style, qreal devicePixelRatio);

}  // namespace velmor
