/*
 * Paints a cream cup and a bold word on a brown rounded badge over a transparent ground. All
 * coordinates lie on a 100 x 28 grid; the device ratio enters only where the pixmap is made. The
 * painter keeps its pen and brush between steps, so their order matters.
 */
#include "qt/support_picture.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

namespace velmor {

QPixmap SupportPicture(qreal devicePixelRatio) {
  constexpr int kWidth = 100;
  constexpr int kHeight = 28;
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  QPixmap picture(qRound(kWidth * ratio), qRound(kHeight * ratio));
  // Set before the painter opens, so that it scales the grid to real pixels: at 1.5, 100 x 28
  // fills 150 x 42.
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  const QColor roast(0x6F, 0x4E, 0x37);
  const QColor cream(0xF5, 0xE6, 0xCC);
  painter.setPen(QPen(roast.darker(130), 1));
  painter.setBrush(roast);
  // The half-unit inset keeps the 1-wide outline inside, from 0 to 100 across.
  painter.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 6, 6);

  // The cup: a tapered body, a handle and two wisps of steam.
  painter.setPen(Qt::NoPen);
  painter.setBrush(cream);
  QPainterPath cup;
  cup.moveTo(7, 11);
  cup.lineTo(21, 11);
  cup.lineTo(19, 22);
  cup.lineTo(9, 22);
  cup.closeSubpath();
  painter.drawPath(cup);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(cream, 1.6));
  painter.drawEllipse(QRectF(19, 12.5, 5, 5));
  painter.setPen(QPen(cream, 1.2, Qt::SolidLine, Qt::RoundCap));
  for (const qreal x : {11.5, 16.0}) {
    QPainterPath steam;
    steam.moveTo(x, 9);
    steam.cubicTo(x - 2, 7.5, x + 2, 5.5, x, 4);
    painter.drawPath(steam);
  }

  // The word shrinks until it fits, whatever font the desktop supplies.
  const QString word = QStringLiteral("Support");
  const QRectF wordBox(28, 0, kWidth - 32, kHeight);
  QFont font = painter.font();
  font.setBold(true);
  // When even 8 is too wide, the loop ends with 8 set.
  for (int pixels = 13; pixels >= 8; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetricsF(font).horizontalAdvance(word) <= wordBox.width()) break;
  }
  painter.setFont(font);
  painter.setPen(cream);
  painter.drawText(wordBox, Qt::AlignCenter, word);
  return picture;
}

}  // namespace velmor
