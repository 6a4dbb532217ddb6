#include "app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace velmor {

namespace {

const QString kArtwork = QStringLiteral(":/velmor/velmor.svg");

// Draws the artwork at whatever size is asked for, when it is asked for. The
// window manager gets the usual small sizes at start-up; the big ones, costly
// to draw, only when something shows them.
class ArtworkIconEngine : public QIconEngine {
 public:
  bool isNull() override { return !renderer_.isValid(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) sizes.append(QSize(size, size));
    return sizes;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->setRenderHint(QPainter::Antialiasing);
    renderer_.render(painter, rect);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new ArtworkIconEngine; }
  QString key() const override { return QStringLiteral("velmor-artwork"); }

 private:
  QSvgRenderer renderer_{kArtwork};
};

}  // namespace

QIcon AppIcon() {
  // Rendered here rather than left to Qt's SVG icon plugin, so the icon does
  // not depend on which plugins a deployment happens to ship.
  QIcon icon(new ArtworkIconEngine);
  return icon.isNull() ? QIcon() : icon;
}

}  // namespace velmor
