#include "qt/message_box_icon.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>

namespace velmor {

namespace {

std::optional<QStyle::StandardPixmap> StandardOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information:
      return QStyle::SP_MessageBoxInformation;
    case QMessageBox::Warning:
      return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
      return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
      return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::NoIcon:
      break;
  }
  return std::nullopt;
}

// The usual forms and colours: a red disc with a cross, an amber triangle
// with an exclamation mark, a blue disc with an "i" (or a question mark),
// drawn in a square of `side` pixels.
void Draw(QPainter& painter, QMessageBox::Icon icon, qreal side) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const qreal unit = side / 32.0;
  const QRectF disc(unit, unit, side - 2 * unit, side - 2 * unit);
  const auto bar = [&](qreal x, qreal top, qreal bottom, const QColor& colour) {
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(x - 1.75 * unit, top, 3.5 * unit, bottom - top), 1.75 * unit, 1.75 * unit);
  };
  const auto dot = [&](qreal x, qreal y, const QColor& colour) {
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(x, y), 2.1 * unit, 2.1 * unit);
  };
  switch (icon) {
    case QMessageBox::Critical: {
      painter.setBrush(QColor(0xd9, 0x30, 0x25));
      painter.drawEllipse(disc);
      QPen cross(Qt::white, 3.6 * unit, Qt::SolidLine, Qt::RoundCap);
      painter.setPen(cross);
      painter.drawLine(QPointF(10.5 * unit, 10.5 * unit), QPointF(21.5 * unit, 21.5 * unit));
      painter.drawLine(QPointF(21.5 * unit, 10.5 * unit), QPointF(10.5 * unit, 21.5 * unit));
      break;
    }
    case QMessageBox::Warning: {
      QPainterPath triangle;
      triangle.moveTo(16 * unit, 2 * unit);
      triangle.lineTo(31 * unit, 29 * unit);
      triangle.lineTo(1 * unit, 29 * unit);
      triangle.closeSubpath();
      painter.setBrush(QColor(0xf2, 0xb1, 0x0d));
      painter.setPen(QPen(QColor(0xf2, 0xb1, 0x0d), 2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPath(triangle);
      painter.setPen(Qt::NoPen);
      bar(16 * unit, 10 * unit, 21 * unit, QColor(0x2e, 0x2e, 0x2e));
      dot(16 * unit, 25 * unit, QColor(0x2e, 0x2e, 0x2e));
      break;
    }
    case QMessageBox::Information:
      painter.setBrush(QColor(0x2a, 0x6f, 0xd6));
      painter.drawEllipse(disc);
      dot(16 * unit, 9.5 * unit, Qt::white);
      bar(16 * unit, 14 * unit, 24.5 * unit, Qt::white);
      break;
    case QMessageBox::Question: {
      painter.setBrush(QColor(0x2a, 0x6f, 0xd6));
      painter.drawEllipse(disc);
      QPainterPath hook;
      hook.moveTo(11.5 * unit, 12.5 * unit);
      hook.arcTo(QRectF(11.5 * unit, 7 * unit, 9 * unit, 9 * unit), 180, -270);
      hook.lineTo(16 * unit, 19 * unit);
      painter.setPen(QPen(Qt::white, 3.4 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(hook);
      painter.setPen(Qt::NoPen);
      dot(16 * unit, 24.5 * unit, Qt::white);
      break;
    }
    case QMessageBox::NoIcon:
      break;
  }
}

}  // namespace

QPixmap MessageBoxPicture(QMessageBox::Icon icon, const QStyle& style, qreal devicePixelRatio) {
  const auto standard = StandardOf(icon);
  if (!standard) return {};
  const QIcon themed = style.standardIcon(*standard);
  // The size the box has shown it at: the style's metric, or the picture's
  // own size where that is smaller, as QMessageBox does not enlarge it.
  const int metric = style.pixelMetric(QStyle::PM_MessageBoxIconSize);
  int side = metric;
  if (!themed.isNull()) side = std::min(metric, themed.actualSize(QSize(metric, metric)).width());
  const int pixels = static_cast<int>(std::lround(side * devicePixelRatio));
  // A desktop's icon theme has pictures for every scale. Qt's own, its one
  // picture, is replaced at every scale, so that a box looks the same on
  // each screen.
  const int sharpUpTo = std::max(pixels, 2 * side);
  if (!themed.isNull() && themed.actualSize(QSize(sharpUpTo, sharpUpTo)).width() >= sharpUpTo) {
    return themed.pixmap(QSize(side, side), devicePixelRatio);
  }
  QPixmap drawn(pixels, pixels);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    Draw(painter, icon, pixels);
  }
  drawn.setDevicePixelRatio(devicePixelRatio);
  return drawn;
}

}  // namespace velmor
